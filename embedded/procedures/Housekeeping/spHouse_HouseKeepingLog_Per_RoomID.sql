-- params: @Mode, @RoomID, @DateFrom, @DateTo
-- The room log and its room picker.
-- @Mode '1': every room.
-- @Mode '2': the room numbered @RoomID (the whole number, not a beginning of it).
-- @Mode '3': the history of the room @RoomID from @DateFrom to @DateTo ('mm/dd/yyyy', both
--   days included), oldest first: its housekeeping log entries, its cleanings and the
--   discharges of its patients, each on the day it happened.
-- Every mode gives the room's number, description, station and accommodation first; the
-- history adds the day and time, the user or housekeeper (code and name) and what happened.
WITH arg (Mode, Room, FromText, ToText) AS (
    SELECT CAST(@Mode AS TEXT), trim(ifnull(@RoomID, '')), ifnull(@DateFrom, ''), ifnull(@DateTo, '')
),
span (Mode, Room, DateFrom, DateTo) AS (
    SELECT Mode, Room, hk_day(FromText), hk_day(ToText)
    FROM arg
),
-- Only the history asks for the room's events, and only for that room: the rooms and the picker
-- read none of them.
history (RoomID, At, Remarks, ById, ByName) AS (
    SELECT l.RoomID, l.LogDate, ifnull(l.Remarks, ''), ifnull(l.UserID, ''),
           CASE WHEN e.EmployeeID IS NULL THEN '' ELSE rtrim(e.LastName || ', ' || e.FirstName || ' ' || e.MiddleName) END
    FROM span AS g
    JOIN Housekeeping.tbHouseKeepingLog AS l ON g.Mode = '3' AND l.RoomID = g.Room
    LEFT JOIN Password.tbPasswordMain AS e ON e.EmployeeID = l.UserID
    UNION ALL
    SELECT c.RoomID, c.DateCleaned,
           'Cleaned' || CASE WHEN ifnull(c.Shift, '') <> '' THEN ', ' || ifnull(t.Shift, c.Shift) ELSE '' END
                     || CASE WHEN c.Checked = 1 THEN ', checklist saved' ELSE '' END
                     || CASE WHEN ifnull(c.Remarks, '') <> '' THEN ': ' || c.Remarks ELSE '' END,
           ifnull(c.Housekeeper, ''),
           CASE WHEN k.RecCount IS NOT NULL THEN rtrim(k.LastName || ', ' || k.FirstName || ' ' || k.MiddleName)
                ELSE ifnull(c.Housekeeper, '') END
    FROM span AS g
    JOIN Housekeeping.tbHouseRoomCleaned AS c ON g.Mode = '3' AND c.RoomID = g.Room
    LEFT JOIN Housekeeping.tbHouse_shift AS t ON CAST(t.ShiftID AS TEXT) = c.Shift OR t.Shift = c.Shift
    LEFT JOIN Housekeeping.tbhousekeepers AS k
           ON c.Housekeeper NOT GLOB '*[^0-9]*' AND c.Housekeeper <> '' AND k.RecCount = CAST(c.Housekeeper AS INTEGER)
    UNION ALL
    SELECT p.RoomID, p.DcrDate, 'Patient discharged, Adm. # ' || p.IDNum, '', ''
    FROM span AS g
    JOIN PATIENT_DATA.tbPatient AS p ON g.Mode = '3' AND p.RoomID = g.Room
    WHERE p.DcrDate IS NOT NULL
)
SELECT r.RoomID AS RoomID,
       r.Description AS RoomDescription,
       ifnull(s.Station, '') AS Station,
       ifnull(a.Accomodation, '') AS Accomodation,
       strftime('%m/%d/%Y', h.At) AS [Date],
       strftime('%H:%M', h.At) AS [Time],
       h.ById AS [User ID],
       h.ByName AS [Updated By],
       h.Remarks AS [Remarks]
FROM span AS g
JOIN Build_File.tbCoRoom AS r ON g.Mode = '1' OR (g.Mode IN ('2', '3') AND r.RoomID = g.Room)
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
LEFT JOIN history AS h ON g.Mode = '3' AND h.RoomID = r.RoomID AND date(h.At) BETWEEN g.DateFrom AND g.DateTo
WHERE g.Mode IN ('1', '2') OR h.At IS NOT NULL
ORDER BY r.RoomID, h.At;
