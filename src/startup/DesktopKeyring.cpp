/*
 * Reads, writes and deletes one password per key in the desktop keyring through QtKeychain jobs.
 * Each job is made by job() under the Housekeeping service with auto-delete on. Every job answers
 * later through its finished signal: read passes the result to its callback, while write and
 * remove only log a warning when they fail.
 */
#include "DesktopKeyring.h"

#include <QDebug>
#include <QObject>

#include <qt6keychain/keychain.h>

namespace hk::startup {

namespace {

const QString Service = QStringLiteral("Housekeeping");

// Every job leaves its fallback off: QtKeychain would otherwise write the password in clear
// into a settings file when there is no keyring.
template <typename Job> Job *job(const QString &key)
{
    // Auto-delete frees the job after it has emitted finished, so no code here keeps or deletes
    // it.
    auto *j = new Job(Service);
    j->setAutoDelete(true);
    j->setInsecureFallback(false);
    j->setKey(key);
    return j;
}

QString whyNot(QKeychain::Error error)
{
    // Both access-denied errors share one message. Every other error is reported as no keyring
    // running.
    if (error == QKeychain::AccessDenied || error == QKeychain::AccessDeniedByUser)
        return QStringLiteral("The desktop's keyring refused access,\nso the password cannot be remembered.");
    return QStringLiteral("No keyring service runs on this desktop,\nso the password cannot be remembered.");
}

} // namespace

void DesktopKeyring::read(const QString &key, QObject *context, std::function<void(const Entry &)> done)
{
    auto *j = job<QKeychain::ReadPasswordJob>(key);
    // With context as the receiver, the connection ends if context is destroyed, and done is then
    // never called.
    QObject::connect(j, &QKeychain::Job::finished, context, [j, done = std::move(done)] {
        Entry entry;
        switch (j->error()) {
        case QKeychain::NoError:
            entry.available = true;
            entry.password = j->textData();
            break;
        // A missing entry is still an answer from a working keyring, so it counts as available
        // with an empty password.
        case QKeychain::EntryNotFound:
            entry.available = true;
            break;
        default:
            entry.why = whyNot(j->error());
            break;
        }
        done(entry);
    });
    j->start();
}

void DesktopKeyring::write(const QString &key, const QString &password)
{
    auto *j = job<QKeychain::WritePasswordJob>(key);
    j->setTextData(password);
    QObject::connect(j, &QKeychain::Job::finished, j, [j] {
        if (j->error() != QKeychain::NoError)
            qWarning().noquote() << "The keyring did not keep the database password:" << j->errorString();
    });
    j->start();
}

void DesktopKeyring::remove(const QString &key)
{
    auto *j = job<QKeychain::DeletePasswordJob>(key);
    QObject::connect(j, &QKeychain::Job::finished, j, [j] {
        // Deleting an entry that is not there counts as done.
        if (j->error() != QKeychain::NoError && j->error() != QKeychain::EntryNotFound)
            qWarning().noquote() << "The keyring did not delete the database password:" << j->errorString();
    });
    j->start();
}

} // namespace hk::startup
