#pragma once

#include <QDialog>

class QLineEdit;

namespace hk::db {
class ResultSet;
}
namespace hk::ui {
class Grid;
}

namespace hk::cleaning {

// The search that picks the housekeeper who cleaned a room. It stays loaded, hidden, from its
// first use, keeping its search and list; closing it by its close box discards it.
//
//     frmLoad_HouseKeepers *search = frmLoad_HouseKeepers::instance(owner);
//     if (search->choose(owner, text)) ... search->strName, search->intID
class frmLoad_HouseKeepers : public QDialog
{
    Q_OBJECT
public:
    // The one loaded instance; loads it (with `parent`) when there is none.
    static frmLoad_HouseKeepers *instance(QWidget *parent = nullptr);

    // Shows the search modal, centred on `owner`, for `searchText`, and tells whether a row
    // was clicked in this showing. Closing it without a click reports no choice: a pick
    // of an earlier showing, or the first match, is never taken for the user's.
    bool choose(QWidget *owner, const QString &searchText);

    // Whether a search text is a housekeeper's number rather than a last name.
    static bool isNumber(const QString &text);

    // The housekeeper clicked in the last showing: display name and number.
    QString strName;
    int intID = 0;

    QLineEdit *txtSearch = nullptr;
    ui::Grid *grdHousekeepers = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmLoad_HouseKeepers(QWidget *parent);
    void LoadHousekeepers(const QString &searchText);
    void SearchAsYouType();
    void bindMatches(const db::ResultSet &rs);
    void ChooseHousekeeper(int row);

    bool m_loaded = false;
    bool m_chosen = false;
};

} // namespace hk::cleaning
