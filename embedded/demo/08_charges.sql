-- Charges and bills: linen charge slips of the last two years up to today (numbered in order,
-- C00001Z up), a few revoked lines and a cancellation, the extra beds, the slips of the served
-- nurses' requests, and the patients' daily bills (room and board, pharmacy, laboratory and
-- the linen lines).

WITH RECURSIVE
  adm AS (SELECT IDNum, HospNum, AdmDate, DcrDate, RoomID, CAST(IDNum AS INTEGER) - 500000 AS k FROM PATIENT_DATA.tbPatient),
  src (IDNum, TransDate, Lines, Seed, FixedItem, FixedQty) AS (
    -- admitted patients: most get a slip on their first day, some a second one later
    SELECT IDNum, min(datetime(AdmDate, '+' || ((k * 7) % 20 + 2) || ' hours'),
                      strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (k % 50 + 5) || ' minutes')),
           1 + k % 3, k, NULL, NULL
    FROM adm WHERE DcrDate IS NULL AND k % 4 = 1
    UNION ALL
    SELECT IDNum, datetime(AdmDate, '+30 hours'), 2, k + 7, NULL, NULL
    FROM adm WHERE DcrDate IS NULL AND k % 10 = 3
      AND datetime(AdmDate, '+30 hours') < strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
    UNION ALL
    -- patients discharged lately and earlier
    SELECT IDNum, datetime(AdmDate, '+20 hours'), 1 + k % 2, k + 1000000, NULL, NULL
    FROM adm WHERE DcrDate IS NOT NULL AND (IDNum >= '0499900' AND k % 2 = 1 OR IDNum < '0499900' AND k % 4 = 0)
    UNION ALL
    -- the served nurses' requests
    SELECT n.IDNum, n.ProcessedDate, 1, n.RequestNum, n.ItemID, n.Quantity
    FROM Station.tbNurseLogbook AS n WHERE n.RequestStatus = 'S'
    UNION ALL
    -- extra beds
    SELECT IDNum, datetime(AdmDate, '+3 hours'), 1, k, 'EB01', 1
    FROM adm WHERE IDNum IN ('0500109', '0500110', '0500112')),
  slip AS (SELECT row_number() OVER (ORDER BY TransDate, IDNum) AS rn, * FROM src),
  line (l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM line WHERE l < 3),
  item AS (SELECT row_number() OVER (ORDER BY ItemID) - 1 AS i, * FROM Housekeeping.tbHouseItems WHERE Status = 'A' AND ItemType IN ('L', 'S'))
INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID, ChargeType)
SELECT 'C' || printf('%05d', s.rn) || 'Z', s.IDNum, a.HospNum, a.RoomID, i.ItemID, q.Quantity,
       q.Quantity * CASE c.RoomClassID WHEN 'A' THEN i.RateA WHEN 'B' THEN i.RateB WHEN 'C' THEN i.RateC
                                       WHEN 'D' THEN i.RateD WHEN 'E' THEN i.RateE WHEN 'F' THEN i.RateF ELSE 0 END,
       s.TransDate,
       CASE s.Seed % 3 WHEN 0 THEN 'HK001' WHEN 1 THEN 'HK002' ELSE 'HK003' END,
       'C'
FROM slip AS s
JOIN line ON line.l <= s.Lines
JOIN adm AS a ON a.IDNum = s.IDNum
JOIN Build_File.tbCoRoom AS r ON r.RoomID = a.RoomID
JOIN Build_File.tbCoAccomodation AS c ON c.AccomodationID = r.AccomodationID
JOIN (SELECT ItemID, RateA, RateB, RateC, RateD, RateE, RateF FROM Housekeeping.tbHouseItems) AS i
  ON i.ItemID = ifnull(s.FixedItem, (SELECT ItemID FROM item WHERE item.i = (s.Seed * 7 + line.l * 5) % (SELECT count(*) FROM item)))
JOIN (SELECT 1 AS Quantity UNION ALL SELECT 2 UNION ALL SELECT 3) AS q
  ON q.Quantity = ifnull(s.FixedQty, 1 + (s.Seed + line.l) % 3)
ORDER BY s.rn, line.l;

-- Revoked lines: the first line of every eleventh slip, two hours later; one cancellation.
INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID, ChargeType, RefChargeID)
SELECT c.CSNumber, c.IDNum, c.HospNum, c.RoomID, c.ItemID, -c.Quantity, -c.Amount,
       min(datetime(c.TransDate, '+2 hours'), strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
       'HK001', CASE WHEN CAST(substr(c.CSNumber, 2, 5) AS INTEGER) % 11 = 0 THEN 'R' ELSE 'X' END, c.ChargeID
FROM Housekeeping.tbHouseCharges AS c
WHERE c.ChargeType = 'C'
  AND c.ItemID <> 'EB01'
  AND (CAST(substr(c.CSNumber, 2, 5) AS INTEGER) % 11 = 0
       AND c.ChargeID = (SELECT min(x.ChargeID) FROM Housekeeping.tbHouseCharges AS x WHERE x.CSNumber = c.CSNumber)
       OR CAST(substr(c.CSNumber, 2, 5) AS INTEGER) = 23
       AND c.ChargeID = (SELECT max(x.ChargeID) FROM Housekeeping.tbHouseCharges AS x WHERE x.CSNumber = c.CSNumber))
ORDER BY c.ChargeID;

-- The section's counter stands at the next slip.
INSERT INTO Housekeeping.tbHouseChargeSlip (ID, ChargeSlip)
SELECT 1, ifnull(max(CAST(substr(CSNumber, 2, length(CSNumber) - 2) AS INTEGER)), 0) + 1 FROM Housekeeping.tbHouseCharges;

UPDATE Station.tbNurseLogbook
SET ChargeSlip = (SELECT c.CSNumber FROM Housekeeping.tbHouseCharges AS c
                  WHERE c.IDNum = tbNurseLogbook.IDNum AND c.ItemID = tbNurseLogbook.ItemID AND c.TransDate = tbNurseLogbook.ProcessedDate)
WHERE RequestStatus = 'S';

-- Extra beds are charged daily until the patient is cleared for discharge.
INSERT INTO Housekeeping.tbHouseExtraBed (IDNum, CSNumber, RoomID, DateStarted, DailyRate, IsCharging)
SELECT c.IDNum, c.CSNumber, c.RoomID, c.TransDate, c.Amount / c.Quantity, 1
FROM Housekeeping.tbHouseCharges AS c
WHERE c.ItemID = 'EB01' AND c.ChargeType = 'C'
ORDER BY c.ChargeID;

-- Every linen line is posted to the patient's bill under its slip number.
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID, Quantity, Amount, UserID)
SELECT c.IDNum, c.HospNum, c.TransDate, 'HK', c.ItemID, i.Description, c.CSNumber, c.RoomID, c.Quantity, c.Amount, c.UserID
FROM Housekeeping.tbHouseCharges AS c
JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = c.ItemID
ORDER BY c.ChargeID;

UPDATE Housekeeping.tbHouseCharges
SET DailyBillID = (SELECT b.DailyBillID FROM Billing.tbBillDailyBill AS b
                   WHERE b.RefNum = tbHouseCharges.CSNumber AND b.ItemID = tbHouseCharges.ItemID
                     AND b.IDNum = tbHouseCharges.IDNum AND b.Amount = tbHouseCharges.Amount AND b.RevenueID = 'HK');

-- Room and board for every day an admitted patient has spent so far, the extra beds' later
-- days, and some medicines and tests.
WITH RECURSIVE
  day (IDNum, Day) AS (
    SELECT IDNum, date(AdmDate) FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL
    UNION ALL
    SELECT IDNum, date(Day, '+1 day') FROM day WHERE date(Day, '+1 day') < date('now', 'localtime'))
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID, Quantity, Amount, UserID)
SELECT p.IDNum, p.HospNum, d.Day || ' 23:59:00', 'RB', a.AccomodationID, a.Accomodation, 'RB-' || d.Day, p.RoomID, 1, a.RoomRate, 'BL001'
FROM day AS d
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = d.IDNum
JOIN Build_File.tbCoRoom AS r ON r.RoomID = p.RoomID
JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
WHERE d.Day < date('now', 'localtime')
ORDER BY d.Day, p.IDNum;

WITH RECURSIVE
  day (ExtraBedID, Day) AS (
    SELECT ExtraBedID, date(DateStarted, '+1 day') FROM Housekeeping.tbHouseExtraBed
    UNION ALL
    SELECT ExtraBedID, date(Day, '+1 day') FROM day WHERE date(Day, '+1 day') < date('now', 'localtime'))
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID, Quantity, Amount, UserID)
SELECT e.IDNum, p.HospNum, d.Day || ' 23:59:00', 'HK', 'EB01', 'EXTRA BED (PER DAY)', e.CSNumber, e.RoomID, 1, e.DailyRate, 'BL001'
FROM day AS d
JOIN Housekeeping.tbHouseExtraBed AS e ON e.ExtraBedID = d.ExtraBedID
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = e.IDNum
WHERE d.Day < date('now', 'localtime')
ORDER BY d.Day, e.IDNum;

INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID, Quantity, Amount, UserID)
SELECT p.IDNum, p.HospNum, datetime(p.AdmDate, '+2 hours'), x.RevenueID, x.ItemID, x.Description,
       x.RevenueID || '-' || p.IDNum, p.RoomID, x.Quantity, x.Quantity * x.Price, 'BL001'
FROM PATIENT_DATA.tbPatient AS p
JOIN (SELECT 'PH' AS RevenueID, 'MD0101' AS ItemID, 'PARACETAMOL 500MG TAB' AS Description, 6 AS Quantity, 3.5 AS Price, 3 AS Every
      UNION ALL SELECT 'PH', 'MD0240', 'CEFUROXIME 750MG VIAL', 3, 285.0, 4
      UNION ALL SELECT 'LB', 'LB0001', 'COMPLETE BLOOD COUNT', 1, 350.0, 2
      UNION ALL SELECT 'XR', 'XR0010', 'CHEST X-RAY PA', 1, 650.0, 5) AS x
  ON (CAST(p.IDNum AS INTEGER) % x.Every) = 0
WHERE p.DcrDate IS NULL
ORDER BY p.IDNum, x.ItemID;

DROP TABLE temp.demo_vacated;
