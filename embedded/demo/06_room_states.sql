-- The housekeeping records behind the rooms' states, and their history:
-- * tbHousekeeping: rooms waiting for the cleaning crew (ForCleaning 0), rooms closed for
--   cleaning (Closed 1), and the last vacating of every other room that ever had a patient;
-- * tbHouseDefectiveRoom: out-of-order and on-hold periods, standing and past (two of them are
--   over and wait to be activated again);
-- * tbHouseRoomCleaned: the cleanings, eight of them today, with the checklists of the rooms
--   checked afterwards;
-- * tbHouseKeepingLog: the recorded changes of the rooms.

-- A transferred patient was admitted well before the transfer.
UPDATE PATIENT_DATA.tbPatient
SET AdmDate = strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime',
                       '-' || ((SELECT v.HoursAgo FROM demo_vacated AS v WHERE v.NewRoomID = tbPatient.RoomID) + 50) || ' hours')
WHERE DcrDate IS NULL
  AND IDNum = (SELECT min(p.IDNum) FROM PATIENT_DATA.tbPatient AS p WHERE p.RoomID = tbPatient.RoomID AND p.DcrDate IS NULL)
  AND RoomID IN (SELECT NewRoomID FROM demo_vacated WHERE PatientStatus = 'T');

-- Rooms vacated lately: waiting for the crew, or cleaned today.
INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, NewRoomID, ForCleaning, Closed, Remarks, Updateby, DateUpdated)
SELECT v.RoomID,
       CASE v.PatientStatus
           WHEN 'T' THEN (SELECT min(p.IDNum) FROM PATIENT_DATA.tbPatient AS p WHERE p.RoomID = v.NewRoomID AND p.DcrDate IS NULL)
           ELSE (SELECT p.IDNum FROM PATIENT_DATA.tbPatient AS p WHERE p.RoomID = v.RoomID AND p.DcrDate IS NOT NULL ORDER BY p.DcrDate DESC LIMIT 1)
       END,
       v.PatientStatus,
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || v.HoursAgo || ' hours'),
       v.NewRoomID,
       CASE WHEN v.CleanedHoursAgo IS NULL THEN 0 ELSE 1 END,
       0,
       CASE WHEN v.CleanedHoursAgo IS NULL THEN NULL ELSE 'Cleaned after discharge' END,
       CASE WHEN v.CleanedHoursAgo IS NULL THEN NULL ELSE 'HK002' END,
       CASE WHEN v.CleanedAt IS NULL THEN strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || v.HoursAgo || ' hours')
            ELSE v.CleanedAt END
FROM demo_vacated AS v;

-- Rooms closed for cleaning.
WITH c (RoomID, HoursAgo, ClosedBy, Housekeeper, Remarks) AS (
    VALUES ('312', 30, 'HK001', 'SANTIAGO, LOURDES MANALO', 'For terminal disinfection'),
           ('228',  6, 'HK002', 'BAUTISTA, ROGELIO SALAZAR', 'Repainting of walls'),
           ('415', 50, 'HK004', '', 'Closed for deep cleaning'),
           ('504',  2, 'HK001', 'DELA CRUZ, JUAN RIVERA', 'Isolation room, contagious case'))
INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, NewRoomID, ForCleaning, Closed, DateClosed, ClosedBy, Housekeeper, Remarks, Updateby, DateUpdated)
SELECT c.RoomID, NULL, NULL, NULL, NULL, 1, 1,
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || c.HoursAgo || ' hours'),
       c.ClosedBy, c.Housekeeper, c.Remarks, c.ClosedBy,
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || c.HoursAgo || ' hours')
FROM c;

-- Every other room keeps the record of its last vacating.
INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, NewRoomID, ForCleaning, Closed, Remarks, Updateby, DateUpdated)
SELECT p.RoomID, p.IDNum, 'D', p.DcrDate, NULL, 1, 0, 'Cleaned after discharge', 'HK002', datetime(p.DcrDate, '+3 hours')
FROM PATIENT_DATA.tbPatient AS p
WHERE p.DcrDate IS NOT NULL
  AND p.RoomID NOT IN (SELECT RoomID FROM Housekeeping.tbHousekeeping)
  AND p.DcrDate = (SELECT max(q.DcrDate) FROM PATIENT_DATA.tbPatient AS q WHERE q.RoomID = p.RoomID);

-- Out-of-order and on-hold periods: standing ones (IsOpen 1) for the 'D' and 'H' rooms, and
-- some that are over.
WITH d (RoomID, Kind, IsOpen, StartDays, EndDays, Remarks, UpdatedBy) AS (
    VALUES ('108', 'D', 1,  -1,   1, 'Cardiac monitor under repair',         'HK004'),
             ('206', 'D', 1,  -3,   4, 'Leaking ceiling above bed 3',          'HK001'),
             ('316', 'D', 1, -10,  -1, 'Air-conditioning unit replaced',       'HK004'),
             ('411', 'D', 1,  -2,  12, 'Bathroom renovation',                  'HK001'),
             ('232', 'H', 1,  -1,  -1, 'Reserved for incoming transfer',       'HK002'),
             ('334', 'H', 1,   5,   5, 'Reserved for scheduled admission',     'HK002'),
             ('405', 'H', 1,   2,   2, 'Held for VIP admission',               'HK001'),
             ('201', 'D', 0, -40, -33, 'Broken bed rail',                      'HK004'),
             ('307', 'H', 0, -15, -15, 'Reserved for transfer from ICU',       'HK002'),
             ('402', 'D', 0, -70, -60, 'Repainting',                           'HK001'))
INSERT INTO Housekeeping.tbHouseDefectiveRoom (RoomID, Kind, IsOpen, HoldDateStart, HoldDateEnd, Remarks, UpdatedBy, DateUpdated, ActivatedBy, DateActivated, DateEnded)
SELECT d.RoomID, d.Kind, d.IsOpen,
       date('now', 'localtime', d.StartDays || ' days'),
       date('now', 'localtime', d.EndDays || ' days'),
       d.Remarks, d.UpdatedBy,
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', min(d.StartDays, -1) || ' days', '-2 hours'),
       CASE WHEN d.IsOpen = 0 THEN 'HK004' END,
       CASE WHEN d.IsOpen = 0 THEN strftime('%Y-%m-%d 10:30:00', 'now', 'localtime', d.EndDays || ' days') END,
       CASE WHEN d.IsOpen = 0 THEN strftime('%Y-%m-%d 10:30:00', 'now', 'localtime', d.EndDays || ' days') END
FROM d;
-- An on-hold period gives its "until" date in both columns.
UPDATE Housekeeping.tbHouseDefectiveRoom SET HoldDateStart = HoldDateEnd WHERE Kind = 'H';

-- Cleanings: one after every earlier discharge (two to five hours later), then today's.
INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, IDNum, Housekeeper, Shift, DateCleaned, UpdatedBy, Remarks, Checked, CheckedBy, DateChecked)
SELECT RoomID, IDNum, Housekeeper,
       CASE WHEN CAST(strftime('%H', DateCleaned) AS INTEGER) BETWEEN 6 AND 13 THEN 'Morning Shift'
            WHEN CAST(strftime('%H', DateCleaned) AS INTEGER) BETWEEN 14 AND 21 THEN 'Afternoon Shift'
            ELSE 'Night Shift' END,
       DateCleaned, UpdatedBy, 'Cleaned after discharge', 1, 'HK004', datetime(DateCleaned, '+1 hours')
FROM (SELECT p.RoomID, p.IDNum,
             CAST(1 + CAST(p.IDNum AS INTEGER) % 10 AS TEXT) AS Housekeeper,
             datetime(p.DcrDate, '+' || (2 + CAST(p.IDNum AS INTEGER) % 4) || ' hours') AS DateCleaned,
             CASE CAST(p.IDNum AS INTEGER) % 2 WHEN 0 THEN 'HK002' ELSE 'HK006' END AS UpdatedBy
      FROM PATIENT_DATA.tbPatient AS p
      WHERE p.DcrDate IS NOT NULL
        AND p.RoomID NOT IN (SELECT RoomID FROM demo_vacated))
ORDER BY DateCleaned;

INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, IDNum, Housekeeper, Shift, DateCleaned, UpdatedBy, Remarks, Checked, CheckedBy, DateChecked)
SELECT v.RoomID, h.IDNum,
       CAST(1 + v.k % 10 AS TEXT),
       CASE v.k % 3 WHEN 0 THEN 'Morning Shift' WHEN 1 THEN 'Afternoon Shift' ELSE 'Night Shift' END,
       v.CleanedAt,
       'HK002',
       CASE v.k % 4 WHEN 0 THEN 'Linen changed, mattress turned' WHEN 1 THEN 'Cleaned after discharge'
                    WHEN 2 THEN 'Disinfected' ELSE 'Cleaned, curtains replaced' END,
       CASE WHEN v.k % 3 = 0 THEN 0 ELSE 1 END,
       CASE WHEN v.k % 3 = 0 THEN NULL ELSE 'HK004' END,
       CASE WHEN v.k % 3 = 0 THEN NULL
            ELSE min(datetime(v.CleanedAt, '+30 minutes'), strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')) END
FROM (SELECT row_number() OVER (ORDER BY CleanedHoursAgo DESC) AS k, * FROM demo_vacated WHERE CleanedHoursAgo IS NOT NULL) AS v
JOIN Housekeeping.tbHousekeeping AS h ON h.RoomID = v.RoomID
ORDER BY v.CleanedHoursAgo DESC;

-- The checklists of the rooms checked after today's cleaning.
INSERT INTO Housekeeping.tbHouseRoomChkList (RoomID, ItemID, Description, IsOK, IsNotOK, Remarks, UpdatedBy, DateUpdated)
SELECT c.RoomID, i.ItemID, i.Description,
       CASE WHEN (c.CleanID + i.ItemID) % 9 = 0 THEN 0 ELSE 1 END,
       CASE WHEN (c.CleanID + i.ItemID) % 9 = 0 THEN 1 ELSE 0 END,
       CASE WHEN (c.CleanID + i.ItemID) % 9 = 0 THEN 'For follow-up' ELSE '' END,
       c.CheckedBy, c.DateChecked
FROM Housekeeping.tbHouseRoomCleaned AS c
JOIN Housekeeping.tbHouse_BuildCheckList AS i ON i.Status = 'A'
WHERE c.Checked = 1
  AND c.DateCleaned >= date('now', 'localtime')
  AND c.CleanID = (SELECT max(x.CleanID) FROM Housekeeping.tbHouseRoomCleaned AS x WHERE x.RoomID = c.RoomID);

-- The log: every status change of the rooms, then the admission module's transfers.
INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, UserID, Remarks, ModuleName, Version)
SELECT d.DateUpdated, d.RoomID, d.UpdatedBy,
       'Updated Status for Room : ' || d.RoomID || ' : from A to ' || d.Kind, 'Housekeeping', '1.0.0'
FROM Housekeeping.tbHouseDefectiveRoom AS d
UNION ALL
SELECT d.DateActivated, d.RoomID, d.ActivatedBy,
       'Updated Status for Room : ' || d.RoomID || ' : from ' || d.Kind || ' to A', 'Housekeeping', '1.0.0'
FROM Housekeeping.tbHouseDefectiveRoom AS d
WHERE d.IsOpen = 0
UNION ALL
SELECT h.DateClosed, h.RoomID, h.ClosedBy,
       'Updated Status for Room: ' || h.RoomID || ' : from A to C', 'Housekeeping', '1.0.0'
FROM Housekeeping.tbHousekeeping AS h
WHERE h.Closed = 1
UNION ALL
SELECT strftime('%Y-%m-%d 09:15:00', 'now', 'localtime', CASE WHEN r.StationID = '90' THEN '-200 days' ELSE '-45 days' END),
       r.RoomID, 'HK001', 'Updated Status for Room : ' || r.RoomID || ' : from A to I', 'Housekeeping', '1.0.0'
FROM Build_File.tbCoRoom AS r
WHERE r.Status = 'I'
ORDER BY 1;

INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, HospNum, IDNum, UserID, Remarks, ModuleName, Version)
SELECT h.DcrDate, h.RoomID, p.HospNum, h.IDNum, 'AD001',
       'Transferred from Room ' || h.RoomID || ' to Room ' || h.NewRoomID, 'Admission', '1.0.0'
FROM Housekeeping.tbHousekeeping AS h
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = h.IDNum
WHERE h.PatientStatus = 'T';
