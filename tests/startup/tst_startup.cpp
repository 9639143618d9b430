#include "tst_startup.h"

#include "mainwindow/MDIHousekeeping.h"
#include "startup/Main.h"
#include "startup/Module1.h"
#include "startup/clsCurrentUser.h"
#include "startup/frmLogin.h"
#include "support/TestProgram.h"
#include "ui/MsgBox.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace hk;
using startup::program;

namespace {

db::DatabaseSettings embeddedAt(const QString &folder)
{
    db::DatabaseSettings s;
    s.dataFolder = folder;
    return s;
}

void logInWith(QWidget *dialog, const QString &user, const QString &code)
{
    auto *login = qobject_cast<startup::frmLogin *>(dialog);
    QVERIFY(login);
    login->txtUserID->setText(user);
    login->txtAccessCode->setText(code);
    login->cmdOK->click();
}

} // namespace

void TestStartUp::setupFlag_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("flag");
    QTest::newRow("no row") << "" << false;
    QTest::newRow("false") << "INSERT INTO Housekeeping.tbHouseKeepingSetup VALUES (1, 0)" << false;
    QTest::newRow("true") << "INSERT INTO Housekeeping.tbHouseKeepingSetup VALUES (1, 1)" << true;
    QTest::newRow("non-zero") << "INSERT INTO Housekeeping.tbHouseKeepingSetup VALUES (1, 5)" << true;
}

void TestStartUp::setupFlag()
{
    QFETCH(QString, fixture);
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    if (!fixture.isEmpty())
        p.database().seed({fixture});
    ui::MsgBoxScript boxes;
    startup::Load_HouseKeepingSetup();
    QTEST(program().HousekeepingSetup.isAllowBIRChargeslipSetting, "flag");
    QVERIFY(boxes.shown().isEmpty());
}

void TestStartUp::failingSetupOpenReportsEachLine()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed({"DROP TABLE Housekeeping.tbHouseKeepingSetup"});
    ui::MsgBoxScript boxes;
    startup::Load_HouseKeepingSetup();
    QVERIFY(!program().HousekeepingSetup.isAllowBIRChargeslipSetting);
    QVERIFY(boxes.shown().size() >= 2);
    const auto &first = boxes.shown().first();
    QCOMPARE(first.title, QStringLiteral("Application Error"));
    QCOMPARE(first.icon, ui::MsgIcon::Exclamation);
    QVERIFY2(first.text.endsWith("\r\nin prjHousekeeping.Module1.Load_HouseKeepingSetup at line 112"), qPrintable(first.text));
    QVERIFY(first.text.contains("tbHouseKeepingSetup"));
    // The steps after the failing open fail in turn, each with its own box.
    QStringList lines;
    for (const auto &box : boxes.shown())
        lines << box.text.section("at line ", -1);
    QCOMPARE(lines, (QStringList{"112", "114", "116", "118"}));
}

void TestStartUp::cancelledLogInEndsWithOneBox()
{
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    startup::Program values;
    startup::ProgramScope scope(values);
    values.CurrentUser = std::make_unique<startup::clsCurrentUser>(embeddedAt(data.folder()));
    ui::MsgBoxScript boxes;
    test::onNextModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    const auto frame = startup::StartUp(values);
    QVERIFY(!frame);
    QCOMPARE(boxes.texts(), QStringList{"Connection Failed"});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Housekeeping"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    QVERIFY(values.HospitalInfo.Company.isEmpty());
}

void TestStartUp::wrongLogInLetsUserTryAgain()
{
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    startup::Program values;
    startup::ProgramScope scope(values);
    values.CurrentUser = std::make_unique<startup::clsCurrentUser>(embeddedAt(data.folder()));
    ui::MsgBoxScript boxes;
    test::onNextModal([](QWidget *dialog) {
        logInWith(dialog, "HK001", "0000");
        QVERIFY(dialog->isVisible());
        logInWith(dialog, "hk001", "1234");
    });
    const auto frame = startup::StartUp(values);
    QVERIFY(frame);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().first().text.contains("not valid"));
    QCOMPARE(values.UserEmployeeCode, QStringLiteral("HK001"));
    QVERIFY(!values.HospitalInfo.Company.isEmpty());
    QCOMPARE(frame->panelUser->text(), "User Name:  (HK001)  " + values.UserEmployeeName);
    QVERIFY(frame->isVisible());
}

void TestStartUp::damagedDataFolderIsReportedAtStart()
{
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    const QString damaged = data.folder() + "/Password.db";
    for (const QString &file : {damaged, damaged + "-wal", damaged + "-shm"})
        QFile::remove(file);
    QFile f(damaged);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();

    startup::Program values;
    startup::ProgramScope scope(values);
    values.CurrentUser = std::make_unique<startup::clsCurrentUser>(embeddedAt(data.folder()));
    ui::MsgBoxScript boxes;
    test::onNextModal([&boxes](QWidget *dialog) {
        // The log-in window reports the folder before anything is typed, and stays open.
        QTRY_COMPARE(boxes.shown().size(), 1);
        QVERIFY(dialog->isVisible());
        static_cast<QDialog *>(dialog)->reject();
    });
    QVERIFY(!startup::StartUp(values));
    QCOMPARE(boxes.shown().size(), 2);
    QVERIFY2(boxes.shown().first().text.contains("Password"), qPrintable(boxes.shown().first().text));
    QCOMPARE(boxes.shown().last().text, QStringLiteral("Connection Failed"));
    QCOMPARE(QFile(damaged).size(), 4096);
}

void TestStartUp::logInChecksInputAsData_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("code");
    QTest::newRow("apostrophes") << "HK001' OR '1'='1" << "x' OR '1'='1";
    QTest::newRow("very long") << QString(4000, 'H') << QString(4000, '1');
    QTest::newRow("non-latin") << QString::fromUtf8("Ελένη") << QString::fromUtf8("κωδικός");
    QTest::newRow("right code, other user") << "HK002" << "1234";
}

void TestStartUp::logInChecksInputAsData()
{
    QFETCH(QString, user);
    QFETCH(QString, code);
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    startup::clsCurrentUser u(embeddedAt(data.folder()));
    u.connect(u.settings(), {});
    QVERIFY(!u.logIn(user, code));
    QVERIFY(!u.Connected());
}

void TestStartUp::supervisorGate_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("passes");
    QTest::newRow("supervisor") << "HK001" << "1234" << true;
    QTest::newRow("supervisor, wrong code") << "HK001" << "CLEAN" << false;
    QTest::newRow("clerk with own code") << "HK002" << "CLEAN" << false;
}

void TestStartUp::supervisorGate()
{
    QFETCH(QString, user);
    QFETCH(QString, code);
    test::TestProgram p(test::TestDatabase::Seed::Demo, user);
    test::onNextModal([code](QWidget *dialog) {
        auto *field = dialog->findChild<QLineEdit *>("txtPassword");
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTEST(program().CurrentUser->CheckUserSettings(), "passes");
}
