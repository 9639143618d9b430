/*
 * Tests the room search window, admission lookup and the room object against an empty database
 * seeded with one small ward. In that ward, station 20 has rooms 201 to 203: Reyes (admission A1)
 * is in 201, a confidential patient (A2) is in 203, and 202 is vacant because its only stay, A0,
 * has a discharge date. Each test builds its own TestProgram and seeds it, so no test depends on
 * another's data. ValidateRoom opens the search window modally, so the test registers the handler
 * that drives the window first, then checks what the call returns and what the patient search now
 * holds.
 */
#include "tst_search.h"

#include "startup/clsPatientSearch.h"
#include "startup/frmRoomSearch.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace hk;
using startup::program;

namespace {

const QStringList ward{
    "INSERT INTO Build_File.tbCoRoomClass VALUES ('B', 'Class B', 'A')",
    "INSERT INTO Build_File.tbCoStation(StationID, Station) VALUES ('20', 'Second Floor')",
    "INSERT INTO Build_File.tbCoAccomodation(AccomodationID, Accomodation, RoomClassID) VALUES ('SPV', 'Semi-Private', 'B')",
    "INSERT INTO Build_File.tbCoRoom(RoomID, StationID, AccomodationID, Status, Remarks) VALUES ('201', '20', 'SPV', 'A', 'Active')",
    "INSERT INTO Build_File.tbCoRoom(RoomID, StationID, AccomodationID, Status) VALUES ('202', '20', 'SPV', 'A')",
    "INSERT INTO Build_File.tbCoRoom(RoomID, StationID, AccomodationID, Status) VALUES ('203', '20', 'SPV', 'A')",
    "INSERT INTO PATIENT_DATA.tbMaster(HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'Reyes', 'Ana', 'Cruz')",
    "INSERT INTO PATIENT_DATA.tbMaster(HospNum, LastName, FirstName) VALUES ('H2', 'Santos', 'Lito')",
    "INSERT INTO PATIENT_DATA.tbPatient(IDNum, HospNum, AdmDate, RoomID) VALUES ('A1', 'H1', '2026-12-01 08:00:00', '201')",
    "INSERT INTO PATIENT_DATA.tbPatient(IDNum, HospNum, AdmDate, RoomID) VALUES ('A2', 'H2', '2026-12-02 09:30:00', '203')",
    "INSERT INTO PATIENT_DATA.tbPatient2(IDNum, Confidential) VALUES ('A2', 1)",
    // An earlier stay of the first patient, long discharged.
    "INSERT INTO PATIENT_DATA.tbPatient(IDNum, HospNum, AdmDate, DcrDate, RoomID) "
    "VALUES ('A0', 'H1', '2025-01-01 08:00:00', '2025-01-03 10:00:00', '202')",
};

// Casts the modal widget the handler receives to the search window, so the handlers can reach its
// fields.
startup::frmRoomSearch *searchWindow(QWidget *w) { return qobject_cast<startup::frmRoomSearch *>(w); }

} // namespace

void TestSearch::roomSearchChoosesOccupiedRoom()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(ward);
    test::onNextModal([](QWidget *w) {
        auto *search = searchWindow(w);
        QTest::keyClicks(search->txtRoom, "20");
        // Typing "20" matches all three rooms; the fourth row is the grid's heading.
        QCOMPARE(search->grdRooms->rows(), 4);
        QCOMPARE(search->grdRooms->textMatrix(1, 4), QStringLiteral("Occupied"));
        // Room 202 shows as vacant because A0's discharge date ends that stay.
        QCOMPARE(search->grdRooms->textMatrix(2, 4), QStringLiteral("Vacant"));
        QTest::keyClicks(search->txtRoom, "1");
        // After "1" the filter reads "201", leaving the heading and one room.
        QCOMPARE(search->grdRooms->rows(), 2);
        QTest::keyClick(search->txtRoom, Qt::Key_Return);
    });
    auto &search = *program().PatientSearch;
    // Two empty arguments make ValidateRoom open the search window; it returns true only when a
    // room with a patient is chosen.
    QVERIFY(search.ValidateRoom(QString(), QString()));
    QCOMPARE(search.Admission().IDNumber, QStringLiteral("A1"));
    QCOMPARE(search.Admission().Patient.Lastname, QStringLiteral("Reyes"));
    // The room class comes through the accommodation: 201 is SPV, and SPV belongs to class B.
    QCOMPARE(search.Admission().room.RoomClassID, QStringLiteral("B"));
    // The second form finds the patient's present admission by hospital number.
    QVERIFY(search.ValidateRoom(search.Admission().HospitalNumber));
    QCOMPARE(search.Admission().IDNumber, QStringLiteral("A1"));
}

void TestSearch::vacantRoomCannotBeChosen()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(ward);
    test::onNextModal([](QWidget *w) {
        auto *search = searchWindow(w);
        QTest::keyClicks(search->txtRoom, "202");
        // Choosing a vacant room is refused two ways: Select is disabled, and Return leaves the
        // window open.
        QVERIFY(!search->cmdSelect->isEnabled());
        QTest::keyClick(search->txtRoom, Qt::Key_Return);
        QVERIFY(search->isVisible());
        search->cmdCancel->click();
    });
    // A cancelled search returns false.
    QVERIFY(!program().PatientSearch->ValidateRoom(QString(), QString()));
}

void TestSearch::cancelledRoomSearchFindsNothing()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(ward);
    test::onNextModal([](QWidget *w) {
        auto *search = searchWindow(w);
        QTest::keyClicks(search->txtRoom, "x'9");
        // The apostrophe is dropped and letters are upper-cased as they are typed, so "x'9"
        // becomes "X9".
        QCOMPARE(search->txtRoom->text(), QStringLiteral("X9"));
        // No room matches, so only the heading row remains before Escape closes the window.
        QCOMPARE(search->grdRooms->rows(), 1);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QVERIFY(!program().PatientSearch->ValidateRoom(QString(), QString()));
}

void TestSearch::confidentialNameIsMasked()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(ward);
    // Built directly rather than modally, so setRoom can fill the grid without a handler.
    startup::frmRoomSearch search(program().connection());
    search.setRoom("203");
    // Column 5 holds the patient's name; A2's Confidential flag replaces it with asterisks.
    QCOMPARE(search.grdRooms->textMatrix(1, 5), QStringLiteral("******"));
}

void TestSearch::admissionByNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("found");
    QTest::newRow("present admission") << "A2" << true;
    // A discharged stay is still found by its number.
    QTest::newRow("earlier admission") << "A0" << true;
    QTest::newRow("unknown") << "Z9" << false;
    // A number carrying quotes and an always-true condition still finds nothing, so the text is
    // matched only as a value.
    QTest::newRow("apostrophe") << "A1' OR '1'='1" << false;
}

void TestSearch::admissionByNumber()
{
    QFETCH(QString, number);
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(ward);
    QTEST(program().PatientSearch->ValidateAdmission(number), "found");
}

void TestSearch::roomObjectLoadsAndStores()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(ward);
    startup::clsRoom &room = program().PatientSearch->patientclass()->room();
    QString number = "201";
    QVERIFY(room.LoadRoom(number));
    // Status 'A' comes straight from the seeded row; the station and accommodation descriptions
    // are loaded along with it.
    QCOMPARE(room.RoomStatus, QStringLiteral("A"));
    QCOMPARE(room.Station.Description, QStringLiteral("Second Floor"));
    QCOMPARE(room.Accomodation.Description, QStringLiteral("Semi-Private"));
    // The remark contains apostrophes and must be stored exactly as given.
    QVERIFY(room.UpdateStatus("D", "Leaking faucet, O'Neil's note"));
    // The two columns are joined with "||" so that one scalar checks both.
    QCOMPARE(p.database().scalar("SELECT Status || '|' || Remarks FROM Build_File.tbCoRoom WHERE RoomID = '201'").toString(),
             QStringLiteral("D|Leaking faucet, O'Neil's note"));
    QString unknown = "999";
    // An unknown room number makes LoadRoom return false.
    QVERIFY(!room.LoadRoom(unknown));
}
