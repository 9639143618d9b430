-- params: @Mode, @DateFrom, @DateTo
-- The rooms on hold now, for the room status board ('1'; the dates are not used): every
-- standing on-hold period of a room whose state still says so. Columns: the room, its
-- description and station, who recorded the period and when, its remarks, the day it ends,
-- and its first and last day.
SELECT d.RoomID AS RoomID,
       r.Description AS RoomDescription,
       s.Station AS Station,
       ifnull(d.UpdatedBy, '') AS UpdatedBy,
       d.DateUpdated AS DateUpdated,
       ifnull(d.Remarks, '') AS Remarks,
       d.HoldDateEnd AS OnHoldUntil,
       d.HoldDateStart AS HoldDateStart,
       d.HoldDateEnd AS HoldDateEnd
FROM Housekeeping.tbHouseDefectiveRoom AS d
JOIN Build_File.tbCoRoom AS r ON r.RoomID = d.RoomID AND r.Status = d.Kind
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
WHERE CAST(@Mode AS TEXT) = '1'
  AND d.IsOpen = 1
  AND d.Kind = 'H'
ORDER BY d.HoldDateEnd, d.RoomID;
