/*
 * Sizes a generated hospital and writes it into an embedded database: scaled() multiplies the
 * default counts, and generate() runs the generator script with those counts as its named
 * parameters.
 */
#include "LargeHospital.h"

#include "DbError.h"
#include "EmbeddedDatabase.h"

#include <QFile>

namespace hk::db {

LargeHospital LargeHospital::scaled(double factor)
{
    // NaN, zero and negative factors all fail this test and mean the default size; each count is
    // then truncated but kept at least 1.
    if (!(factor > 0))
        factor = 1;
    LargeHospital h;
    h.rooms = qMax(1, int(h.rooms * factor));
    h.patients = qMax(1, int(h.patients * factor));
    h.admissions = qMax(1, int(h.admissions * factor));
    return h;
}

void LargeHospital::generate(EmbeddedDatabase &database) const
{
    const QString path = EmbeddedDatabase::sourceFolder() + QStringLiteral("/large/generate.sql");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(QStringLiteral("The generator %1 cannot be read.").arg(path));
    database.runScript(QString::fromUtf8(f.readAll()),
                       {{QStringLiteral("Rooms"), rooms},
                        {QStringLiteral("Patients"), patients},
                        {QStringLiteral("Admissions"), admissions}},
                       QStringLiteral("large/generate.sql"));
}

} // namespace hk::db
