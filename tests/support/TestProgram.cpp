#include "TestProgram.h"

#include "startup/clsCurrentUser.h"
#include "startup/clsPatientSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace hk::test {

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
    // Polls until the dialog is up: the call that opens it runs its own event loop. An answer
    // that found no dialog within five seconds gives up, so it cannot answer a later test's.
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto *deadline = new QElapsedTimer;
    deadline->start();
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, action] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && !deadline->hasExpired(5000))
            return;
        timer->stop();
        timer->deleteLater();
        delete deadline;
        if (w)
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
