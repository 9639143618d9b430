#pragma once

#include "db/DatabaseSettings.h"

#include <QString>

#include <functional>

class QObject;

namespace hk::startup {

// Where a SQL Server password is remembered between log-ins when the user asks for it: the
// desktop's keyring. The password never goes to a file or the settings.
class PasswordKeyring
{
public:
    struct Entry
    {
        bool available = false; // false: no keyring service answers; `why` says so
        QString password;       // empty when none is stored
        QString why;
    };

    PasswordKeyring() = default;
    PasswordKeyring(const PasswordKeyring &) = delete;
    PasswordKeyring &operator=(const PasswordKeyring &) = delete;
    virtual ~PasswordKeyring() = default;

    // Calls `done` on `context`'s thread once the keyring has answered, never after `context`
    // is gone. A keyring may ask the user to unlock it, so nothing waits for the answer.
    virtual void read(const QString &key, QObject *context, std::function<void(const Entry &)> done) = 0;
    virtual void write(const QString &key, const QString &password) = 0;
    virtual void remove(const QString &key) = 0;

    // The program's keyring: the desktop's, or the one a test put in its place.
    static PasswordKeyring &current();
    // Puts `keyring` in the desktop's place while it lives; nullptr puts the desktop's back.
    static void replace(PasswordKeyring *keyring);
};

// The entry of the password of the settings' login on their server and database.
QString keyringKey(const db::DatabaseSettings &settings);

// Whether the log-in asks for a password that may be remembered: SQL Server without a data
// source, which carries the site's own credentials.
bool asksPassword(const db::DatabaseSettings &settings);

// Deletes the remembered password when new settings no longer remember it, or remember it
// under another key.
void forgetDroppedPassword(const db::DatabaseSettings &before, const db::DatabaseSettings &after);

} // namespace hk::startup
