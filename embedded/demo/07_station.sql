-- What the nursing stations recorded: discharge notices and requests to the housekeeping
-- section.

-- Discharge notices of admitted patients, in every state: standing and not cleared, cleared
-- by housekeeping, cleared and billed, and revoked by the station ('R'). Admission 0500110,
-- whose patient has an extra bed, has a standing notice.
INSERT INTO Station.tbNurseDischargeNotice (IDNum, StationID, NoticeDate, OrderedDate, DischargeNurse, Remarks, RecordStatus, BilledDate, ClearDate, ClearedBy, ClearRemarks)
SELECT p.IDNum, r.StationID,
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || n.HoursAgo || ' hours'),
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (n.HoursAgo + 2) || ' hours'),
       CASE n.k % 3 WHEN 0 THEN 'ROXAS, EVANGELINE P.' WHEN 1 THEN 'LUMBAO, GRACE ANN T.' ELSE 'PADILLA, KRISTINE Y.' END,
       CASE n.k % 4 WHEN 0 THEN 'May go home' WHEN 1 THEN 'For discharge after final dose of antibiotics'
                    WHEN 2 THEN 'May go home, follow-up after one week' ELSE 'Discharge upon clearance' END,
       CASE n.State WHEN 3 THEN 'R' ELSE 'A' END,
       CASE WHEN n.State = 2 THEN strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (n.HoursAgo - 2) || ' hours') END,
       CASE WHEN n.State IN (1, 2) THEN strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (n.HoursAgo - 1) || ' hours') END,
       CASE WHEN n.State IN (1, 2) THEN CASE n.k % 2 WHEN 0 THEN 'HK002' ELSE 'HK001' END END,
       CASE WHEN n.State IN (1, 2) THEN CASE n.k % 3 WHEN 0 THEN 'Linen complete' WHEN 1 THEN 'All linen accounted for' ELSE '1 towel returned late' END END
FROM (SELECT k, CASE WHEN k = 110 THEN 0 ELSE (k / 9) % 4 END AS State, 3 + (k * 7) % 20 AS HoursAgo
      FROM (SELECT CAST(IDNum AS INTEGER) - 500000 AS k FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL)
      WHERE k % 9 = 4 OR k = 110) AS n
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = printf('%07d', 500000 + n.k)
JOIN Build_File.tbCoRoom AS r ON r.RoomID = p.RoomID;

-- Patients discharged lately and earlier had their notices cleared and billed.
INSERT INTO Station.tbNurseDischargeNotice (IDNum, StationID, NoticeDate, OrderedDate, DischargeNurse, Remarks, RecordStatus, BilledDate, ClearDate, ClearedBy, ClearRemarks)
SELECT p.IDNum, r.StationID,
       datetime(p.DcrDate, '-6 hours'), datetime(p.DcrDate, '-8 hours'),
       CASE CAST(p.IDNum AS INTEGER) % 3 WHEN 0 THEN 'ROXAS, EVANGELINE P.' WHEN 1 THEN 'LUMBAO, GRACE ANN T.' ELSE 'PADILLA, KRISTINE Y.' END,
       'May go home', 'A', p.BillingDate, datetime(p.DcrDate, '-4 hours'),
       CASE CAST(p.IDNum AS INTEGER) % 2 WHEN 0 THEN 'HK002' ELSE 'HK006' END, 'Linen complete'
FROM PATIENT_DATA.tbPatient AS p
JOIN Build_File.tbCoRoom AS r ON r.RoomID = p.RoomID
WHERE p.DcrDate IS NOT NULL
  AND (p.IDNum >= '0499900' OR CAST(p.IDNum AS INTEGER) % 3 = 0);

-- A billed notice means the admission's bill was made.
UPDATE PATIENT_DATA.tbPatient
SET BillingDate = (SELECT n.BilledDate FROM Station.tbNurseDischargeNotice AS n WHERE n.IDNum = tbPatient.IDNum)
WHERE DcrDate IS NULL
  AND IDNum IN (SELECT IDNum FROM Station.tbNurseDischargeNotice WHERE BilledDate IS NOT NULL);

-- Requests of the nurses to the housekeeping section: pending ones (two urgent), served ones
-- (their slips are made in 08_charges.sql), a revoked one, and one left over by a patient who
-- has gone home (no longer listed).
WITH q (RequestNum, IDNum, ItemID, Quantity, Remarks, IsUrgent, Status, MinutesAgo) AS (
    VALUES (1,  '0500001', 'BS01',  2, 'Soiled, please replace at once', 1, 'P',  25),
             (2,  '0500001', 'TW01',  1, '',                               0, 'P',  24),
             (3,  '0500005', 'PC01',  2, '',                               0, 'P',  95),
             (4,  '0500012', 'BL01',  1, 'Patient feels cold',             1, 'P',  12),
             (5,  '0500020', 'DI01', 10, '',                               0, 'P', 180),
             (6,  '0500033', 'UP01',  5, '',                               0, 'P',  60),
             (7,  '0500047', 'HG01',  1, 'For operation tomorrow',         0, 'P',  40),
             (8,  '0500058', 'TW02',  2, '',                               0, 'S', 300),
             (9,  '0500064', 'BS02',  1, '',                               0, 'S', 240),
             (10, '0500077', 'PL01',  1, '',                               0, 'R', 200),
             (11, '0499901', 'SP01',  1, '',                               0, 'P', 900),
             (12, '0500090', 'BL02',  1, '',                               0, 'P',  75))
INSERT INTO Station.tbNurseLogbook (RequestNum, IDNum, StationID, DepartmentID, RequestDate, ItemID, Quantity, Remarks, RequestedBy, IsUrgent, RequestStatus, ProcessedBy, ProcessedDate, RevokedBy, RevokedDate)
SELECT q.RequestNum, p.IDNum, r.StationID, 'HK',
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || q.MinutesAgo || ' minutes'),
       q.ItemID, q.Quantity, q.Remarks,
       CASE q.RequestNum % 3 WHEN 0 THEN 'ROXAS, EVANGELINE P.' WHEN 1 THEN 'LUMBAO, GRACE ANN T.' ELSE 'PADILLA, KRISTINE Y.' END,
       q.IsUrgent, q.Status,
       CASE q.Status WHEN 'S' THEN 'HK002' END,
       CASE q.Status WHEN 'S' THEN strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (q.MinutesAgo - 30) || ' minutes') END,
       CASE q.Status WHEN 'R' THEN 'HK002' END,
       CASE q.Status WHEN 'R' THEN strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (q.MinutesAgo - 20) || ' minutes') END
FROM q
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = q.IDNum
JOIN Build_File.tbCoRoom AS r ON r.RoomID = p.RoomID;
