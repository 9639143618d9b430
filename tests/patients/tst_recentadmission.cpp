/*
 * Checks that the recent admissions screen lists only patients admitted in the last 24 hours and
 * not yet discharged. It seeds five admissions at times relative to now, then reads the grid's
 * admission, name and room columns and the record count.
 */
#include "tst_recentadmission.h"

#include "patients/frmRecentAdmission.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"

#include <QLineEdit>
#include <QTest>

using namespace hk;

// Recent means admitted in the last 24 hours and still in, newest first; a confidential
// patient's name is masked letter for letter.
void TestRecentAdmission::lastDaysAdmissionsStillIn()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    // Builds a SQL expression that the database evaluates at insert time, so each admission time
    // is relative to the clock during the run.
    const auto ago = [](const char *shift) {
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '%1')").arg(QLatin1String(shift));
    };
    p.database().seed({
        "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'ABAD', 'ROSA', 'LIM'), "
        "('H2', 'BAUTISTA', 'JOSE', ''), ('H3', 'CRUZ', 'ANA', ''), ('H4', 'DIAZ', 'LEA', ''), ('H5', 'ESPINO', 'NOEL', '')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
        "('A1', 'H1', " + ago("-2 hours") + ", NULL, '101'), "
        "('A2', 'H2', " + ago("-30 minutes") + ", NULL, '102'), "
        "('A3', 'H3', " + ago("-23 hours") + ", NULL, '103'), "
        "('A4', 'H4', " + ago("-25 hours") + ", NULL, '104'), "
        "('A5', 'H5', " + ago("-1 hours") + ", " + ago("-10 minutes") + ", '105')",
        "INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('A2', 1), ('A1', 0)",
    });
    patients::frmRecentAdmission screen;
    // A4, 25 hours old, and A5, discharged, are left out; A2 (30 minutes) comes before A1 (2
    // hours) and A3 (23 hours).
    QCOMPARE(test::gridColumn(*screen.flgNewAdmissionGrid, 1), (QStringList{"A2", "A1", "A3"}));
    // BAUTISTA, JOSE becomes eight and four asterisks.
    QCOMPARE(test::gridColumn(*screen.flgNewAdmissionGrid, 3),
             (QStringList{"********, ****", "ABAD, ROSA LIM", "CRUZ, ANA"}));
    QCOMPARE(test::gridColumn(*screen.flgNewAdmissionGrid, 4), (QStringList{"102", "101", "103"}));
    QCOMPARE(screen.txtTotalRecords->text(), QStringLiteral("3"));
}
