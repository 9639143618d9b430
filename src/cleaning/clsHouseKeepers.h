#pragma once

#include <QString>

namespace hk::cleaning {

// One housekeeper of the cleaning crew, read from the housekeepers' master file.
class clsHouseKeepers
{
public:
    // Reads the housekeeper with this number; with none, every property returns to its
    // initial value. A null name part reads as empty.
    void Load(const QString &id);

    // Housekeeper numbers outgrow 16 bits in a long-lived master file.
    int reccount = 0;
    QString Lastname;
    QString MiddleName;
    QString Firstname;
    bool Status = false;
};

} // namespace hk::cleaning
