/*
 * Picks the keyring in use, builds its entry keys and deletes entries that new settings no longer
 * use. A test can swap in its own keyring through replace.
 */
#include "PasswordKeyring.h"

#include "DesktopKeyring.h"

namespace hk::startup {

namespace {
PasswordKeyring *replacement = nullptr;
}

PasswordKeyring &PasswordKeyring::current()
{
    if (replacement)
        return *replacement;
    // Made on first use, and only when no replacement is set.
    static DesktopKeyring desktop;
    return desktop;
}

void PasswordKeyring::replace(PasswordKeyring *keyring)
{
    replacement = keyring;
}

QString keyringKey(const db::DatabaseSettings &settings)
{
    // For login sa on server db1, port 1433 and database HK, the key is sa@db1:1433/HK.
    return QStringLiteral("%1@%2:%3/%4").arg(settings.login, settings.server).arg(settings.port).arg(settings.database);
}

bool asksPassword(const db::DatabaseSettings &settings)
{
    return settings.kind == db::DatabaseSettings::Kind::SqlServer && settings.dataSource.isEmpty();
}

void forgetDroppedPassword(const db::DatabaseSettings &before, const db::DatabaseSettings &after)
{
    if (!before.rememberPassword || !asksPassword(before))
        return;
    // Changing only the port, say from 1433 to 1434, changes the key, so the old entry is deleted.
    if (!after.rememberPassword || !asksPassword(after) || keyringKey(after) != keyringKey(before))
        PasswordKeyring::current().remove(keyringKey(before));
}

} // namespace hk::startup
