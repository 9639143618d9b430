/*
 * Builds the patient list's statements as db::Sql patterns, with {} placeholders and a parallel
 * value list, and also the room procedures and the tree's branch lists. patients() starts from a
 * fixed head and adds one AND clause for each non-empty criterion. It always excludes discharged
 * patients and ends with the ordering. Of these functions, only recentAdmissions runs a statement
 * itself.
 */
#include "PatientList.h"

#include "db/Connection.h"

namespace hk::core {

namespace {

// The patient list's statement before its conditions.
const QString patientHead = QStringLiteral(
    " SELECT  TOP 1000 "
    " Case When tbPatient.DcrDate is Null THEN '' ELSE '*' END + "
    " Case When tbPatient2.Confidential = 1 THEN '!' ELSE '' END + "
    " Case When tbPatient.BillingDate is Null THEN '' ELSE 'B' END ,"
    " tbPatient.IDNum as [Adm.#],"
    " Case tbPatient2.Confidential"
    "   When '1' THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(tbMaster.LastName)"
    "   Else tbMaster.LastName "
    " END AS [Last Name], "
    " Case tbPatient2.Confidential"
    "   When '1' THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(tbMaster.FirstName)"
    "   Else tbmaster.FirstName"
    " END AS [First Name],"
    " Case tbPatient2.Confidential"
    "   When '1' THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(tbMaster.MiddleName)"
    "   Else tbmaster.MiddleName"
    " END AS [Middle Name],"
    " ISNULL(tbPatient.RoomID,'') AS Room, "
    " ISNULL(tbMaster.BirthDate,'') AS Birth, "
    " ISNULL(tbMaster.Sex,'') as Sex, "
    " CONVERT(varchar(50),tbPatient.AdmDate ,100) AS [Adm.Date], "
    " CONVERT(varchar(50),tbPatient.DcrDate ,100) AS [Dcr.Date], "
    " tbPatient.HospNum AS [Hosp.#], "
    "   rTrim(ISNULL(tbDoctor.LastName,'')) + ', ' + rTrim(ISNULL(tbDoctor.FirstName,'')) As [Attending Doctor],"
    "         tbPatient.BillingDate as [Billing Date],"
    " Case when ISNULL(DN.IDNum,'') = '' THEN '0' ELSE "
    "   case when NoticeDate is null OR DN.RecordStatus = 'R' THEN '0' ELSE '1' END End MayGoHome "
    "       "
    " FROM            PATIENT_DATA..tbPatient         AS tbPatient   WITH (NOLOCK) "
    " INNER JOIN      PATIENT_DATA..tbMaster          AS tbMaster    WITH (NOLOCK) ON tbPatient.HospNum = tbMaster.HospNum "
    " LEFT OUTER JOIN Build_File..tbCoDoctor          AS tbDoctor    WITH (NOLOCK) ON tbPatient.AttendingDr1 = tbDoctor.DoctorID"
    " LEFT OUTER JOIN Build_File..tbCoRoom            AS Room        WITH (NOLOCK) ON tbPatient.RoomID = Room.RoomID"
    " LEFT OUTER JOIN PATIENT_DATA..tbPatient2        AS tbPatient2  WITH (NOLOCK) ON tbPatient.IDNum = tbPatient2.IDNum"
    " LEFT OUTER JOIN Station..tbNurseDischargeNotice AS DN          WITH (NOLOCK) ON tbPatient.IDNum = DN.IDNum"
    "   WHERE 1=1 ");
// This is appended after every condition, so the ORDER BY always closes the statement.
const QString patientTail = QStringLiteral("   ORDER BY  tbMaster.LastName , tbMaster.FirstName ");

} // namespace

db::Sql PatientList::patients(const Criteria &criteria)
{
    const QString &hospitalNumber = criteria.hospitalNumber;
    const QString &admission = criteria.admission;
    const QString &card = criteria.card;
    const QString &room = criteria.room;
    const QString &station = criteria.station;
    const QString &service = criteria.service;
    const QString &accomodation = criteria.accomodation;
    const QString &lastName = criteria.lastName;
    // The head ends in WHERE 1=1, so every clause can begin with AND whatever came before it.
    QString pattern = patientHead;
    QStringList values;
    // Adds each piece of text together with its value, so the nth {} in the pattern always pairs
    // with the nth entry of values.
    const auto clause = [&](const QString &text, const QString &value) {
        pattern += text;
        values << value;
    };
    // Hospital number and admission are trimmed before both the test and the value. Card, room,
    // station, service and accomodation are used as given, so a value of only spaces still narrows
    // the list.
    if (!hospitalNumber.trimmed().isEmpty())
        clause(QStringLiteral("  AND tbPatient.Hospnum = {}   "), hospitalNumber.trimmed());
    if (!admission.trimmed().isEmpty())
        clause(QStringLiteral("  AND tbPatient.IDNum = {}   "), admission.trimmed());
    if (!card.isEmpty())
        clause(QStringLiteral(" AND tbMaster.CardNumber = {} "), card);
    if (!room.isEmpty())
        clause(QStringLiteral(" AND tbPatient.RoomID = {} "), room);
    if (!station.isEmpty())
        clause(QStringLiteral(" AND (Room.StationID = {} )  "), station);
    if (!service.isEmpty())
        clause(QStringLiteral(" AND (tbPatient.ServiceID = {} )  "), service);
    if (!accomodation.isEmpty())
        clause(QStringLiteral(" AND (Room.AccomodationID = {} )  "), accomodation);
    // This is always added, whatever the criteria, so every listed patient has a null DcrDate.
    pattern += QStringLiteral(" AND tbPatient.DcrDate IS NULL  ");
    if (!lastName.isEmpty()) {
        QString last = lastName;
        QString first;
        // For example, "ABC, DE" finds the comma at 3 and gives last "ABC" and first "DE". That
        // adds Lastname like 'ABC' + '%', then Lastname LIKE 'ABC%', then FirstName LIKE 'DE%'.
        const qsizetype comma = lastName.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            last = lastName.left(comma).trimmed();
            first = lastName.mid(comma + 1).trimmed();
            clause(QStringLiteral(" AND ( tbMaster.Lastname like {} + '%'    )  "), last);
        }
        // Without a comma, the whole text, untrimmed, becomes the last-name prefix; for example,
        // "ABC" gives only Lastname LIKE 'ABC%'.
        clause(QStringLiteral("     AND (tbMaster.Lastname  LIKE {}) "), last + QLatin1Char('%'));
        // A text ending in a comma, such as "ABC,", leaves first empty, so no first-name clause is
        // added.
        if (!first.isEmpty())
            clause(QStringLiteral(" AND (tbMaster.FirstName LIKE {}) "), first + QLatin1Char('%'));
        // A name search would find confidential patients by their real names.
        pattern += QStringLiteral(" AND ISNULL(tbPatient2.Confidential, 0) = 0 ");
    }
    pattern += patientTail;

    return db::Sql(pattern, values);
}

db::Sql PatientList::roomAvailability(const QString &station, const QString &accomodation, const QString &room, bool all)
{
    // The bool reaches the procedure as "Y" or "N" in the fourth argument.
    return db::Sql(QStringLiteral("Patient_Data..sp_Adm_LoadRooms {},{},{},{}"),
                   {station, accomodation, room, all ? QStringLiteral("Y") : QStringLiteral("N")});
}

db::Sql PatientList::roomStatus(const QString &room, const QString &station)
{
    return db::Sql(QStringLiteral("Patient_Data..sp_adm_RoomStatus {}, {}"), {room, station});
}

db::Sql PatientList::branch(Branch branch)
{
    // The availability cases repeat the patient cases' lists and differ only in spacing.
    switch (branch) {
    case Branch::PatientStations:
        return db::Sql(QStringLiteral(
            "Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation WHERE Status='A' ORDER BY Station"));
    case Branch::PatientAccomodations:
        return db::Sql(QStringLiteral("Select AccomodationID AS Code, Accomodation AS ItemDesc FROM "
                                      "Build_File..tbCoAccomodation WHERE Status='A'   ORDER BY Accomodation"));
    case Branch::PatientServices:
        return db::Sql(QStringLiteral(
            "Select ServiceID AS Code, Service AS ItemDesc FROM Build_File..tbCoService  WHERE Status='A'  ORDER BY Service"));
    case Branch::AvailabilityStations:
        return db::Sql(QStringLiteral(
            "Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation  WHERE Status='A'  ORDER BY Station"));
    case Branch::AvailabilityAccomodations:
        return db::Sql(QStringLiteral("Select AccomodationID AS Code, Accomodation AS ItemDesc FROM "
                                      "Build_File..tbCoAccomodation  WHERE Status='A' ORDER BY Accomodation"));
    case Branch::StatusStations:
        // StatusStations leaves the switch, as would any value outside the enum, and gets the
        // active-station list below.
        break;
    }
    return db::Sql(QStringLiteral(
        "Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation  WHERE Status='A' ORDER BY Station"));
}

db::ResultSet PatientList::recentAdmissions(db::Connection &connection)
{
    return connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_GetNewAdmission")), db::OpenMode::Read);
}

} // namespace hk::core
