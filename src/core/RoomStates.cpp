/*
 * Reads and changes a room's state through housekeeping procedures, acting for the signed-in user.
 * The reads open read-only queries. Each transition sends one to three statements in a fixed order
 * and opens no transaction of its own, so a caller runs it inside a save, after claim().
 * logChange() and logChangeIfAny() read the stored code again, so they must follow the transition
 * in that same save to record the new code.
 */
#include "RoomStates.h"

#include "db/Connection.h"

namespace hk::core {

namespace {

// The client's version as the log records it: major.minor.revision.
QString clientVersion()
{
    // Joins the three version macros with dots.
    return QStringLiteral("%1.%2.%3").arg(HK_VERSION_MAJOR).arg(HK_VERSION_MINOR).arg(HK_VERSION_PATCH);
}

} // namespace

// The user is kept for its employeeCode, which the writes that name who acted send along.
RoomStates::RoomStates(db::Connection &connection, SignedInUser user)
    : m_connection(connection), m_user(std::move(user))
{
}

bool RoomStates::exists(const QString &room) const
{
    // Returns true as soon as the room master holds any row with this RoomID.
    return !m_connection
                .open(db::Sql(QStringLiteral("select RoomID from Build_File..tbCoRoom where RoomID = {}"), {room}),
                      db::OpenMode::Read)
                .isEmpty();
}

bool RoomStates::occupied(const QString &room) const
{
    // Any patient row with this RoomID and a null DcrDate gives true.
    return !m_connection
                .open(db::Sql(QStringLiteral("select IDNum from PATIENT_DATA..tbPatient where RoomID = {} and DcrDate is null"),
                              {room}),
                      db::OpenMode::Read)
                .isEmpty();
}

QString RoomStates::storedState(const QString &room) const
{
    // ISNULL turns a missing status into the empty code, and an absent room gives no row, so both
    // cases read as empty.
    const db::ResultSet rs = m_connection.open(
        db::Sql(QStringLiteral("SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = {}"), {room}),
        db::OpenMode::Read);
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Status"));
}

void RoomStates::claim(const QString &room, const QString &shown) const
{
    // Sends the room and the state the screen showed. When the procedure refuses, the statement
    // fails, and save() turns that failure into a refusal.
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_ClaimRoomState {},{}"), {room, shown}));
}

void RoomStates::close(const QString &room, const QString &remarks) const
{
    // First records the closing in mode "1" with the remarks untrimmed, then sets the room
    // master's code to "0". Both statements name the signed-in user.
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}"),
                                 {QStringLiteral("1"), room, remarks, m_user.employeeCode}));
    m_connection.execute(
        db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{},{}"), {room, QStringLiteral("0"), m_user.employeeCode}));
}

void RoomStates::markDefective(const QString &room, const QString &remarks) const
{
    // Follows the same order as close(), but uses the defective-room procedure and then sets the
    // room's code to "2".
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}"),
                                 {QStringLiteral("1"), room, remarks, m_user.employeeCode}));
    m_connection.execute(
        db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{},{}"), {room, QStringLiteral("2"), m_user.employeeCode}));
}

void RoomStates::recordDefect(const QString &room, const QString &remarks) const
{
    // Unlike markDefective(), this trims the remarks. The mode is "1" here, "5" for a hold and "4"
    // for an activation in the two methods below.
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}"),
                                 {QStringLiteral("1"), room, remarks.trimmed(), m_user.employeeCode}));
}

void RoomStates::recordHold(const QString &room, const QString &remarks) const
{
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}"),
                                 {QStringLiteral("5"), room, remarks.trimmed(), m_user.employeeCode}));
}

void RoomStates::recordActivation(const QString &room, const QString &remarks) const
{
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}"),
                                 {QStringLiteral("4"), room, remarks.trimmed(), m_user.employeeCode}));
}

void RoomStates::setDefectiveState(const QString &room, const QString &state) const
{
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}"),
                                 {room, state, m_user.employeeCode}));
}

void RoomStates::setDefectDates(const QString &room, const QString &from, const QString &to) const
{
    // Both days go as given. setHoldDate() calls this same procedure with its one day as both the
    // start and the end.
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveHoldDates {},{},{}"), {room, from, to}));
}

void RoomStates::setHoldDate(const QString &room, const QString &until) const
{
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveHoldDates {},{},{}"), {room, until, until}));
}

RoomStates::ClosingRecord RoomStates::closingRecord(const QString &room) const
{
    // Takes the first row the query returns for the room. When there is no row, the record holds
    // two empty strings.
    const db::ResultSet stored = m_connection.open(
        db::Sql(QStringLiteral("select Housekeeper, Remarks from Housekeeping..tbHousekeeping where RoomID = {}"), {room}),
        db::OpenMode::Read);
    if (stored.isEmpty())
        return {};
    return {stored.text(QStringLiteral("Remarks")), stored.text(QStringLiteral("Housekeeper"))};
}

void RoomStates::activateClosed(const QString &room, const QString &remarks, const QString &housekeeper) const
{
    // Runs three steps in this order: ends the closing (mode "2"), sets the code to "1", then
    // records the room cleaned by the housekeeper with an empty last argument.
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}"),
                                 {QStringLiteral("2"), room, remarks, m_user.employeeCode}));
    m_connection.execute(
        db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{},{}"), {room, QStringLiteral("1"), m_user.employeeCode}));
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomCleaned {},{}, {},'' "),
                                 {QStringLiteral("1"), room, housekeeper}));
}

void RoomStates::keepClosed(const QString &room, const QString &remarks, const QString &housekeeper) const
{
    // Mode "3" sends the housekeeper where close() sends the user's code. The user is recorded
    // separately by sp_House_SaveClosedBy.
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}"),
                                 {QStringLiteral("3"), room, remarks, housekeeper}));
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveClosedBy {},{}"), {room, m_user.employeeCode}));
}

void RoomStates::activateDefective(const QString &room, const QString &remarks) const
{
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}"),
                                 {QStringLiteral("3"), room, remarks, m_user.employeeCode}));
    // The room state: "2" with the activation.
    m_connection.execute(
        db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{},{}"), {room, QStringLiteral("2"), m_user.employeeCode}));
}

void RoomStates::keepDefective(const QString &room) const
{
    // Only the room master's code changes, to "0"; the defect record stays as it is.
    m_connection.execute(
        db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{},{}"), {room, QStringLiteral("0"), m_user.employeeCode}));
}

void RoomStates::endForCleaning(const QString &room) const
{
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_EndRoomForCleaning {}"), {room}));
}

void RoomStates::cleaned(const QString &room, const QString &roomLeft, const QString &housekeeper, const QString &shift,
                         const QString &remarks) const
{
    // Records the cleaning with the housekeeper and shift. The room update then names the
    // housekeeper rather than the signed-in user, and the remarks are stored against roomLeft, not
    // room.
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomCleaned {},{},{}, {} "),
                                 {QStringLiteral("1"), room, housekeeper, shift}));
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{} ,{}"), {room, QString(), housekeeper}));
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomLeft {},{}"), {roomLeft, remarks.trimmed()}));
}

void RoomStates::closedForCleaning(const QString &room, const QString &remarks) const
{
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}"),
                                 {QStringLiteral("1"), room, remarks, m_user.employeeCode}));
    // Unlike close(), this second step sets the defective-room status to "0" rather than the room
    // master's code.
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}"),
                                 {room, QStringLiteral("0"), m_user.employeeCode}));
}

void RoomStates::markedDefective(const QString &room, const QString &remarks) const
{
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}"),
                                 {QStringLiteral("1"), room, remarks, m_user.employeeCode}));
    m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}"),
                                 {room, QStringLiteral("2"), m_user.employeeCode}));
}

void RoomStates::logChange(const QString &room, const QString &before) const
{
    // The after code is read here, so call this only after the transition. For example, room 301
    // going from D to A logs "Updated Status for Room : 301 : from D to A".
    log(room, m_user.employeeCode,
        QStringLiteral("Updated Status for Room : %1 : from %2 to %3").arg(room, before, storedState(room)));
}

void RoomStates::logChangeIfAny(const QString &room, const QString &before) const
{
    const QString after = storedState(room);
    // When before is "A" and "A" is stored, nothing is logged. Any difference, including from
    // empty to a code, writes one entry.
    if (after != before)
        log(room, m_user.employeeCode, QStringLiteral("Updated Status for Room : %1 : from %2 to %3").arg(room, before, after));
}

void RoomStates::log(const QString &room, const QString &user, const QString &remarks) const
{
    // The module name is always "Housekeeping". The user is taken as given rather than from
    // m_user.
    m_connection.execute(db::Sql(QStringLiteral("HOUSEKEEPING..sp_HouseKeeping_UpdateLogfile {},{},{},{},{}"),
                                 {room, user, remarks, QStringLiteral("Housekeeping"), clientVersion()}));
}

} // namespace hk::core
