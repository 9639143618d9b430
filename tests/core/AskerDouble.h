#pragma once

#include "core/SaveOrder.h"

#include <QStringList>

namespace hk::test {

// Answers a save's question and sign-off as a test says, and keeps what was asked.
class AskerDouble : public core::Asker
{
public:
    bool answerYes = true;
    bool signsOff = true;
    QStringList asked;
    int signOffs = 0;

    bool confirm(const QString &question, const QString &) override
    {
        asked << question;
        return answerYes;
    }
    bool signOff() override
    {
        ++signOffs;
        return signsOff;
    }
};

} // namespace hk::test
