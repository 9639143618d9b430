#include "TestProgram.h"
#include "TestRun.h"

#include "startup/clsCurrentUser.h"
#include "startup/clsPatientSearch.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace hk::test {

namespace {

// The test case that runs now: its class, function and data row; empty between cases.
QByteArray currentCase()
{
    const char *function = QTest::currentTestFunction();
    if (!function)
        return {};
    return QByteArray::number(testClassesBegun()) + "::" + function + '(' + QTest::currentDataTag() + ')';
}

} // namespace

TestProgram::TestProgram(TestDatabase::Seed seed, const QString &employeeCode, const QString &employeeName)
    : m_database(seed), m_scope(m_program)
{
    m_program.CurrentUser = std::make_unique<startup::clsCurrentUser>();
    m_program.CurrentUser->signIn(m_database.takeConnection(), employeeCode, employeeName);
    m_program.CurrentUser->setSecondConnection([folder = m_database.folder()] {
        return std::make_unique<db::Connection>(std::make_unique<db::EmbeddedDatabase>(folder));
    });
    m_program.UserEmployeeCode = employeeCode;
    m_program.UserEmployeeName = employeeName;
    m_program.PatientSearch = std::make_unique<startup::clsPatientSearch>();
    QString server;
    m_program.PatientSearch->InitConnection(m_program.CurrentUser->sqlconnection(), server);
    m_program.PatientClass = m_program.PatientSearch->patientclass();
}

void onNextModal(std::function<void(QWidget *)> action)
{
    // Polls until the dialog is up: the call that opens it runs its own event loop. The answer
    // belongs to the test case that asked for it: once another case runs, it is gone unused,
    // so that it can never answer a dialog of a later test, however slow the machine.
    const QByteArray asker = currentCase();
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, asker, action] {
        QWidget *w = QApplication::activeModalWidget();
        const bool over = currentCase() != asker;
        if (!w && !over)
            return;
        timer->stop();
        timer->deleteLater();
        if (w && !over)
            action(w);
    });
    timer->start();
}

void answerSignOff(const QString &userId, const QString &accessCode)
{
    onNextModal([userId, accessCode](QWidget *dialog) {
        QWidget *user = dialog->findChild<QWidget *>("txtUserID");
        QWidget *code = dialog->findChild<QWidget *>("txtPassword");
        if (userId.isEmpty()) {
            QTest::keyClick(user, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(user, userId);
        QTest::keyClick(user, Qt::Key_Return);
        QTest::keyClicks(code, accessCode);
        QTest::keyClick(code, Qt::Key_Return);
    });
}

} // namespace hk::test
