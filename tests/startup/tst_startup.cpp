/*
 * Tests the start-up path: reading the housekeeping setup flag, the log-in dialog, the supervisor
 * gate, the checks of the cipher key and the data folder, where report files are found, and the
 * masking of access codes in logs. Most cases build a demo database, install a fresh
 * startup::Program through a ProgramScope, and give it a clsCurrentUser on that folder. They
 * register a handler with test::onNextModal before calling mainwindow::StartUp or Run, because
 * those calls block inside the modal log-in. A ui::MsgBoxScript made beforehand records every
 * message box, so the case can check titles, texts and icons afterwards.
 */
#include "tst_startup.h"

#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/Main.h"
#include "startup/Module1.h"
#include "startup/ProgramFolder.h"
#include "startup/clsCurrentUser.h"
#include "startup/frmLogin.h"
#include "startup/frmTransaction_UserValidation.h"
#include "startup/modFunctions.h"
#include "support/TestProgram.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using namespace hk;
using startup::program;

namespace {

// Default database settings with only the data folder changed, so the user object opens the
// embedded database kept in that folder.
db::DatabaseSettings embeddedAt(const QString &folder)
{
    db::DatabaseSettings s;
    s.dataFolder = folder;
    return s;
}

// If the dialog is not a frmLogin, QVERIFY fails the test and returns from this helper only, so
// nothing is typed or clicked.
void logInWith(QWidget *dialog, const QString &user, const QString &code)
{
    auto *login = qobject_cast<startup::frmLogin *>(dialog);
    QVERIFY(login);
    login->txtUserID->setText(user);
    login->txtAccessCode->setText(code);
    login->cmdOK->click();
}

// Sets program settings for one test case and removes them again.
class SettingsScope
{
public:
    // Each key is remembered so that the destructor removes exactly the keys this scope set.
    void set(const QString &key, const QVariant &value)
    {
        QSettings().setValue(key, value);
        m_keys << key;
    }
    // Removing the keys here keeps a value set for one data row from reaching the next row or
    // later tests; QSettings::remove ignores keys that are already gone.
    ~SettingsScope()
    {
        QSettings s;
        for (const QString &key : std::as_const(m_keys))
            s.remove(key);
    }

private:
    QStringList m_keys;
};

// The state of a few commands at the moment the frame first shows.
class FirstShow : public QObject
{
public:
    // An application-wide filter sees the frame's Show event whichever code creates the frame; it
    // must exist before StartUp runs.
    FirstShow() { qApp->installEventFilter(this); }
    bool seen = false;
    bool searchRoom = false;
    bool roomLogShown = false;
    bool postCharges = false;

protected:
    // Samples only the first Show of an MDIHousekeeping, before any later change of rights can
    // apply. searchRoom counts as available if either its button or its menu entry is enabled.
    // Returning false lets every event go on to its target.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *frame = qobject_cast<mainwindow::MDIHousekeeping *>(watched);
        if (frame && event->type() == QEvent::Show && !seen) {
            seen = true;
            searchRoom = frame->btnRoomSearch->isEnabled() || frame->mnuSearchRoom->isEnabled();
            roomLogShown = frame->mnuRoomLog->isVisible();
            postCharges = frame->btnChargeLinen->isEnabled();
        }
        return false;
    }
};

} // namespace

// Each fixture statement runs on an empty database before the load; the empty fixture leaves the
// setup table without rows. The "non-zero" row expects any non-zero stored value, such as 5, to
// read as true.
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
    // The empty seed leaves the setup table empty until the fixture inserts a row.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    if (!fixture.isEmpty())
        p.database().seed({fixture});
    ui::MsgBoxScript boxes;
    startup::Load_HouseKeepingSetup();
    QTEST(program().HousekeepingSetup.isAllowBIRChargeslipSetting, "flag");
    QVERIFY(boxes.shown().isEmpty());
}

// Dropping the setup table makes its open fail. At least two boxes are expected. The first is
// titled "Application Error", uses the exclamation icon, names the table and ends with the routine
// and line.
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

// Rejecting the log-in dialog makes StartUp return null after exactly one "Connection Failed"
// information box titled "Housekeeping". The hospital record is never read, so Company stays
// empty.
void TestStartUp::cancelledLogInEndsWithOneBox()
{
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    startup::Program values;
    startup::ProgramScope scope(values);
    values.CurrentUser = std::make_unique<startup::clsCurrentUser>(embeddedAt(data.folder()));
    ui::MsgBoxScript boxes;
    test::onNextModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    const auto frame = mainwindow::StartUp(values);
    QVERIFY(!frame);
    QCOMPARE(boxes.texts(), QStringList{"Connection Failed"});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Housekeeping"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    QVERIFY(values.HospitalInfo.Company.isEmpty());
}

// The first try uses a wrong code: the test expects one box containing "not valid" and a dialog
// that stays open. The second try types the id in lower case and succeeds, yet the stored employee
// code is "HK001". The status panel shows the id in parentheses before the employee name.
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
    const auto frame = mainwindow::StartUp(values);
    QVERIFY(frame);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().first().text.contains("not valid"));
    QCOMPARE(values.UserEmployeeCode, QStringLiteral("HK001"));
    QVERIFY(!values.HospitalInfo.Company.isEmpty());
    QCOMPARE(frame->panelUser->text(), "User Name:  (HK001)  " + values.UserEmployeeName);
    QVERIFY(frame->isVisible());
}

// Replaces Password.db with 4096 bytes of 'x', after removing its "-wal" and "-shm" companions so
// that nothing can rebuild the old contents.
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
    // QTRY_COMPARE waits for the box, which may appear only after the dialog is already showing.
    test::onNextModal([&boxes](QWidget *dialog) {
        // The log-in window reports the folder before anything is typed, and stays open.
        QTRY_COMPARE(boxes.shown().size(), 1);
        QVERIFY(dialog->isVisible());
        static_cast<QDialog *>(dialog)->reject();
    });
    QVERIFY(!mainwindow::StartUp(values));
    QCOMPARE(boxes.shown().size(), 2);
    QVERIFY2(boxes.shown().first().text.contains("Password"), qPrintable(boxes.shown().first().text));
    QCOMPARE(boxes.shown().last().text, QStringLiteral("Connection Failed"));
    // An unchanged size shows that start-up neither rewrote nor truncated the damaged file.
    QCOMPARE(QFile(damaged).size(), 4096);
}

// Each row must be refused: quoted SQL fragments, 4000-character strings, non-Latin text, and the
// code that works for HK001 typed for HK002.
void TestStartUp::logInChecksInputAsData_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("code");
    QTest::newRow("apostrophes") << "HK001' OR '1'='1" << "x' OR '1'='1";
    QTest::newRow("very long") << QString(4000, 'H') << QString(4000, '1');
    QTest::newRow("non-latin") << QString::fromUtf8("Ελένη") << QString::fromUtf8("κωδικός");
    QTest::newRow("right code, other user") << "HK002" << "1234";
}

// Connects with the user's own settings and then tries the log-in alone. A refused log-in must
// also leave the user disconnected.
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

// Only HK001 with 1234 passes; a supervisor with the wrong code and a clerk with their own code
// are both refused.
void TestStartUp::supervisorGate_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("passes");
    QTest::newRow("supervisor") << "HK001" << "1234" << true;
    QTest::newRow("supervisor, wrong code") << "HK001" << "CLEAN" << false;
    QTest::newRow("clerk with own code") << "HK002" << "CLEAN" << false;
}

// The handler answers the gate's prompt by typing the code into its "txtPassword" field and
// pressing Return. CheckUserSettings returns an empty optional when the gate refuses.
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
    const auto pass = program().CurrentUser->CheckUserSettings();
    QTEST(pass.has_value(), "passes");
    // The pass names the logged-in user and carries the code enciphered, never as typed.
    if (pass) {
        QCOMPARE(pass->employee, user);
        QCOMPARE(pass->code, startup::modFunctions::encipheredAccessCode(code));
    }
}

// Each fixture damages one object of the demo database; "names" is the text the single message
// must contain, either the table or the script that creates the housekeeping objects.
void TestStartUp::failingStartUpEndsWithMessage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("names");
    QTest::newRow("hospital record unreadable") << "DROP TABLE PATIENT_DATA.tbhospitalinfo" << "tbhospitalinfo";
    QTest::newRow("supervisors' table missing") << "DROP TABLE Housekeeping.tbHouseSupervisor"
                                                << "sqlserver/housekeeping-objects.sql";
    QTest::newRow("extra-bed table missing") << "DROP TABLE Housekeeping.tbHouseExtraBed"
                                             << "sqlserver/housekeeping-objects.sql";
    QTest::newRow("charge columns missing") << "ALTER TABLE Housekeeping.tbHouseCharges DROP COLUMN DailyBillID"
                                            << "sqlserver/housekeeping-objects.sql";
}

// Run must return 1 after one critical box, and no MDIHousekeeping may be left among the top-level
// widgets.
void TestStartUp::failingStartUpEndsWithMessage()
{
    QFETCH(QString, fixture);
    QFETCH(QString, names);
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    data.seed({fixture});
    startup::Program values;
    startup::ProgramScope scope(values);
    values.CurrentUser = std::make_unique<startup::clsCurrentUser>(embeddedAt(data.folder()));
    ui::MsgBoxScript boxes;
    test::onNextModal([](QWidget *dialog) { logInWith(dialog, "HK001", "1234"); });
    QCOMPARE(mainwindow::Run(values), 1);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown().first().text.contains(names), qPrintable(boxes.shown().first().text));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Critical);
    QVERIFY(QApplication::topLevelWidgets().isEmpty()
            || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                            [](QWidget *w) { return qobject_cast<mainwindow::MDIHousekeeping *>(w); }));
}

// Per the expected message, a valid key is 13 letters: the rows give 9 letters, 14 letters, lower
// case, a digit, a blank and the empty string.
void TestStartUp::cipherKeyOfWrongFormIsRefusedAtStart_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("too short") << "LINENROOM";
    QTest::newRow("too long") << "LINENROOMKEYSX";
    QTest::newRow("lower case") << "linenroomkeys";
    QTest::newRow("a digit") << "LINENROOMKEY5";
    QTest::newRow("a blank") << "LINENROOM KEY";
    QTest::newRow("empty") << "";
}

// The key is stored before the Program is built, so the start-up check reads it.
void TestStartUp::cipherKeyOfWrongFormIsRefusedAtStart()
{
    QFETCH(QString, key);
    SettingsScope settings;
    settings.set(QString(startup::modFunctions::CipherKeySetting), key);
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    startup::Program values;
    startup::ProgramScope scope(values);
    values.CurrentUser = std::make_unique<startup::clsCurrentUser>(embeddedAt(data.folder()));
    ui::MsgBoxScript boxes;
    // The key is checked before the log-in window opens; a window that opens all the same is
    // closed and noted.
    bool logInShown = false;
    // Polling every 5 ms rejects any modal dialog, so Run cannot block on a log-in window even if
    // the key check were passed over.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&logInShown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            logInShown = true;
            dialog->reject();
        }
    });
    watch.start(5);
    QCOMPARE(mainwindow::Run(values), 1);
    QCOMPARE(boxes.shown().size(), 1);
    const QString text = boxes.shown().first().text;
    QVERIFY2(text.contains("Security/CipherKey") && text.contains("13 letters"), qPrintable(text));
    // The empty key is skipped because every text contains the empty string.
    if (!key.isEmpty())
        QVERIFY2(!text.contains(key), "the key itself is not shown");
    QVERIFY(!logInShown);
}

// HK006 logs in. FirstShow records the command states at the frame's first Show, so rights that
// were applied only after showing would fail this case.
void TestStartUp::rightsApplyBeforeFrameShows()
{
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    startup::Program values;
    startup::ProgramScope scope(values);
    values.CurrentUser = std::make_unique<startup::clsCurrentUser>(embeddedAt(data.folder()));
    ui::MsgBoxScript boxes;
    FirstShow first;
    // The laundry aide has neither "Search Room" nor "Room Log".
    test::onNextModal([](QWidget *dialog) { logInWith(dialog, "HK006", "4321"); });
    const auto frame = mainwindow::StartUp(values);
    QVERIFY(frame);
    QVERIFY(first.seen);
    QVERIFY(!first.searchRoom);
    QVERIFY(!first.roomLogShown);
    QVERIFY(!first.postCharges);
    QVERIFY(boxes.shown().isEmpty());
}

// The trace path is stored in the settings, and the database settings are then loaded from the
// same store so that they pick it up; only the data folder is overridden afterwards.
void TestStartUp::noAccessCodeInTraceLogOrSettings()
{
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");
    SettingsScope settings;
    settings.set("Database/TraceFile", trace);
    test::TestDatabase data(test::TestDatabase::Seed::Demo);
    db::DatabaseSettings database;
    {
        QSettings store;
        database = db::DatabaseSettings::load(store);
    }
    database.dataFolder = data.folder();
    startup::Program values;
    startup::ProgramScope scope(values);
    values.CurrentUser = std::make_unique<startup::clsCurrentUser>(database);
    ui::MsgBoxScript boxes;
    test::onNextModal([](QWidget *dialog) { logInWith(dialog, "HK001", "1234"); });
    const auto frame = mainwindow::StartUp(values);
    QVERIFY(frame);
    // A sign-off, the supervisor gate, and a failing statement recorded in the log.
    test::answerSignOff("HK001", "1234");
    QVERIFY(startup::frmTransaction_UserValidation::confirm());
    test::onNextModal([](QWidget *dialog) {
        auto *field = dialog->findChild<QLineEdit *>("txtPassword");
        QTest::keyClicks(field, "1234");
        QTest::keyClick(field, Qt::Key_Return);
    });
    QVERIFY(values.CurrentUser->CheckUserSettings().has_value());
    // withSecret(1) marks argument 1, the enciphered code, so that the text written to the log
    // shows the mask instead.
    QString failed = db::Sql("Housekeeping..sp_Check_User_Department_Access {},{}",
                             {"HK001", startup::modFunctions::encipheredAccessCode("1234")})
                         .withSecret(1)
                         .text();
    values.CurrentUser->addlog(failed);
    QVERIFY(boxes.shown().isEmpty());

    const auto contents = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString traced = contents(trace);
    // The trace must hold exactly three masked values.
    QCOMPARE(traced.count("'********'"), 3);
    const QString logged = contents(values.CurrentUser->logFile());
    QVERIFY(logged.contains("'********'"));
    // Finding "trace.txt" here shows that the file searched is the settings store actually in use.
    const QString stored = contents(QSettings().fileName());
    QVERIFY(stored.contains("trace.txt"));
    // The typed code and the listed enciphered forms must appear in none of the three files.
    for (const QString &secret : {QStringLiteral("1234"), QStringLiteral("3C211A 372"), QStringLiteral("3C211A")}) {
        QVERIFY2(!traced.contains(secret), qPrintable(secret));
        QVERIFY2(!logged.contains(secret), qPrintable(secret));
        QVERIFY2(!stored.contains(secret), qPrintable(secret));
    }
}

// When a Reports folder is beside the program, the program's folder wins, even if an installed
// copy also exists. With only the installed copy, the data folder's "housekeeping" subfolder is
// used. With neither, the program's folder is returned.
void TestStartUp::reportFilesFoundBesideOrInstalled_data()
{
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected");
    const QString bin = HK_INSTALL_BINDIR;
    const QString data = QStringLiteral(HK_INSTALL_DATADIR) + "/housekeeping";
    QTest::newRow("a build tree") << true << false << bin;
    QTest::newRow("an installation, wherever it was moved") << false << true << data;
    QTest::newRow("the files beside the program come first") << true << true << bin;
    QTest::newRow("no files: the program's folder, where a report is missing by name") << false << false << bin;
}

// Builds the layout under a temporary root, so the install folder names act as paths relative to
// it; the result must equal the root joined with the expected relative path.
void TestStartUp::reportFilesFoundBesideOrInstalled()
{
    QFETCH(bool, beside);
    QFETCH(bool, installed);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QString bin = root.filePath(HK_INSTALL_BINDIR);
    QVERIFY(QDir().mkpath(bin));
    if (beside)
        QVERIFY(QDir().mkpath(bin + "/Reports"));
    if (installed)
        QVERIFY(QDir().mkpath(root.filePath(HK_INSTALL_DATADIR) + "/housekeeping/Reports"));
    QCOMPARE(startup::ProgramFolder(bin), root.filePath(expected));
}
