-- The two procedures of the room timeline and of the rooms' turnaround per station, for the
-- hospital's server (SQL Server 2016 SP1 or later). They only read: the hospital system's
-- admissions, discharge notices and transfers, and the section's cleanings, checklists and log.
-- Keep them in step with embedded/procedures/Housekeeping/sp_House_RoomTimeline.sql and
-- sp_House_StationTurnaround.sql, which say what each step means.
--
--     sqlcmd -S dbserver.hospital.local -E -b -i sqlserver/room-timeline.sql

USE Housekeeping;
GO

-- Every event of one room, oldest first, with who did it and the turnaround each one ends.
CREATE OR ALTER PROCEDURE dbo.sp_House_RoomTimeline
    @RoomID varchar(20) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Room varchar(20) = LTRIM(RTRIM(ISNULL(@RoomID, '')));

    WITH patient AS (
        SELECT p.IDNum, p.RoomID, p.AdmDate, p.DcrDate, ISNULL(p.Disposition, '') AS Disposition,
               CASE WHEN c.Confidential = 1
                    THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) + ', ' + PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName)
                    WHEN m.HospNum IS NULL THEN ''
                    ELSE RTRIM(m.LastName + ', ' + m.FirstName + ' ' + ISNULL(m.MiddleName, '')) END AS Name
        FROM PATIENT_DATA..tbPatient AS p
        LEFT JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = p.HospNum
        LEFT JOIN PATIENT_DATA..tbPatient2 AS c ON c.IDNum = p.IDNum
        WHERE p.RoomID = @Room
    ),
    transfer AS (
        SELECT h.IDNum, h.RoomID AS FromRoom, h.NewRoomID AS ToRoom, h.DcrDate AS At
        FROM Housekeeping..tbHousekeeping AS h
        WHERE h.PatientStatus = 'T' AND h.DcrDate IS NOT NULL AND (h.RoomID = @Room OR h.NewRoomID = @Room)
    ),
    departure AS (
        SELECT DcrDate AS At, IDNum FROM patient WHERE DcrDate IS NOT NULL
        UNION ALL
        SELECT At, IDNum FROM transfer WHERE FromRoom = @Room
    ),
    arrival AS (
        SELECT p.AdmDate AS At, p.IDNum, 'A' AS Kind FROM patient AS p
        WHERE NOT EXISTS (SELECT 1 FROM transfer AS t WHERE t.IDNum = p.IDNum AND t.ToRoom = p.RoomID)
        UNION ALL
        SELECT At, IDNum, 'I' FROM transfer WHERE ToRoom = @Room
    ),
    cleaning AS (
        SELECT * FROM Housekeeping..tbHouseRoomCleaned WHERE RoomID = @Room
    ),
    statechange AS (
        SELECT l.LogID, l.LogDate AS At, ISNULL(l.UserID, '') AS UserID,
               LTRIM(RTRIM(SUBSTRING(l.Remarks, CHARINDEX(' from ', l.Remarks) + 6,
                                     CHARINDEX(' to ', l.Remarks) - CHARINDEX(' from ', l.Remarks) - 6))) AS FromCode,
               LTRIM(RTRIM(SUBSTRING(l.Remarks, CHARINDEX(' to ', l.Remarks) + 4, 50))) AS ToCode
        FROM Housekeeping..tbHouseKeepingLog AS l
        WHERE l.RoomID = @Room AND l.Remarks LIKE 'Updated Status for Room%from % to %'
    ),
    cycle1 AS (
        SELECT d.At AS LeftAt,
               (SELECT MIN(e.At) FROM departure AS e WHERE e.At > d.At OR (e.At = d.At AND e.IDNum > d.IDNum)) AS NextLeftAt,
               (SELECT TOP 1 a.Kind + a.IDNum FROM arrival AS a WHERE a.At > d.At ORDER BY a.At, a.IDNum) AS ArrivalKey,
               (SELECT MIN(a.At) FROM arrival AS a WHERE a.At > d.At) AS ArrivedAt
        FROM departure AS d
    ),
    cycle2 AS (
        SELECT c1.*,
               CASE WHEN c1.NextLeftAt IS NULL THEN c1.ArrivedAt
                    WHEN c1.ArrivedAt IS NULL OR c1.NextLeftAt < c1.ArrivedAt THEN c1.NextLeftAt
                    ELSE c1.ArrivedAt END AS EndsAt,
               (SELECT TOP 1 c.CleanID FROM cleaning AS c WHERE c.DateCleaned >= c1.LeftAt ORDER BY c.DateCleaned, c.CleanID) AS CleanID
        FROM cycle1 AS c1
    ),
    cycle3 AS (
        SELECT c2.LeftAt, c2.EndsAt, c2.ArrivedAt, c2.ArrivalKey, c2.NextLeftAt, c.CleanID, c.DateCleaned AS CleanedAt,
               CASE WHEN c.Checked = 1 AND c.DateChecked >= c.DateCleaned THEN c.DateChecked END AS CheckedAt,
               (SELECT TOP 1 s.LogID FROM statechange AS s
                WHERE s.ToCode = 'A' AND s.At > c.DateCleaned AND (c2.EndsAt IS NULL OR s.At <= c2.EndsAt)
                ORDER BY s.At DESC, s.LogID DESC) AS ActivationID
        FROM cycle2 AS c2
        JOIN cleaning AS c ON c.CleanID = c2.CleanID
        WHERE c2.EndsAt IS NULL OR c.DateCleaned < c2.EndsAt
    ),
    cycle AS (
        SELECT c3.*,
               CASE WHEN c3.CheckedAt IS NULL THEN NULL
                    WHEN a.At > c3.CheckedAt THEN 'L' + CAST(a.LogID AS varchar(20))
                    ELSE 'K' + CAST(c3.CleanID AS varchar(20)) END AS ReadyKey,
               CASE WHEN c3.CheckedAt IS NULL THEN NULL WHEN a.At > c3.CheckedAt THEN a.At ELSE c3.CheckedAt END AS ReadyAt
        FROM cycle3 AS c3
        LEFT JOIN statechange AS a ON a.LogID = c3.ActivationID
    ),
    turnaround AS (
        SELECT 'C' + CAST(CleanID AS varchar(20)) AS EventKey, 'Discharge to cleaned' AS Label,
               CAST(ROUND(DATEDIFF(second, LeftAt, CleanedAt) / 60.0, 0) AS int) AS Minutes
        FROM cycle
        UNION ALL
        SELECT ReadyKey, 'Cleaned to ready', CAST(ROUND(DATEDIFF(second, CleanedAt, ReadyAt) / 60.0, 0) AS int)
        FROM cycle WHERE ReadyAt IS NOT NULL AND (EndsAt IS NULL OR ReadyAt <= EndsAt)
        UNION ALL
        SELECT ArrivalKey, 'Ready to admission', CAST(ROUND(DATEDIFF(second, ReadyAt, ArrivedAt) / 60.0, 0) AS int)
        FROM cycle WHERE ReadyAt IS NOT NULL AND ArrivedAt >= ReadyAt AND (NextLeftAt IS NULL OR ArrivedAt <= NextLeftAt)
    ),
    event AS (
        SELECT n.NoticeDate AS At, 1 AS Seq, 'N' + n.IDNum AS EventKey, 'Discharge notice' AS Event,
               ISNULL(n.DischargeNurse, '') AS ByCode, 'Adm. # ' + p.IDNum + ', ' + p.Name AS Details
        FROM patient AS p JOIN Station..tbNurseDischargeNotice AS n ON n.IDNum = p.IDNum
        WHERE n.NoticeDate IS NOT NULL AND n.RecordStatus <> 'R'
        UNION ALL
        SELECT n.ClearDate, 2, 'X' + n.IDNum, 'Cleared for discharge', ISNULL(n.ClearedBy, ''),
               'Adm. # ' + p.IDNum + CASE WHEN ISNULL(n.ClearRemarks, '') <> '' THEN ', ' + n.ClearRemarks ELSE '' END
        FROM patient AS p JOIN Station..tbNurseDischargeNotice AS n ON n.IDNum = p.IDNum
        WHERE n.ClearDate IS NOT NULL AND n.RecordStatus <> 'R'
        UNION ALL
        SELECT p.DcrDate, 3, 'D' + p.IDNum, 'Discharged', '',
               'Adm. # ' + p.IDNum + ', ' + p.Name + CASE WHEN p.Disposition <> '' THEN ', ' + p.Disposition ELSE '' END
        FROM patient AS p WHERE p.DcrDate IS NOT NULL
        UNION ALL
        SELECT t.At, 3, 'T' + t.IDNum, 'Transferred', '', 'Adm. # ' + t.IDNum + ' to room ' + ISNULL(t.ToRoom, '')
        FROM transfer AS t WHERE t.FromRoom = @Room
        UNION ALL
        SELECT d.At, 4, 'F' + d.IDNum, 'Listed for cleaning', '', '' FROM departure AS d
        UNION ALL
        SELECT s.At, 5, 'L' + CAST(s.LogID AS varchar(20)),
               CASE s.ToCode WHEN 'A' THEN 'Activated' WHEN 'C' THEN 'Closed' WHEN 'D' THEN 'Defective'
                             WHEN 'H' THEN 'On hold' WHEN 'I' THEN 'Inactive' ELSE 'Status ' + s.ToCode END,
               s.UserID, 'Status ' + s.FromCode + ' to ' + s.ToCode
        FROM statechange AS s
        UNION ALL
        SELECT c.DateCleaned, 6, 'C' + CAST(c.CleanID AS varchar(20)), 'Cleaned', ISNULL(c.Housekeeper, ''),
               LTRIM(RTRIM(ISNULL(c.Shift, '')
                           + CASE WHEN ISNULL(c.Remarks, '') <> '' AND ISNULL(c.Shift, '') <> '' THEN ', ' ELSE '' END
                           + ISNULL(c.Remarks, '')))
        FROM cleaning AS c
        UNION ALL
        SELECT c.DateChecked, 7, 'K' + CAST(c.CleanID AS varchar(20)), 'Checklist saved', ISNULL(c.CheckedBy, ''),
               ISNULL((SELECT CAST(SUM(CAST(k.IsOK AS int)) AS varchar(10)) + ' OK, '
                              + CAST(SUM(CAST(k.IsNotOK AS int)) AS varchar(10)) + ' not OK'
                              + ISNULL(': ' + STUFF((SELECT ', ' + k2.Description FROM Housekeeping..tbHouseRoomChkList AS k2
                                                     WHERE k2.RoomID = c.RoomID AND k2.IsNotOK = 1 AND k2.DateUpdated >= c.DateCleaned
                                                       AND NOT EXISTS (SELECT 1 FROM cleaning AS later
                                                                       WHERE later.DateCleaned > c.DateCleaned
                                                                         AND later.DateCleaned <= k2.DateUpdated)
                                                     ORDER BY k2.ItemID FOR XML PATH('')), 1, 2, ''), '')
                       FROM Housekeeping..tbHouseRoomChkList AS k
                       WHERE k.RoomID = c.RoomID AND k.DateUpdated >= c.DateCleaned
                         AND NOT EXISTS (SELECT 1 FROM cleaning AS later
                                         WHERE later.DateCleaned > c.DateCleaned AND later.DateCleaned <= k.DateUpdated)
                       HAVING COUNT(*) > 0), '')
        FROM cleaning AS c WHERE c.Checked = 1 AND c.DateChecked IS NOT NULL
        UNION ALL
        SELECT a.At, 8, a.Kind + a.IDNum, CASE a.Kind WHEN 'I' THEN 'Transferred in' ELSE 'Admitted' END, '',
               'Adm. # ' + a.IDNum + ', ' + ISNULL(p.Name, '')
               + CASE WHEN a.Kind = 'I' THEN ', from room ' + ISNULL(t.FromRoom, '') ELSE '' END
        FROM arrival AS a
        LEFT JOIN patient AS p ON p.IDNum = a.IDNum
        LEFT JOIN transfer AS t ON a.Kind = 'I' AND t.IDNum = a.IDNum AND t.At = a.At
    )
    SELECT CONVERT(varchar(10), e.At, 101) + ' ' + CONVERT(varchar(5), e.At, 108) AS [Date],
           e.Event AS [Event],
           CASE WHEN w.EmployeeID IS NOT NULL THEN RTRIM(w.LastName + ', ' + w.FirstName + ' ' + w.MiddleName)
                WHEN k.RecCount IS NOT NULL THEN RTRIM(k.LastName + ', ' + k.FirstName + ' ' + k.MiddleName)
                ELSE e.ByCode END AS [By],
           e.Details AS [Details],
           ISNULL(t.Label, '') AS [Turnaround],
           t.Minutes AS [Minutes]
    FROM event AS e
    LEFT JOIN Password..tbPasswordMain AS w ON e.Seq IN (2, 5, 7) AND w.EmployeeID = e.ByCode
    LEFT JOIN Housekeeping..tbhousekeepers AS k
           ON e.Seq = 6 AND e.ByCode <> '' AND e.ByCode NOT LIKE '%[^0-9]%' AND k.RecCount = TRY_CAST(e.ByCode AS int)
    LEFT JOIN turnaround AS t ON t.EventKey = e.EventKey
    ORDER BY e.At, e.Seq, e.EventKey;
END
GO

-- The median and the slowest turnarounds per station of the patients who left a room from
-- @DateFrom to @DateTo ('mm/dd/yyyy', both days whole).
CREATE OR ALTER PROCEDURE dbo.sp_House_StationTurnaround
    @DateFrom varchar(30) = NULL,
    @DateTo   varchar(30) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @FirstDay date = CONVERT(date, @DateFrom, 101);
    DECLARE @DayAfter datetime = DATEADD(day, 1, CAST(CONVERT(date, @DateTo, 101) AS datetime));

    WITH transfer AS (
        SELECT h.RoomID, h.NewRoomID, h.IDNum, h.DcrDate AS At
        FROM Housekeeping..tbHousekeeping AS h
        WHERE h.PatientStatus = 'T' AND h.DcrDate IS NOT NULL
    ),
    departure AS (
        SELECT p.RoomID, p.DcrDate AS At, p.IDNum
        FROM PATIENT_DATA..tbPatient AS p
        WHERE p.DcrDate >= @FirstDay AND p.DcrDate < @DayAfter AND p.RoomID IS NOT NULL
        UNION ALL
        SELECT RoomID, At, IDNum FROM transfer WHERE At >= @FirstDay AND At < @DayAfter
    ),
    cycle1 AS (
        SELECT d.RoomID, d.At AS LeftAt,
               (SELECT MIN(e.At) FROM (
                    SELECT p.DcrDate AS At FROM PATIENT_DATA..tbPatient AS p
                    WHERE p.RoomID = d.RoomID AND (p.DcrDate > d.At OR (p.DcrDate = d.At AND p.IDNum > d.IDNum))
                    UNION ALL
                    SELECT t.At FROM transfer AS t
                    WHERE t.RoomID = d.RoomID AND (t.At > d.At OR (t.At = d.At AND t.IDNum > d.IDNum))) AS e) AS NextLeftAt,
               (SELECT MIN(a.At) FROM (
                    SELECT p.AdmDate AS At FROM PATIENT_DATA..tbPatient AS p
                    WHERE p.RoomID = d.RoomID AND p.AdmDate > d.At
                      AND NOT EXISTS (SELECT 1 FROM transfer AS t WHERE t.NewRoomID = p.RoomID AND t.IDNum = p.IDNum)
                    UNION ALL
                    SELECT t.At FROM transfer AS t WHERE t.NewRoomID = d.RoomID AND t.At > d.At) AS a) AS ArrivedAt,
               (SELECT TOP 1 c.CleanID FROM Housekeeping..tbHouseRoomCleaned AS c
                WHERE c.RoomID = d.RoomID AND c.DateCleaned >= d.At ORDER BY c.DateCleaned, c.CleanID) AS CleanID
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
        JOIN Housekeeping..tbHouseRoomCleaned AS c ON c.CleanID = c1.CleanID
    ),
    cycle3 AS (
        SELECT c2.*,
               (SELECT MAX(l.LogDate) FROM Housekeeping..tbHouseKeepingLog AS l
                WHERE l.RoomID = c2.RoomID AND l.LogDate > c2.CleanedAt AND (c2.EndsAt IS NULL OR l.LogDate <= c2.EndsAt)
                  AND l.Remarks LIKE 'Updated Status for Room%from % to %'
                  AND LTRIM(RTRIM(SUBSTRING(l.Remarks, CHARINDEX(' to ', l.Remarks) + 4, 50))) = 'A') AS ActivatedAt
        FROM cycle2 AS c2
        WHERE c2.EndsAt IS NULL OR c2.CleanedAt < c2.EndsAt
    ),
    cycle AS (
        SELECT c3.*,
               CASE WHEN c3.CheckedAt IS NULL THEN NULL
                    WHEN c3.ActivatedAt > c3.CheckedAt THEN c3.ActivatedAt ELSE c3.CheckedAt END AS ReadyAt
        FROM cycle3 AS c3
    ),
    figure AS (
        SELECT RoomID, 1 AS Step, 'Discharge to cleaned' AS Turnaround,
               CAST(ROUND(DATEDIFF(second, LeftAt, CleanedAt) / 60.0, 0) AS int) AS Minutes
        FROM cycle
        UNION ALL
        SELECT RoomID, 2, 'Cleaned to ready', CAST(ROUND(DATEDIFF(second, CleanedAt, ReadyAt) / 60.0, 0) AS int)
        FROM cycle WHERE ReadyAt IS NOT NULL AND (EndsAt IS NULL OR ReadyAt <= EndsAt)
        UNION ALL
        SELECT RoomID, 3, 'Ready to admission', CAST(ROUND(DATEDIFF(second, ReadyAt, ArrivedAt) / 60.0, 0) AS int)
        FROM cycle WHERE ReadyAt IS NOT NULL AND ArrivedAt >= ReadyAt AND (NextLeftAt IS NULL OR ArrivedAt <= NextLeftAt)
    ),
    ranked AS (
        SELECT ISNULL(s.Station, '(No station)') AS Station, f.Step, f.Turnaround, f.Minutes, f.RoomID,
               ROW_NUMBER() OVER (PARTITION BY ISNULL(s.Station, '(No station)'), f.Step ORDER BY f.Minutes, f.RoomID) AS Place,
               COUNT(*) OVER (PARTITION BY ISNULL(s.Station, '(No station)'), f.Step) AS Cycles
        FROM figure AS f
        LEFT JOIN Build_File..tbCoRoom AS r ON r.RoomID = f.RoomID
        LEFT JOIN Build_File..tbCoStation AS s ON s.StationID = r.StationID
    )
    SELECT Station AS [Station],
           Turnaround AS [Turnaround],
           MAX(Cycles) AS [Cycles],
           AVG(CASE WHEN Place IN ((Cycles + 1) / 2, (Cycles + 2) / 2) THEN CAST(Minutes AS float) END) AS [MedianMinutes],
           MAX(Minutes) AS [SlowestMinutes],
           MAX(CASE WHEN Place = Cycles THEN RoomID END) AS [SlowestRoom]
    FROM ranked
    GROUP BY Station, Step, Turnaround
    ORDER BY Station, Step;
END
GO
