-- params: @DateFrom, @DateTo
-- The rooms' turnarounds per station for the patients who left a room from @DateFrom to
-- @DateTo ('mm/dd/yyyy', both days whole): for each of 'Discharge to cleaned', 'Cleaned to
-- ready' and 'Ready to admission', how many there were, the median and the slowest in minutes
-- and the room of the slowest. The cycles follow the same rules as sp_House_RoomTimeline: the
-- room is cleaned, made ready (checklist saved, or activated after it) and taken again, each
-- before the next patient leaves or comes; a step that does not pair up counts nowhere.
WITH span (FirstDay, DayAfter) AS (
    SELECT hk_day(ifnull(@DateFrom, '')), date(hk_day(ifnull(@DateTo, '')), '+1 day')
),
-- A room keeps only its latest departure in tbHousekeeping, so the transfers are few: they are
-- read once and looked through for every departure.
transfer (RoomID, NewRoomID, IDNum, At) AS MATERIALIZED (
    SELECT h.RoomID, h.NewRoomID, h.IDNum, h.DcrDate
    FROM Housekeeping.tbHousekeeping AS h
    WHERE h.PatientStatus = 'T' AND h.DcrDate IS NOT NULL
),
departure (RoomID, At, IDNum) AS (
    SELECT p.RoomID, p.DcrDate, p.IDNum
    FROM span JOIN PATIENT_DATA.tbPatient AS p ON p.DcrDate >= span.FirstDay AND p.DcrDate < span.DayAfter
    WHERE p.RoomID IS NOT NULL
    UNION ALL
    SELECT t.RoomID, t.At, t.IDNum
    FROM span JOIN transfer AS t ON t.At >= span.FirstDay AND t.At < span.DayAfter
),
cycle1 AS (
    SELECT d.RoomID, d.At AS LeftAt,
           (SELECT min(e.At) FROM (
                SELECT p.DcrDate AS At FROM PATIENT_DATA.tbPatient AS p
                WHERE p.RoomID = d.RoomID AND (p.DcrDate > d.At OR (p.DcrDate = d.At AND p.IDNum > d.IDNum))
                UNION ALL
                SELECT t.At FROM transfer AS t
                WHERE t.RoomID = d.RoomID AND (t.At > d.At OR (t.At = d.At AND t.IDNum > d.IDNum))
            ) AS e) AS NextLeftAt,
           (SELECT min(a.At) FROM (
                SELECT p.AdmDate AS At FROM PATIENT_DATA.tbPatient AS p
                WHERE p.RoomID = d.RoomID AND p.AdmDate > d.At
                  AND NOT EXISTS (SELECT 1 FROM transfer AS t WHERE t.NewRoomID = p.RoomID AND t.IDNum = p.IDNum)
                UNION ALL
                SELECT t.At FROM transfer AS t WHERE t.NewRoomID = d.RoomID AND t.At > d.At
            ) AS a) AS ArrivedAt,
           (SELECT c.CleanID FROM Housekeeping.tbHouseRoomCleaned AS c
            WHERE c.RoomID = d.RoomID AND c.DateCleaned >= d.At ORDER BY c.DateCleaned, c.CleanID LIMIT 1) AS CleanID
    FROM departure AS d
),
cycle2 AS (
    SELECT c1.RoomID, c1.LeftAt, c1.ArrivedAt, c1.NextLeftAt,
           CASE WHEN c1.NextLeftAt IS NULL THEN c1.ArrivedAt
                WHEN c1.ArrivedAt IS NULL OR c1.NextLeftAt < c1.ArrivedAt THEN c1.NextLeftAt
                ELSE c1.ArrivedAt END AS EndsAt,
           c.DateCleaned AS CleanedAt,
           CASE WHEN c.Checked = 1 AND c.DateChecked >= c.DateCleaned THEN c.DateChecked END AS CheckedAt
    FROM cycle1 AS c1
    JOIN Housekeeping.tbHouseRoomCleaned AS c ON c.CleanID = c1.CleanID
),
cycle3 AS (
    SELECT c2.*,
           (SELECT max(l.LogDate) FROM Housekeeping.tbHouseKeepingLog AS l
            WHERE l.RoomID = c2.RoomID AND l.LogDate > c2.CleanedAt AND (c2.EndsAt IS NULL OR l.LogDate <= c2.EndsAt)
              AND l.Remarks LIKE 'Updated Status for Room%from % to %'
              AND trim(substr(l.Remarks, instr(l.Remarks, ' to ') + 4)) = 'A') AS ActivatedAt
    FROM cycle2 AS c2
    WHERE c2.EndsAt IS NULL OR c2.CleanedAt < c2.EndsAt
),
cycle AS (
    SELECT c3.*,
           CASE WHEN c3.CheckedAt IS NULL THEN NULL
                WHEN c3.ActivatedAt > c3.CheckedAt THEN c3.ActivatedAt ELSE c3.CheckedAt END AS ReadyAt
    FROM cycle3 AS c3
),
figure (RoomID, Step, Turnaround, Minutes) AS (
    SELECT RoomID, 1, 'Discharge to cleaned', CAST(round((julianday(CleanedAt) - julianday(LeftAt)) * 1440) AS INTEGER)
    FROM cycle
    UNION ALL
    SELECT RoomID, 2, 'Cleaned to ready', CAST(round((julianday(ReadyAt) - julianday(CleanedAt)) * 1440) AS INTEGER)
    FROM cycle WHERE ReadyAt IS NOT NULL AND (EndsAt IS NULL OR ReadyAt <= EndsAt)
    UNION ALL
    SELECT RoomID, 3, 'Ready to admission', CAST(round((julianday(ArrivedAt) - julianday(ReadyAt)) * 1440) AS INTEGER)
    FROM cycle WHERE ReadyAt IS NOT NULL AND ArrivedAt >= ReadyAt AND (NextLeftAt IS NULL OR ArrivedAt <= NextLeftAt)
),
ranked AS (
    SELECT ifnull(s.Station, '(No station)') AS Station, f.Step, f.Turnaround, f.Minutes, f.RoomID,
           row_number() OVER (PARTITION BY ifnull(s.Station, '(No station)'), f.Step ORDER BY f.Minutes, f.RoomID) AS Place,
           count(*) OVER (PARTITION BY ifnull(s.Station, '(No station)'), f.Step) AS Cycles
    FROM figure AS f
    LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = f.RoomID
    LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
)
SELECT Station AS [Station],
       Turnaround AS [Turnaround],
       max(Cycles) AS [Cycles],
       avg(CASE WHEN Place IN ((Cycles + 1) / 2, (Cycles + 2) / 2) THEN Minutes END) AS [MedianMinutes],
       max(Minutes) AS [SlowestMinutes],
       max(CASE WHEN Place = Cycles THEN RoomID END) AS [SlowestRoom]
FROM ranked
GROUP BY Station, Step, Turnaround
ORDER BY Station, Step;
