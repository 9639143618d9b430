#include "tst_directprint.h"

#include "charging/ChargeFixture.h"
#include "charging/frmChargedItem.h"
#include "charging/frmLinenCharge.h"
#include "ui/MsgBox.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace hk;
using charging::frmLinenCharge;

namespace {

// The PDFs in the folder with the moment each was last written: the printer names a PDF after
// its job's title and writes over an older one of the same name.
QMap<QString, QDateTime> pdfsIn(const QString &folder)
{
    QMap<QString, QDateTime> pdfs;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        pdfs.insert(file.absoluteFilePath(), file.lastModified());
    return pdfs;
}

QString textOf(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The text of the first PDF written in the folder since `before`, once the printer has
// finished it (its last line, the page footer, is in).
QString nextPrintedText(const QString &folder, const QMap<QString, QDateTime> &before)
{
    const QDeadlineTimer deadline(90000);
    while (!deadline.hasExpired()) {
        const QMap<QString, QDateTime> now = pdfsIn(folder);
        for (auto pdf = now.cbegin(); pdf != now.cend(); ++pdf) {
            if (before.value(pdf.key()) == pdf.value())
                continue;
            const QString text = textOf(pdf.key());
            if (text.contains(QStringLiteral("Page 1 of 1")))
                return text;
        }
        QTest::qWait(250);
    }
    return {};
}

} // namespace

void TestDirectPrint::chargeSlipGoesToTheDefaultQueue()
{
    const QString folder = qEnvironmentVariable("HK_PDF_FOLDER");
    if (folder.isEmpty())
        QFAIL("run this test through tests/printing/with-cups-pdf, which sets up the print queue");
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), qEnvironmentVariable("PRINTER"));

    ChargeFixture f;
    ui::MsgBoxScript boxes;
    // Two slips open on the patient show the same number; the second prints it once the
    // first has saved its lines under it.
    frmLinenCharge saved(nullptr, QStringLiteral("T0001"));
    saved.show();
    frmLinenCharge open(nullptr, QStringLiteral("T0001"));
    open.show();
    QCOMPARE(open.txtChargeSlip->text(), QStringLiteral("C00127Z"));
    test::enterLine(&saved, "ZS01", "3");
    test::enterLine(&saved, "ZP01", "2");
    test::answerSignOff("HK001", "1234");
    saved.cmdSave->click();
    QCOMPARE(boxes.texts(), QStringList{"Record Has Been Saved."});

    const QMap<QString, QDateTime> before = pdfsIn(folder);
    test::onNextModal([](QWidget *w) {
        auto *items = qobject_cast<charging::frmChargedItem *>(w);
        QVERIFY(items);
        items->cmdPrint->click();
        items->cmdClose->click();
    });
    open.cmdList->click();
    // A printer was found, so nothing was saved as a file instead.
    QCOMPARE(boxes.texts(), QStringList{"Record Has Been Saved."});

    const QString text = nextPrintedText(folder, before);
    QVERIFY2(!text.isEmpty(), qPrintable("no printed slip reached " + folder));
    const auto printed = [&](const QString &pattern) {
        return QRegularExpression(pattern).match(text).hasMatch();
    };
    QVERIFY2(printed(R"(Charge Slip # :\s+C00127Z)"), qPrintable(text));
    QVERIFY2(printed(R"(Patient :\s+ZAMORA, LUZ MAGSINO)"), qPrintable(text));
    QVERIFY2(printed(R"(ZS01\s+TEST SHEET\s+3\s+112\.50)"), qPrintable(text));
    QVERIFY2(printed(R"(ZP01\s+TEST PILLOW\s+2\s+40\.00)"), qPrintable(text));
    QVERIFY2(printed(R"(TOTAL\s+152\.50)"), qPrintable(text));
}
