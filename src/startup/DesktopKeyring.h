#pragma once

#include "PasswordKeyring.h"

namespace hk::startup {

// The desktop's keyring through QtKeychain (the Secret Service or KWallet). Its jobs answer
// through the event loop.
class DesktopKeyring : public PasswordKeyring
{
public:
    void read(const QString &key, QObject *context, std::function<void(const Entry &)> done) override;
    void write(const QString &key, const QString &password) override;
    void remove(const QString &key) override;
};

} // namespace hk::startup
