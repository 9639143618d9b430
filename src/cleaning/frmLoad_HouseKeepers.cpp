#include "frmLoad_HouseKeepers.h"

#include "core/CleaningStore.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace hk::cleaning {

namespace {

QPointer<frmLoad_HouseKeepers> loaded;

enum Column { Name = 1, Number };

// The search text without its leading blanks.
QString searchText(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

void notFound()
{
    ui::MsgBox(QStringLiteral("Housekeeper not found!"), ui::MsgIcon::Information, QStringLiteral("MESSAGE"));
}

} // namespace

frmLoad_HouseKeepers *frmLoad_HouseKeepers::instance(QWidget *parent)
{
    if (!loaded)
        loaded = new frmLoad_HouseKeepers(parent);
    return loaded;
}

frmLoad_HouseKeepers::frmLoad_HouseKeepers(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLoad_HouseKeepers"));
    setWindowTitle(QStringLiteral("Search HouseKeepers"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new ui::NoApostrophe(txtSearch);
    new ui::UpperCase(txtSearch);
    new ui::EnterKey(txtSearch, [] {});
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { ui::unguarded([this] { SearchAsYouType(); }); });

    grdHousekeepers = new ui::Grid(this);
    grdHousekeepers->setObjectName(QStringLiteral("grdHousekeepers"));
    grdHousekeepers->setEmptyText(QStringLiteral("No housekeepers match."));
    grdHousekeepers->setAccessibleName(QStringLiteral("Housekeepers"));
    grdHousekeepers->setSelectionByRow(true);
    grdHousekeepers->setColWidths({10, 4000, 1000});
    connect(grdHousekeepers, &ui::Grid::cellClicked, this, [this](int row) { ChooseHousekeeper(row); });
    // Enter and Space on the picked row choose it, as the click does.
    connect(grdHousekeepers, &ui::Grid::cellDoubleClicked, this, [this](int row) { ChooseHousekeeper(row); });
    new ui::DownToList(txtSearch, grdHousekeepers);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(ui::fieldLabel(QStringLiteral("Search Last Name:"), txtSearch, this));
    searchRow->addWidget(txtSearch, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(grdHousekeepers, 1);
    setFixedSize(ui::Twips::toPixels(QSize(5700, 4800), this));
}

bool frmLoad_HouseKeepers::choose(QWidget *owner, const QString &text)
{
    m_chosen = false;
    strName.clear();
    intID = 0;
    // Shown again, the screen keeps its list unless it is handed another search; a number is
    // looked up as the first showing does, a name as it is typed.
    if (!m_loaded) {
        m_loaded = true;
        ui::unguarded([&] { LoadHousekeepers(text); });
    } else if (txtSearch->text() != text.toUpper()) {
        if (isNumber(text))
            ui::unguarded([&] { LoadHousekeepers(text); });
        else
            txtSearch->setText(text);
    }
    if (owner)
        move(owner->geometry().center() - rect().center());
    exec();
    return m_chosen;
}

bool frmLoad_HouseKeepers::isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

void frmLoad_HouseKeepers::LoadHousekeepers(const QString &text)
{
    // A housekeeper's number is looked up by the procedure, which knows numbers; the search as
    // you type reads last names and would call it not found first. Other texts run it once.
    if (isNumber(text)) {
        const QSignalBlocker quiet(txtSearch);
        txtSearch->setText(text);
    } else {
        txtSearch->setText(text);
    }
    const QString search = searchText(txtSearch->text());
    const db::ResultSet rs = core::CleaningStore(startup::program().connection()).housekeepersStartingWith(search);
    if (rs.isEmpty()) {
        notFound();
        return;
    }
    bindMatches(rs);
}

void frmLoad_HouseKeepers::SearchAsYouType()
{
    const db::ResultSet rs =
        core::CleaningStore(startup::program().connection()).housekeepersNamed(searchText(txtSearch->text()));
    // No match leaves the list as it was.
    if (rs.isEmpty()) {
        notFound();
        return;
    }
    bindMatches(rs);
}

void frmLoad_HouseKeepers::bindMatches(const db::ResultSet &rs)
{
    grdHousekeepers->bind(rs, 1, ui::Grid::Headings::FromColumns);
    grdHousekeepers->setColWidths({10, 4000, 1000});
}

void frmLoad_HouseKeepers::ChooseHousekeeper(int row)
{
    if (row < 1)
        return;
    strName = grdHousekeepers->textMatrix(row, Name);
    intID = grdHousekeepers->textMatrix(row, Number).toInt();
    m_chosen = true;
    hide();
}

void frmLoad_HouseKeepers::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // Closed by its close box the search is discarded; the next use loads it afresh.
    if (!event->isAccepted())
        return;
    if (loaded == this)
        loaded = nullptr;
    deleteLater();
}

} // namespace hk::cleaning
