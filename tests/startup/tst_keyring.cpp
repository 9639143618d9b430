#include "tst_keyring.h"

#include "startup/PasswordKeyring.h"
#include "startup/clsCurrentUser.h"
#include "startup/frmLogin.h"
#include "support/TestProgram.h"
#include "ui/MsgBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace hk;

namespace {

// A keyring in memory that answers through the event loop, as the desktop's does.
class KeyringDouble : public startup::PasswordKeyring
{
public:
    explicit KeyringDouble(bool available = true) : m_available(available) { replace(this); }
    ~KeyringDouble() override { replace(nullptr); }

    void read(const QString &key, QObject *context, std::function<void(const Entry &)> done) override
    {
        Entry entry;
        entry.available = m_available;
        entry.password = m_available ? entries.value(key) : QString();
        entry.why = m_available ? QString() : QStringLiteral("No keyring service runs on this desktop.");
        ++asked;
        QTimer::singleShot(0, context, [this, entry, done] {
            done(entry);
            ++answered;
        });
    }
    void write(const QString &key, const QString &password) override
    {
        if (m_available)
            entries.insert(key, password);
    }
    void remove(const QString &key) override { entries.remove(key); }

    QMap<QString, QString> entries;
    // The reads asked for, and those answered to a window still open.
    int asked = 0;
    int answered = 0;

private:
    bool m_available;
};

// The settings restored when the test is over.
class SettingsBackup
{
public:
    SettingsBackup()
    {
        QSettings s;
        for (const QString &key : s.allKeys())
            m_values.insert(key, s.value(key));
    }
    ~SettingsBackup()
    {
        QSettings s;
        s.clear();
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            s.setValue(it.key(), it.value());
    }

private:
    QMap<QString, QVariant> m_values;
};

db::DatabaseSettings serverSettings(const QString &driver, const QString &file, bool remember)
{
    db::DatabaseSettings s;
    s.kind = db::DatabaseSettings::Kind::SqlServer;
    s.driver = driver;
    s.server = QStringLiteral("dbserver");
    s.database = file;
    s.login = QStringLiteral("housekeeping");
    s.rememberPassword = remember;
    return s;
}

// Opens the connection settings through the log-in window's button and runs `action` on them.
void editConnection(startup::frmLogin &login, const std::function<void(QDialog *)> &action)
{
    test::onNextModal([action](QWidget *dialog) { action(qobject_cast<QDialog *>(dialog)); });
    QTest::mouseClick(login.cmdConnection, Qt::LeftButton);
}

void clickOk(QDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// A password is kept only when "Remember" is ticked and the server has taken it; the next
// log-in window fills it in. It never reaches the settings file.
void TestKeyring::passwordIsRememberedOnlyWhenServerTookIt_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("serverTakesIt");
    QTest::addColumn<bool>("kept");
    QTest::newRow("remembered") << true << true << true;
    QTest::newRow("not ticked") << false << true << false;
    QTest::newRow("connection failed") << true << false << false;
}

void TestKeyring::passwordIsRememberedOnlyWhenServerTookIt()
{
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QFETCH(bool, remember);
    QFETCH(bool, serverTakesIt);
    QFETCH(bool, kept);
    SettingsBackup backup;
    KeyringDouble keyring;
    QTemporaryDir dir;
    const QString driver = serverTakesIt ? QStringLiteral(HK_ODBC_BATCH_DRIVER) : QStringLiteral("No Such Driver");
    const db::DatabaseSettings settings = serverSettings(driver, dir.filePath("hospital.db"), remember);
    {
        QSettings store;
        settings.save(store);
    }
    startup::clsCurrentUser user(settings);
    ui::MsgBoxScript boxes;
    {
        startup::frmLogin login(user);
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QTest::keyClicks(login.txtUserID, "HK001");
        QTest::keyClicks(login.txtAccessCode, "1234");
        QTest::keyClicks(login.txtDatabasePassword, "s3cret'pw");
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        // The double's database has no employees: the log-in itself is refused either way.
        QCOMPARE(boxes.shown().size(), 1);
    }
    QCOMPARE(keyring.entries.values(), kept ? QStringList{"s3cret'pw"} : QStringList());
    QVERIFY(!fileText(QSettings().fileName()).contains("s3cret"));

    // The next log-in window's field is judged once the keyring answered every read it asked.
    keyring.asked = 0;
    keyring.answered = 0;
    startup::frmLogin next(user);
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QTRY_COMPARE_WITH_TIMEOUT(keyring.answered, keyring.asked, 10000);
    QCOMPARE(next.txtDatabasePassword->text(), kept ? QStringLiteral("s3cret'pw") : QString());
#endif
}

// Unticking "Remember" deletes the stored password at once; so does moving the remembered
// login to another server, whose password it is not.
void TestKeyring::untickingDeletesStoredPassword_data()
{
    QTest::addColumn<bool>("untick");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("kept");
    QTest::newRow("unticked") << true << "dbserver" << false;
    QTest::newRow("another server") << false << "otherserver" << false;
    QTest::newRow("unchanged") << false << "dbserver" << true;
}

void TestKeyring::untickingDeletesStoredPassword()
{
    QFETCH(bool, untick);
    QFETCH(QString, server);
    QFETCH(bool, kept);
    SettingsBackup backup;
    KeyringDouble keyring;
    const db::DatabaseSettings settings = serverSettings(QStringLiteral("FreeTDS"), QStringLiteral("Housekeeping"), true);
    keyring.entries.insert(startup::keyringKey(settings), QStringLiteral("s3cret"));
    startup::clsCurrentUser user(settings);
    startup::frmLogin login(user);
    login.show();
    QTRY_COMPARE(login.txtDatabasePassword->text(), QStringLiteral("s3cret"));

    editConnection(login, [&](QDialog *dialog) {
        auto *remember = dialog->findChild<QCheckBox *>("chkRememberPassword");
        QTRY_VERIFY(remember->isVisible() && remember->isEnabled());
        QVERIFY(remember->isChecked());
        if (untick)
            QTest::mouseClick(remember, Qt::LeftButton, {}, QPoint(4, remember->height() / 2));
        auto *field = dialog->findChild<QLineEdit *>("txtServer");
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, server);
        clickOk(dialog);
    });
    QCOMPARE(keyring.entries.isEmpty(), !kept);
    QSettings store;
    QCOMPARE(db::DatabaseSettings::load(store).rememberPassword, !untick);
    // A password filled in for the old server is not sent to the new one.
    QCOMPARE(login.txtDatabasePassword->text(), server == QLatin1String("dbserver") ? QStringLiteral("s3cret") : QString());
}

// Without a keyring service the box cannot be ticked, and says why.
void TestKeyring::noKeyringDisablesRemember()
{
    SettingsBackup backup;
    KeyringDouble keyring(false);
    startup::clsCurrentUser user(serverSettings(QStringLiteral("FreeTDS"), QStringLiteral("Housekeeping"), true));
    startup::frmLogin login(user);
    login.show();
    bool seen = false;
    editConnection(login, [&](QDialog *dialog) {
        auto *remember = dialog->findChild<QCheckBox *>("chkRememberPassword");
        auto *note = dialog->findChild<QLabel *>("lblKeyringNote");
        QTRY_VERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("No keyring service runs on this desktop."));
        QVERIFY(!remember->isEnabled());
        QVERIFY(!remember->isChecked());
        seen = true;
        clickOk(dialog);
    });
    QVERIFY(seen);
    QCOMPARE(login.txtDatabasePassword->text(), QString());
}
