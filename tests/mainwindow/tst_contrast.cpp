#include "tst_contrast.h"

#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/Polling.h"
#include "mainwindow/PulseButton.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "ui/Colour.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace hk;

namespace {

// The strongest contrast that any pixel of `area` makes with `background`: the core of the
// text's strokes, where a caption or a cell's text is drawn on that background.
double strongestContrast(const QImage &image, const QRect &area, const QColor &background)
{
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = qMax(best, ui::Colour::contrastRatio(image.pixelColor(x, y), background));
    return best;
}

} // namespace

void TestContrast::textIsReadableInEveryState_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("step");
    // The "Nurse Requests" button through its twelve steps, pale yellow to dark olive and back.
    for (int step = 1; step <= 12; ++step)
        QTest::addRow("nurse button, pulse step %d", step) << "pulse" << step;
    QTest::newRow("urgent request") << "urgent" << 0;
    QTest::newRow("urgent request, picked") << "urgent picked" << 0;
}

void TestContrast::textIsReadableInEveryState()
{
    QFETCH(QString, what);
    QFETCH(int, step);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    // Every pending request of the demo hospital is urgent.
    p.database().seed({"UPDATE Station.tbNurseLogbook SET IsUrgent = 1"});
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    frame.Load();
    test::UserPath user(frame);
    frame.polling().PendingRequests();
    QTRY_VERIFY(frame.btnNursePendingRequests->isVisible());
    mainwindow::PulseButton *button = frame.btnNursePendingRequests;

    if (what == "pulse") {
        for (int i = 0; i < step; ++i)
            frame.polling().Pulse();
        const QColor background = button->colour();
        QVERIFY(background.isValid());
        const QImage look = button->grab().toImage();
        // The caption is the line under the icon.
        const int line = button->fontMetrics().height();
        const QRect caption(4, look.height() - line - 4, look.width() - 8, line);
        const double contrast = strongestContrast(look, caption, background);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(contrast, 0, 'f', 2).arg(background.name())));
        return;
    }

    test::click(button);
    QWidget *list = test::activeWindow();
    QVERIFY(list);
    auto *grid = list->findChild<ui::Grid *>(QStringLiteral("grdPending"));
    QVERIFY(grid && grid->rows() > 1);
    if (what == "urgent picked")
        test::clickGridRow(grid, 1, 3);
    QApplication::processEvents();
    const QRect cell = grid->cellRect(1, 3).translated(-grid->viewport()->pos());
    const QImage look = grid->viewport()->grab().toImage();
    const QColor background = look.pixelColor(cell.left() + 1, cell.center().y());
    const double contrast = strongestContrast(look, cell.adjusted(2, 2, -2, -2), background);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(contrast, 0, 'f', 2).arg(background.name())));
    // The unpicked row keeps the light green it is known by.
    if (what == "urgent")
        QCOMPARE(background, QColor(192, 255, 192));
    list->close();
}
