/*
 * Holds the charging section's reads and saves against one connection, with the signed-in employee
 * code recorded on every change. Reads open result sets for the forms to show. Each save is a
 * lambda handed to save() with an Asker and its steps; a returned Refusal stops it, and the lambda
 * writes through the connection save() passes in. canCharge is asked by the forms and again inside
 * post, and the slip number is only peeked at first and drawn inside the save.
 */
#include "ChargeStore.h"

#include "SlipNumbers.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace hk::core {

namespace {

// The room classes that have rate columns; rate() also relies on it to keep the class text safe to
// place in the statement directly.
const QString rateClasses = QStringLiteral("ABCDEF");

// One refusal serves both failures of canCharge, so the user sees the same message for either.
Refusal billedOrCleared()
{
    return {QStringLiteral("Patient was already billed or cleared by your department"), QStringLiteral("Message")};
}

} // namespace

ChargeStore::ChargeStore(db::Connection &connection, SignedInUser user, bool registeredNumbers)
    : m_connection(connection), m_user(std::move(user)), m_registeredNumbers(registeredNumbers)
{
}

Verdict ChargeStore::canCharge(const QString &admission) const
{
    const QString id = admission.trimmed();
    // A discharge notice whose billed date is still null blocks the charge.
    const db::ResultSet notice = m_connection.open(
        db::Sql(QStringLiteral("SELECT * FROM STATION..tbNurseDischargeNotice WHERE IdNum = {} AND (billeddate is null)"), {id}),
        db::OpenMode::Read);
    if (!notice.isEmpty())
        return billedOrCleared();
    // A discharged patient's bill is closed as well.
    const db::ResultSet admitted = m_connection.open(
        db::Sql(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = {} AND DcrDate IS NULL"), {id}),
        db::OpenMode::Read);
    // No row with a null discharge date means the admission is unknown or already discharged; both
    // are refused alike.
    if (admitted.isEmpty())
        return billedOrCleared();
    return std::nullopt;
}

// peek reserves nothing: if another workstation saves first, the slip is saved under a different
// number, which post hands back.
QString ChargeStore::nextSlipNumber() const { return ChargeSlipNumbers(m_connection, m_registeredNumbers).peek(); }

QString ChargeStore::chargedBy() const
{
    const db::ResultSet user = m_connection.open(
        db::Sql(QStringLiteral("Select LastName + ', ' + FirstName + ' ' + Middlename [UserName] from "
                               "Password..tbPasswordMain where EmployeeId = {}"),
                {m_user.employeeCode}),
        db::OpenMode::Read);
    // An empty result leaves the name empty rather than reading a missing column.
    return user.bof() ? QString() : user.text(QStringLiteral("username"));
}

db::ResultSet ChargeStore::items(const QString &typed) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_ShowItems {},{}"), {QStringLiteral("1"), typed}),
                             db::OpenMode::Read);
}

db::Money ChargeStore::rate(const QString &roomClass, const QString &item) const
{
    // " b " becomes "B".
    const QString rateClass = roomClass.trimmed().toUpper();
    // The size check matters because contains accepts a substring: "AB" is in "ABCDEF" but is no
    // class.
    if (rateClass.size() != 1 || !rateClasses.contains(rateClass))
        return {};
    // The class is one of six letters, checked above: it is no outside text in the statement.
    const db::ResultSet rates = m_connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_ItemCharge '%1',{}").arg(rateClass), {item}), db::OpenMode::Read);
    if (rates.bof())
        return {};
    // Classes A to D name lower-case columns and E and F upper-case ones: "c" reads "ratec", "e"
    // reads "rateE".
    const QString column = QStringLiteral("rate") + (rateClass == QLatin1String("E") || rateClass == QLatin1String("F")
                                                          ? rateClass
                                                          : rateClass.toLower());
    // The rate as the server's money holds it; a Null rate is no rate.
    return db::Money::fromValue(rates.value(column)).value_or(db::Money());
}

db::ResultSet ChargeStore::pendingRequests(const QString &admission) const
{
    return m_connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_Housekeeping_Process_Request {}"), {admission.trimmed()}), db::OpenMode::Read);
}

SaveResult ChargeStore::post(Asker &asker, const ChargeSlip &slip, QString &slipNumber) const
{
    const SlipPatient &patient = slip.patient();
    const QString admission = patient.admission.trimmed();
    SaveSteps steps;
    steps.refusalTitle = QStringLiteral("Record Save");
    QString drawn;
    // Everything in this lambda is one save: a refusal returned anywhere stops the whole slip.
    const SaveResult result = save(asker, m_connection, steps, [&](db::Connection &connection) -> Verdict {
        // Asked again inside the save because the admission may have been billed, cleared or
        // discharged since the slip was opened.
        if (Verdict refusal = canCharge(admission))
            return refusal;
        // Drawn here, inside the save, so that two open slips never post under one number.
        drawn = ChargeSlipNumbers(connection, m_registeredNumbers).draw().trimmed();
        for (const ChargeLine &line : slip.lines()) {
            // An item without a revenue ID refuses the whole slip, naming the item.
            const db::ResultSet revenue = connection.open(
                db::Sql(QStringLiteral("Housekeeping..sp_House_GetOtherRevenueID {}"), {line.item}));
            if (revenue.bof())
                return Refusal{QStringLiteral("Item %1 is not in the list of items.").arg(line.item), steps.refusalTitle};
            // Every line is written under the drawn number and the signed-in employee code, with
            // the quantity as a whole number.
            connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateCharging {},{}, {}, {},{},{},{},{},{}"),
                                       {drawn, patient.hospitalNumber.trimmed(), admission, patient.room.trimmed(),
                                        monthFirstDateTime(patient.admissionDate), revenue.text(QStringLiteral("OtherRevenueID")),
                                        QString::number(line.quantity), moneyText(line.amount), m_user.employeeCode}));
            // The procedure refuses a request that is no longer pending, so the whole slip
            // rolls back rather than charging a request another workstation served.
            if (slip.servesRequests())
                connection.execute(db::Sql(QStringLiteral("HOUSEKEEPING..sp_House_Update_Nurse_Logbook {}, {}, {}"),
                                           {admission, line.request, drawn}));
        }
        return std::nullopt;
    });
    // The caller's number changes only on a saved slip; a refused or failed save leaves it as it
    // was.
    if (result.saved())
        slipNumber = drawn;
    return result;
}

db::ResultSet ChargeStore::chargedItems(const QString &admission) const
{
    return m_connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_GetChargedItem {},{},{}"), {QStringLiteral("1"), admission, QString()}),
        db::OpenMode::Read);
}

SaveResult ChargeStore::revoke(Asker &asker, const SlipPatient &patient, const QString &chargeKey,
                               const QString &amountCell) const
{
    SaveSteps steps{QStringLiteral("Are you sure to revoke the charged item? "), QStringLiteral("HouseKeeping")};
    const QString admission = patient.admission.trimmed();
    return save(asker, m_connection, steps, [&](db::Connection &connection) -> Verdict {
        // The charge key picks the one line to reverse, so each line of an item charged twice is
        // revoked on its own.
        const db::ResultSet charge = connection.open(
            db::Sql(QStringLiteral("Housekeeping..sp_House_GetChargedItem {},{},{}"), {QStringLiteral("2"), admission, chargeKey}),
            db::OpenMode::Read);
        // A key with no charged line behind it is refused before anything is written.
        if (charge.bof())
            return Refusal{QStringLiteral("No Items are to be revoked. "), QStringLiteral("Housekeeping")};
        // The procedure reverses the charge of this very line, once: a second reversal, and the
        // reversal of a line already cancelled, are refused there.
        connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateCharging {},{},{},{},{},{},{},{},{}"),
                                   {charge.text(QStringLiteral("RefNum")), patient.hospitalNumber, admission,
                                    charge.text(QStringLiteral("RoomID")), patient.admissionDate,
                                    charge.text(QStringLiteral("itemid")),
                                    db::ResultSet::textOf(-charge.number(QStringLiteral("Quantity"))),
                                    reversalText(amountCell), m_user.employeeCode}));
        return std::nullopt;
    });
}

Verdict ChargeStore::canPrint(const QString &slipNumber, const QString &admission) const
{
    // Any row of this slip number under a different admission refuses the print; a number with no
    // rows at all passes.
    const db::ResultSet other = m_connection.open(
        db::Sql(QStringLiteral("Select IDNum from Housekeeping..tbHouseCharges where CSNumber = {} and IDNum <> {}"),
                {slipNumber, admission}),
        db::OpenMode::Read);
    if (other.isEmpty())
        return std::nullopt;
    return Refusal{QStringLiteral("Charge slip %1 was saved for another patient: it is not printed here.").arg(slipNumber)};
}

db::ResultSet ChargeStore::linenCharges(const QString &search) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_GetLinenCharges {}"), {search.trimmed()}),
                             db::OpenMode::Read);
}

SaveResult ChargeStore::cancel(Asker &asker, const CancelledCharge &charge) const
{
    // A cancellation without a quantity is sent as 1.
    const QString quantity = charge.quantity.trimmed().isEmpty() ? QStringLiteral("1") : charge.quantity.trimmed();
    const QString amount = reversalText(charge.amountCell);
    return save(asker, m_connection, {}, [&](db::Connection &connection) -> Verdict {
        // The procedure reverses the charge of this line once and refuses a second reversal.
        connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_RequestCancellation {},{},{},{},{},{},{},{}"),
                                   {charge.slipNumber, charge.hospitalNumber, charge.admission, charge.room, charge.item,
                                    quantity, amount, m_user.employeeCode}));
        return std::nullopt;
    });
}

db::ResultSet ChargeStore::patientsWithSlips(const QString &admission) const
{
    return m_connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_SearchPatientWithChargeSlip {}"), {admission}), db::OpenMode::Read);
}

db::ResultSet ChargeStore::slips(const QString &admission) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_GetCharges {}"), {admission}), db::OpenMode::Read);
}

} // namespace hk::core
