-- params: @RoomID
-- Every event of the room @RoomID, oldest first, with who did it: discharge notices and their
-- clearance, discharges and transfers (each lists the room for cleaning), cleanings and their
-- checklists, the state changes the housekeeping log records, and the admissions.
-- A turnaround stands on the event that ends it: 'Discharge to cleaned' on the first cleaning
-- after a patient left (before anyone else came or left), 'Cleaned to ready' on the checklist
-- or the later activation that made the room ready, 'Ready to admission' on the next arrival.
-- Events that do not pair up carry none. Confidential patients' names are masked.
WITH arg (Room) AS (
    SELECT trim(ifnull(@RoomID, ''))
),
patient (IDNum, RoomID, AdmDate, DcrDate, Disposition, Name) AS (
    SELECT p.IDNum, p.RoomID, p.AdmDate, p.DcrDate, ifnull(p.Disposition, ''),
           CASE WHEN c.Confidential = 1 THEN ReplaceCharsAsterisks(m.LastName) || ', ' || ReplaceCharsAsterisks(m.FirstName)
                WHEN m.HospNum IS NULL THEN ''
                ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, '')) END
    FROM arg
    JOIN PATIENT_DATA.tbPatient AS p ON p.RoomID = arg.Room
    LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
    LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = p.IDNum
),
transfer (IDNum, FromRoom, ToRoom, At) AS (
    SELECT h.IDNum, h.RoomID, h.NewRoomID, h.DcrDate
    FROM arg
    JOIN Housekeeping.tbHousekeeping AS h ON h.PatientStatus = 'T' AND h.DcrDate IS NOT NULL
                                         AND (h.RoomID = arg.Room OR h.NewRoomID = arg.Room)
),
departure (At, IDNum) AS (
    SELECT DcrDate, IDNum FROM patient WHERE DcrDate IS NOT NULL
    UNION ALL
    SELECT t.At, t.IDNum FROM transfer AS t, arg WHERE t.FromRoom = arg.Room
),
arrival (At, IDNum, Kind) AS (
    SELECT p.AdmDate, p.IDNum, 'A' FROM patient AS p
    WHERE NOT EXISTS (SELECT 1 FROM transfer AS t WHERE t.IDNum = p.IDNum AND t.ToRoom = p.RoomID)
    UNION ALL
    SELECT t.At, t.IDNum, 'I' FROM transfer AS t, arg WHERE t.ToRoom = arg.Room
),
cleaning AS (
    SELECT c.* FROM arg JOIN Housekeeping.tbHouseRoomCleaned AS c ON c.RoomID = arg.Room
),
statechange (LogID, At, UserID, FromCode, ToCode) AS (
    SELECT l.LogID, l.LogDate, ifnull(l.UserID, ''),
           trim(substr(l.Remarks, instr(l.Remarks, ' from ') + 6, instr(l.Remarks, ' to ') - instr(l.Remarks, ' from ') - 6)),
           trim(substr(l.Remarks, instr(l.Remarks, ' to ') + 4))
    FROM arg
    JOIN Housekeeping.tbHouseKeepingLog AS l ON l.RoomID = arg.Room
    WHERE l.Remarks LIKE 'Updated Status for Room%from % to %'
),
-- One cycle per departure: the room is cleaned, made ready and taken again, each before the
-- next patient leaves or comes.
cycle1 AS (
    SELECT d.At AS LeftAt,
           (SELECT min(e.At) FROM departure AS e WHERE e.At > d.At OR (e.At = d.At AND e.IDNum > d.IDNum)) AS NextLeftAt,
           (SELECT a.Kind || a.IDNum FROM arrival AS a WHERE a.At > d.At ORDER BY a.At, a.IDNum LIMIT 1) AS ArrivalKey,
           (SELECT min(a.At) FROM arrival AS a WHERE a.At > d.At) AS ArrivedAt
    FROM departure AS d
),
cycle2 AS (
    SELECT c1.*,
           CASE WHEN c1.NextLeftAt IS NULL THEN c1.ArrivedAt
                WHEN c1.ArrivedAt IS NULL OR c1.NextLeftAt < c1.ArrivedAt THEN c1.NextLeftAt
                ELSE c1.ArrivedAt END AS EndsAt,
           (SELECT c.CleanID FROM cleaning AS c WHERE c.DateCleaned >= c1.LeftAt ORDER BY c.DateCleaned, c.CleanID LIMIT 1) AS CleanID
    FROM cycle1 AS c1
),
cycle3 AS (
    SELECT c2.LeftAt, c2.EndsAt, c2.ArrivedAt, c2.ArrivalKey, c2.NextLeftAt, c.CleanID, c.DateCleaned AS CleanedAt,
           CASE WHEN c.Checked = 1 AND c.DateChecked >= c.DateCleaned THEN c.DateChecked END AS CheckedAt,
           (SELECT s.LogID FROM statechange AS s
            WHERE s.ToCode = 'A' AND s.At > c.DateCleaned AND (c2.EndsAt IS NULL OR s.At <= c2.EndsAt)
            ORDER BY s.At DESC, s.LogID DESC LIMIT 1) AS ActivationID
    FROM cycle2 AS c2
    JOIN cleaning AS c ON c.CleanID = c2.CleanID
    WHERE c2.EndsAt IS NULL OR c.DateCleaned < c2.EndsAt
),
cycle AS (
    SELECT c3.*,
           CASE WHEN c3.CheckedAt IS NULL THEN NULL
                WHEN a.At > c3.CheckedAt THEN 'L' || a.LogID ELSE 'K' || c3.CleanID END AS ReadyKey,
           CASE WHEN c3.CheckedAt IS NULL THEN NULL
                WHEN a.At > c3.CheckedAt THEN a.At ELSE c3.CheckedAt END AS ReadyAt
    FROM cycle3 AS c3
    LEFT JOIN statechange AS a ON a.LogID = c3.ActivationID
),
turnaround (EventKey, Label, Minutes) AS (
    SELECT 'C' || CleanID, 'Discharge to cleaned', CAST(round((julianday(CleanedAt) - julianday(LeftAt)) * 1440) AS INTEGER)
    FROM cycle
    UNION ALL
    SELECT ReadyKey, 'Cleaned to ready', CAST(round((julianday(ReadyAt) - julianday(CleanedAt)) * 1440) AS INTEGER)
    FROM cycle WHERE ReadyAt IS NOT NULL AND (EndsAt IS NULL OR ReadyAt <= EndsAt)
    UNION ALL
    SELECT ArrivalKey, 'Ready to admission', CAST(round((julianday(ArrivedAt) - julianday(ReadyAt)) * 1440) AS INTEGER)
    FROM cycle WHERE ReadyAt IS NOT NULL AND ArrivedAt >= ReadyAt AND (NextLeftAt IS NULL OR ArrivedAt <= NextLeftAt)
),
person (Code, Name) AS (
    SELECT EmployeeID, rtrim(LastName || ', ' || FirstName || ' ' || MiddleName) FROM Password.tbPasswordMain
),
event (At, Seq, EventKey, Event, ByCode, Details) AS (
    SELECT n.NoticeDate, 1, 'N' || n.IDNum, 'Discharge notice', ifnull(n.DischargeNurse, ''),
           'Adm. # ' || p.IDNum || ', ' || p.Name
    FROM patient AS p JOIN Station.tbNurseDischargeNotice AS n ON n.IDNum = p.IDNum
    WHERE n.NoticeDate IS NOT NULL AND n.RecordStatus <> 'R'
    UNION ALL
    SELECT n.ClearDate, 2, 'X' || n.IDNum, 'Cleared for discharge', ifnull(n.ClearedBy, ''),
           'Adm. # ' || p.IDNum || CASE WHEN ifnull(n.ClearRemarks, '') <> '' THEN ', ' || n.ClearRemarks ELSE '' END
    FROM patient AS p JOIN Station.tbNurseDischargeNotice AS n ON n.IDNum = p.IDNum
    WHERE n.ClearDate IS NOT NULL AND n.RecordStatus <> 'R'
    UNION ALL
    SELECT p.DcrDate, 3, 'D' || p.IDNum, 'Discharged', '',
           'Adm. # ' || p.IDNum || ', ' || p.Name || CASE WHEN p.Disposition <> '' THEN ', ' || p.Disposition ELSE '' END
    FROM patient AS p WHERE p.DcrDate IS NOT NULL
    UNION ALL
    SELECT t.At, 3, 'T' || t.IDNum, 'Transferred', '', 'Adm. # ' || t.IDNum || ' to room ' || ifnull(t.ToRoom, '')
    FROM transfer AS t, arg WHERE t.FromRoom = arg.Room
    UNION ALL
    SELECT d.At, 4, 'F' || d.IDNum, 'Listed for cleaning', '', ''
    FROM departure AS d
    UNION ALL
    SELECT s.At, 5, 'L' || s.LogID,
           CASE s.ToCode WHEN 'A' THEN 'Activated' WHEN 'C' THEN 'Closed' WHEN 'D' THEN 'Defective'
                         WHEN 'H' THEN 'On hold' WHEN 'I' THEN 'Inactive' ELSE 'Status ' || s.ToCode END,
           s.UserID, 'Status ' || s.FromCode || ' to ' || s.ToCode
    FROM statechange AS s
    UNION ALL
    SELECT c.DateCleaned, 6, 'C' || c.CleanID, 'Cleaned', ifnull(c.Housekeeper, ''),
           trim(ifnull(c.Shift, '') || CASE WHEN ifnull(c.Remarks, '') <> '' AND ifnull(c.Shift, '') <> '' THEN ', ' ELSE '' END
                || ifnull(c.Remarks, ''))
    FROM cleaning AS c
    UNION ALL
    SELECT c.DateChecked, 7, 'K' || c.CleanID, 'Checklist saved', ifnull(c.CheckedBy, ''),
           ifnull((SELECT sum(k.IsOK) || ' OK, ' || sum(k.IsNotOK) || ' not OK'
                          || ifnull(': ' || group_concat(CASE WHEN k.IsNotOK = 1 THEN k.Description END, ', '), '')
                   FROM Housekeeping.tbHouseRoomChkList AS k
                   WHERE k.RoomID = c.RoomID AND k.DateUpdated >= c.DateCleaned
                     AND NOT EXISTS (SELECT 1 FROM cleaning AS later
                                     WHERE later.DateCleaned > c.DateCleaned AND later.DateCleaned <= k.DateUpdated)
                   HAVING count(*) > 0), '')
    FROM cleaning AS c WHERE c.Checked = 1 AND c.DateChecked IS NOT NULL
    UNION ALL
    SELECT a.At, 8, a.Kind || a.IDNum, CASE a.Kind WHEN 'I' THEN 'Transferred in' ELSE 'Admitted' END, '',
           'Adm. # ' || a.IDNum || ', ' || ifnull(p.Name, '')
           || CASE WHEN a.Kind = 'I' THEN ', from room ' || ifnull(t.FromRoom, '') ELSE '' END
    FROM arrival AS a
    LEFT JOIN patient AS p ON p.IDNum = a.IDNum
    LEFT JOIN transfer AS t ON a.Kind = 'I' AND t.IDNum = a.IDNum AND t.At = a.At
)
SELECT strftime('%m/%d/%Y %H:%M', e.At) AS [Date],
       e.Event AS [Event],
       CASE WHEN w.Name IS NOT NULL THEN w.Name
            WHEN k.RecCount IS NOT NULL THEN rtrim(k.LastName || ', ' || k.FirstName || ' ' || k.MiddleName)
            ELSE e.ByCode END AS [By],
       e.Details AS [Details],
       ifnull(t.Label, '') AS [Turnaround],
       t.Minutes AS [Minutes]
FROM event AS e
LEFT JOIN person AS w ON e.Seq IN (2, 5, 7) AND w.Code = e.ByCode
LEFT JOIN Housekeeping.tbhousekeepers AS k
       ON e.Seq = 6 AND e.ByCode <> '' AND e.ByCode NOT GLOB '*[^0-9]*' AND k.RecCount = CAST(e.ByCode AS INTEGER)
LEFT JOIN turnaround AS t ON t.EventKey = e.EventKey
ORDER BY e.At, e.Seq, e.EventKey;
