-- A large hospital for benchmarks, added on top of the demo data. Parameters:
--   @Rooms       rooms to add, spread over the active stations (e.g. 3000)
--   @Patients    patients to add (e.g. 40000)
--   @Admissions  admissions to add (e.g. 60000): one in fifteen admitted now (as many as the
--                new rooms' beds allow), the others discharged over the last three years
-- With them come the housekeeping records, cleanings, log entries, discharge notices, nurse
-- requests, charges and bills. Deterministic: the same parameters give the same hospital.
-- New rooms are numbered 10001 up, patients 2000001 up, admissions 10000001 up.

-- The parameters are read as whole numbers wherever they are used, so a value bound as text
-- ('3000') works too.

CREATE TEMP TABLE gen_room (n INTEGER PRIMARY KEY, RoomID TEXT NOT NULL, StationID TEXT NOT NULL,
                            AccomodationID TEXT NOT NULL, Beds INTEGER NOT NULL, Status TEXT NOT NULL);
WITH RECURSIVE
  seq (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < CAST(@Rooms AS INTEGER)),
  st AS (SELECT row_number() OVER (ORDER BY StationID) - 1 AS i, StationID FROM Build_File.tbCoStation WHERE Status = 'A')
INSERT INTO gen_room (n, RoomID, StationID, AccomodationID, Beds, Status)
SELECT seq.n,
       CAST(10000 + seq.n AS TEXT),
       st.StationID,
       CASE WHEN seq.n % 20 < 6 THEN 'WRD' WHEN seq.n % 20 < 12 THEN 'SPV' WHEN seq.n % 20 < 16 THEN 'PRV'
            WHEN seq.n % 20 < 18 THEN 'DLX' WHEN seq.n % 20 = 18 THEN 'SUI'
            WHEN seq.n % 40 = 19 THEN 'ICU' ELSE 'ISO' END,
       CASE WHEN seq.n % 20 < 6 THEN 6 WHEN seq.n % 20 < 12 THEN 2 ELSE 1 END,
       CASE WHEN seq.n % 101 = 0 THEN 'I' WHEN seq.n % 97 = 0 THEN 'D' WHEN seq.n % 89 = 0 THEN 'H'
            WHEN seq.n % 83 = 0 THEN 'C' ELSE 'A' END
FROM seq
JOIN st ON st.i = seq.n % (SELECT count(*) FROM st);

INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, AdditionalBeds, LocalNumber, Status, Remarks)
SELECT g.RoomID, a.Accomodation || ' Room ' || g.RoomID, g.StationID, g.AccomodationID, g.Beds,
       CASE WHEN g.AccomodationID IN ('SUI', 'DLX') THEN 1 ELSE 0 END, '3' || g.RoomID, g.Status,
       CASE g.Status WHEN 'A' THEN 'Active' WHEN 'I' THEN 'In-Active' WHEN 'D' THEN 'Out Of Order'
                     WHEN 'H' THEN 'On-Hold' ELSE 'Closed' END
FROM gen_room AS g
JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = g.AccomodationID
ORDER BY g.n;

-- The taken beds: about seven in ten beds of the new active rooms, the first of them in a
-- spread order, as many as there are admitted patients.
CREATE TEMP TABLE gen_bed (k INTEGER PRIMARY KEY, RoomID TEXT NOT NULL, StationID TEXT NOT NULL);
WITH RECURSIVE b (b) AS (SELECT 1 UNION ALL SELECT b + 1 FROM b WHERE b < 6)
INSERT INTO gen_bed (k, RoomID, StationID)
SELECT row_number() OVER (ORDER BY (g.n * 7 + b.b * 13) % 101, g.n, b.b), g.RoomID, g.StationID
FROM gen_room AS g
JOIN b ON b.b <= g.Beds
WHERE g.Status = 'A' AND (g.n * 7 + b.b * 3) % 10 < 7
ORDER BY 1;
DELETE FROM gen_bed WHERE k > CAST(@Admissions AS INTEGER) / 15;

-- Admissions: the discharged ones first, in order of admission, then the admitted ones.
CREATE TEMP TABLE gen_adm (a INTEGER PRIMARY KEY, IDNum TEXT NOT NULL, HospNum TEXT NOT NULL, AdmDate TEXT NOT NULL,
                           DcrDate TEXT, RoomID TEXT, StationID TEXT);
WITH RECURSIVE
  cnt AS (SELECT CAST(@Admissions AS INTEGER) - (SELECT count(*) FROM gen_bed) AS d),
  seq (a) AS (SELECT 1 UNION ALL SELECT a + 1 FROM seq WHERE a < (SELECT d FROM cnt)),
  past AS (
    SELECT seq.a,
           strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime',
                    '-' || (25 + ((SELECT d FROM cnt) - seq.a) * 1095 / (SELECT d FROM cnt)) || ' days',
                    '+' || ((seq.a * 131) % 1440) || ' minutes') AS AdmDate
    FROM seq)
INSERT INTO gen_adm (a, IDNum, HospNum, AdmDate, DcrDate, RoomID, StationID)
SELECT p.a, printf('%08d', 10000000 + p.a), printf('%07d', 2000001 + (p.a * 7919) % CAST(@Patients AS INTEGER)),
       p.AdmDate, datetime(p.AdmDate, '+' || (1 + p.a % 9) || ' days', '+' || ((p.a * 29) % 600) || ' minutes'),
       g.RoomID, g.StationID
FROM past AS p
JOIN gen_room AS g ON g.n = 1 + (p.a * 31) % CAST(@Rooms AS INTEGER);

INSERT INTO gen_adm (a, IDNum, HospNum, AdmDate, DcrDate, RoomID, StationID)
SELECT d.d + b.k, printf('%08d', 10000000 + d.d + b.k),
       printf('%07d', 2000000 + max(1, CAST(@Patients AS INTEGER) - (SELECT count(*) FROM gen_bed) + b.k)),
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || ((b.k * 53) % 360 + 1) || ' hours', '-' || ((b.k * 17) % 60) || ' minutes'),
       NULL, b.RoomID, b.StationID
FROM gen_bed AS b
JOIN (SELECT max(a) AS d FROM gen_adm) AS d
ORDER BY b.k;

INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, AttendingDr1, AdmType, BillingDate, Disposition)
SELECT IDNum, HospNum, AdmDate, DcrDate, RoomID,
       CASE StationID WHEN '10' THEN 'MED' WHEN '20' THEN 'MED' WHEN '21' THEN 'PED' WHEN '30' THEN 'SUR'
                      WHEN '31' THEN 'OBG' WHEN '50' THEN 'MED'
                      ELSE CASE a % 4 WHEN 0 THEN 'MED' WHEN 1 THEN 'SUR' WHEN 2 THEN 'ORT' ELSE 'FMD' END END,
       printf('D%03d', 1 + a % 12),
       CASE WHEN a % 6 = 0 THEN 'ER' ELSE 'IN' END,
       CASE WHEN DcrDate IS NOT NULL THEN datetime(DcrDate, '-2 hours') END,
       CASE WHEN DcrDate IS NULL THEN NULL
            ELSE CASE a % 10 WHEN 0 THEN 'Transferred' WHEN 1 THEN 'HAMA' WHEN 2 THEN 'Recovered' WHEN 3 THEN 'Recovered'
                             WHEN 4 THEN 'Recovered' ELSE 'Improved' END END
FROM gen_adm
ORDER BY a;

INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential, AdmittingDiagnosis, FinalDiagnosis)
SELECT IDNum, CASE WHEN a % 17 = 5 THEN 1 ELSE 0 END,
       CASE a % 5 WHEN 0 THEN 'Community-acquired pneumonia' WHEN 1 THEN 'Acute appendicitis' WHEN 2 THEN 'Dengue fever'
                  WHEN 3 THEN 'Hypertensive urgency' ELSE 'Acute gastroenteritis' END,
       CASE WHEN DcrDate IS NULL THEN NULL ELSE
       CASE a % 5 WHEN 0 THEN 'Community-acquired pneumonia, moderate risk' WHEN 1 THEN 'Acute appendicitis, s/p appendectomy'
                  WHEN 2 THEN 'Dengue fever without warning signs' WHEN 3 THEN 'Hypertension stage 2' ELSE 'Acute gastroenteritis, resolved' END END
FROM gen_adm
ORDER BY a;

-- The patients.
WITH RECURSIVE
  p (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM p WHERE n < CAST(@Patients AS INTEGER)),
  lastname (i, name) AS (SELECT key, value FROM json_each('["SANTOS","REYES","CRUZ","BAUTISTA","OCAMPO","GARCIA","MENDOZA","TORRES","TOMAS","ANDRADA","CASTILLO","FLORES","VILLANUEVA","RAMOS","CASTRO","RIVERA","AQUINO","NAVARRO","SALAZAR","MERCADO","DEL ROSARIO","DELA CRUZ","DE LEON","SORIANO","PASCUAL","MANALO","LOPEZ","GONZALES","HERNANDEZ","PEREZ","FERNANDEZ","ROMERO","SANCHEZ","VALDEZ","JIMENEZ","AGUILAR","DOMINGO","ESTRADA","LIM","TAN","GO","UY","CHUA","YAP","SY","ONG","ABELLA","BUENAVENTURA","CABRERA","DIZON","ENRIQUEZ","FRANCISCO","GUEVARA","IGNACIO","LACSON","MACARAIG","NATIVIDAD","PADILLA","QUIAMBAO","ROXAS"]')),
  first (i, name) AS (SELECT key, value FROM json_each('["JOSE","JUAN","ANTONIO","PEDRO","MANUEL","RICARDO","EDUARDO","ROBERTO","FERNANDO","RAMON","MARIO","ERNESTO","ROGELIO","DANILO","ARNEL","JOMAR","MARK ANTHONY","JOHN PAUL","CHRISTIAN","KEVIN","MARIA","ANA","ROSARIO","TERESITA","LOURDES","CORAZON","ELENA","JOSEFINA","CARMEN","GLORIA","MILAGROS","REMEDIOS","LETICIA","NORMA","ROSALIE","MARILOU","JENNIFER","MARY GRACE","KRISTINE","ANGELICA"]'))
INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, Address, CardNumber, DateRegistered)
SELECT printf('%07d', 2000000 + p.n),
       l.name, f.name, m.name,
       date('now', 'localtime', '-' || (1 + (p.n * 7) % 88) || ' years', '-' || ((p.n * 97) % 365) || ' days'),
       CASE WHEN f.i < 20 THEN 'M' ELSE 'F' END,
       CASE p.n % 3 WHEN 0 THEN 'Single' ELSE 'Married' END,
       (1 + (p.n * 13) % 240) || ' Rizal Ave., Elmbriar City',
       CASE WHEN p.n % 2 = 1 THEN 'C-' || printf('%07d', 2000000 + p.n) END,
       date('now', 'localtime', '-' || (30 + (p.n * 7919) % 2500) || ' days')
FROM p
JOIN lastname AS l ON l.i = (p.n * 7) % 60
JOIN first AS f ON f.i = (p.n * 11) % 40
JOIN lastname AS m ON m.i = (p.n * 17 + 3) % 60
ORDER BY p.n;

-- Housekeeping records of the new rooms: the last vacating of each, one in forty vacant rooms
-- waiting for the crew, the closed rooms, the defective and on-hold periods.
INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, ForCleaning, Closed, Remarks, Updateby, DateUpdated)
SELECT x.RoomID, x.IDNum, 'D',
       CASE WHEN x.Waiting THEN strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (1 + x.n % 30) || ' hours') ELSE x.DcrDate END,
       CASE WHEN x.Waiting THEN 0 ELSE 1 END, 0,
       CASE WHEN x.Waiting THEN NULL ELSE 'Cleaned after discharge' END,
       CASE WHEN x.Waiting THEN NULL ELSE 'HK002' END,
       datetime(x.DcrDate, '+3 hours')
FROM (SELECT g.n, g.RoomID, a.IDNum, a.DcrDate,
             g.Status = 'A' AND g.n % 40 = 7
               AND NOT EXISTS (SELECT 1 FROM gen_bed AS b WHERE b.RoomID = g.RoomID) AS Waiting,
             row_number() OVER (PARTITION BY g.RoomID ORDER BY a.DcrDate DESC) AS r
      FROM gen_room AS g
      JOIN gen_adm AS a ON a.RoomID = g.RoomID AND a.DcrDate IS NOT NULL) AS x
WHERE x.r = 1
ORDER BY x.n;

INSERT INTO Housekeeping.tbHousekeeping (RoomID, ForCleaning, Closed, DateClosed, ClosedBy, Housekeeper, Remarks, Updateby, DateUpdated)
SELECT g.RoomID, 1, 1, strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (g.n % 48) || ' hours'), 'HK001', '',
       'Closed for cleaning', 'HK001', strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (g.n % 48) || ' hours')
FROM gen_room AS g
WHERE g.Status = 'C'
ON CONFLICT (RoomID) DO UPDATE SET ForCleaning = 1, Closed = 1, DateClosed = excluded.DateClosed, ClosedBy = excluded.ClosedBy,
    Housekeeper = excluded.Housekeeper, Remarks = excluded.Remarks, Updateby = excluded.Updateby, DateUpdated = excluded.DateUpdated;

INSERT INTO Housekeeping.tbHouseDefectiveRoom (RoomID, Kind, IsOpen, HoldDateStart, HoldDateEnd, Remarks, UpdatedBy, DateUpdated)
SELECT g.RoomID, g.Status, 1,
       date('now', 'localtime', CASE g.Status WHEN 'H' THEN '+' || (g.n % 7) ELSE '-' || (g.n % 9) END || ' days'),
       date('now', 'localtime', CASE g.Status WHEN 'H' THEN '+' || (g.n % 7) ELSE '+' || (g.n % 11 - 3) END || ' days'),
       CASE g.Status WHEN 'H' THEN 'Reserved' ELSE 'Under repair' END, 'HK004',
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (1 + g.n % 9) || ' days')
FROM gen_room AS g
WHERE g.Status IN ('D', 'H')
ORDER BY g.n;

-- A cleaning after every discharge, in order of time.
INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, IDNum, Housekeeper, Shift, DateCleaned, UpdatedBy, Remarks, Checked, CheckedBy, DateChecked)
SELECT RoomID, IDNum, CAST(1 + a % 10 AS TEXT),
       CASE a % 3 WHEN 0 THEN 'Morning Shift' WHEN 1 THEN 'Afternoon Shift' ELSE 'Night Shift' END,
       datetime(DcrDate, '+3 hours'), CASE a % 2 WHEN 0 THEN 'HK002' ELSE 'HK006' END, 'Cleaned after discharge',
       1, 'HK004', datetime(DcrDate, '+4 hours')
FROM gen_adm
WHERE DcrDate IS NOT NULL
  AND RoomID NOT IN (SELECT RoomID FROM Housekeeping.tbHousekeeping WHERE ForCleaning = 0)
ORDER BY DcrDate;

-- The log: status changes of the new rooms over three years, one for every two admissions.
WITH RECURSIVE seq (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < CAST(@Admissions AS INTEGER) / 2)
INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, UserID, Remarks, ModuleName, Version)
SELECT strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime',
                '-' || (1 + (CAST(@Admissions AS INTEGER) / 2 - seq.i) * 1095 / (CAST(@Admissions AS INTEGER) / 2)) || ' days', '+' || ((seq.i * 37) % 1440) || ' minutes'),
       g.RoomID,
       CASE seq.i % 3 WHEN 0 THEN 'HK001' WHEN 1 THEN 'HK002' ELSE 'HK004' END,
       'Updated Status for Room : ' || g.RoomID || ' : from '
           || CASE (seq.i / CAST(@Rooms AS INTEGER)) % 6 WHEN 0 THEN 'A to D' WHEN 1 THEN 'D to A' WHEN 2 THEN 'A to H'
                                       WHEN 3 THEN 'H to A' WHEN 4 THEN 'A to I' ELSE 'I to A' END,
       'Housekeeping', '1.0.0'
FROM seq
JOIN gen_room AS g ON g.n = 1 + (seq.i * 13) % CAST(@Rooms AS INTEGER)
ORDER BY 1;

-- Discharge notices: standing or cleared for some admitted patients, billed for the
-- discharges of the last two months.
INSERT INTO Station.tbNurseDischargeNotice (IDNum, StationID, NoticeDate, OrderedDate, DischargeNurse, Remarks, RecordStatus, BilledDate, ClearDate, ClearedBy, ClearRemarks)
SELECT a.IDNum, a.StationID,
       CASE WHEN a.DcrDate IS NULL THEN strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (1 + a.a % 20) || ' hours')
            ELSE datetime(a.DcrDate, '-6 hours') END,
       CASE WHEN a.DcrDate IS NULL THEN strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (3 + a.a % 20) || ' hours')
            ELSE datetime(a.DcrDate, '-8 hours') END,
       'LUMBAO, GRACE ANN T.', 'May go home', 'A',
       CASE WHEN a.DcrDate IS NOT NULL THEN datetime(a.DcrDate, '-2 hours') END,
       CASE WHEN a.DcrDate IS NOT NULL OR a.a % 2 = 0 THEN coalesce(datetime(a.DcrDate, '-4 hours'),
            strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (a.a % 20) || ' hours', '-30 minutes')) END,
       CASE WHEN a.DcrDate IS NOT NULL OR a.a % 2 = 0 THEN 'HK002' END,
       CASE WHEN a.DcrDate IS NOT NULL OR a.a % 2 = 0 THEN 'Linen complete' END
FROM gen_adm AS a
WHERE (a.DcrDate IS NULL AND a.a % 9 = 4)
   OR (a.DcrDate >= date('now', 'localtime', '-60 days') AND a.a % 3 = 0)
ORDER BY a.a;

-- Nurses' requests: one pending request for one admitted patient in twenty-five.
INSERT INTO Station.tbNurseLogbook (IDNum, StationID, DepartmentID, RequestDate, ItemID, Quantity, Remarks, RequestedBy, IsUrgent, RequestStatus)
SELECT a.IDNum, a.StationID, 'HK',
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (5 + a.a % 300) || ' minutes'),
       CASE a.a % 5 WHEN 0 THEN 'BS01' WHEN 1 THEN 'TW01' WHEN 2 THEN 'PC01' WHEN 3 THEN 'BL01' ELSE 'UP01' END,
       1 + a.a % 3, '', 'ROXAS, EVANGELINE P.', CASE WHEN a.a % 7 = 0 THEN 1 ELSE 0 END, 'P'
FROM gen_adm AS a
WHERE a.DcrDate IS NULL AND a.a % 25 = 3
ORDER BY a.a;

-- Charges: a slip for every third admission, numbered on from the section's counter in order
-- of time, each line posted to the bill; the counter moves past them.
CREATE TEMP TABLE gen_base (ChargeID INTEGER, DailyBillID INTEGER, Slip INTEGER);
INSERT INTO gen_base (ChargeID, DailyBillID, Slip)
SELECT (SELECT ifnull(max(ChargeID), 0) FROM Housekeeping.tbHouseCharges),
       (SELECT ifnull(max(DailyBillID), 0) FROM Billing.tbBillDailyBill),
       (SELECT ifnull(max(ChargeSlip), 1) FROM Housekeeping.tbHouseChargeSlip);

WITH RECURSIVE
  line (l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM line WHERE l < 3),
  item AS (SELECT row_number() OVER (ORDER BY ItemID) - 1 AS i, * FROM Housekeeping.tbHouseItems WHERE Status = 'A' AND ItemType IN ('L', 'S')),
  slip AS (
    SELECT row_number() OVER (ORDER BY x.TransDate, x.IDNum) - 1 + (SELECT Slip FROM gen_base) AS sn, x.*
    FROM (SELECT a.a, a.IDNum, a.HospNum, a.RoomID,
                 min(datetime(a.AdmDate, '+20 hours'), strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-5 minutes')) AS TransDate
          FROM gen_adm AS a WHERE a.a % 3 = 0) AS x)
INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID, ChargeType)
SELECT 'C' || printf('%05d', s.sn) || 'Z', s.IDNum, s.HospNum, s.RoomID, i.ItemID, 1 + (s.a + line.l) % 3,
       (1 + (s.a + line.l) % 3) * CASE c.RoomClassID WHEN 'A' THEN i.RateA WHEN 'B' THEN i.RateB WHEN 'C' THEN i.RateC
                                                     WHEN 'D' THEN i.RateD WHEN 'E' THEN i.RateE ELSE i.RateF END,
       s.TransDate, CASE s.a % 3 WHEN 0 THEN 'HK001' WHEN 1 THEN 'HK002' ELSE 'HK003' END, 'C'
FROM slip AS s
JOIN line ON line.l <= 1 + (s.a / 3) % 3
JOIN gen_room AS r ON r.RoomID = s.RoomID
JOIN Build_File.tbCoAccomodation AS c ON c.AccomodationID = r.AccomodationID
JOIN item AS i ON i.i = (s.a * 7 + line.l * 5) % (SELECT count(*) FROM item)
ORDER BY s.sn, line.l;

INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID, Quantity, Amount, UserID)
SELECT c.IDNum, c.HospNum, c.TransDate, 'HK', c.ItemID, i.Description, c.CSNumber, c.RoomID, c.Quantity, c.Amount, c.UserID
FROM Housekeeping.tbHouseCharges AS c
JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = c.ItemID
WHERE c.ChargeID > (SELECT ChargeID FROM gen_base)
ORDER BY c.ChargeID;

-- Bill lines were added in charge order, so each one's number follows from the charge's.
UPDATE Housekeeping.tbHouseCharges
SET DailyBillID = ChargeID - (SELECT ChargeID FROM gen_base) + (SELECT DailyBillID FROM gen_base)
WHERE ChargeID > (SELECT ChargeID FROM gen_base);

UPDATE Housekeeping.tbHouseChargeSlip
SET ChargeSlip = (SELECT Slip FROM gen_base) + (SELECT count(*) FROM gen_adm WHERE a % 3 = 0);

-- Room and board of the admitted patients, for each day so far.
WITH RECURSIVE
  day (a, Day) AS (
    SELECT a, date(AdmDate) FROM gen_adm WHERE DcrDate IS NULL
    UNION ALL
    SELECT a, date(Day, '+1 day') FROM day WHERE date(Day, '+1 day') < date('now', 'localtime'))
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID, Quantity, Amount, UserID)
SELECT g.IDNum, g.HospNum, d.Day || ' 23:59:00', 'RB', c.AccomodationID, c.Accomodation, 'RB-' || d.Day, g.RoomID, 1, c.RoomRate, 'BL001'
FROM day AS d
JOIN gen_adm AS g ON g.a = d.a
JOIN gen_room AS r ON r.RoomID = g.RoomID
JOIN Build_File.tbCoAccomodation AS c ON c.AccomodationID = r.AccomodationID
WHERE d.Day < date('now', 'localtime')
ORDER BY d.Day, g.a;

DROP TABLE temp.gen_base;
DROP TABLE temp.gen_adm;
DROP TABLE temp.gen_bed;
DROP TABLE temp.gen_room;
