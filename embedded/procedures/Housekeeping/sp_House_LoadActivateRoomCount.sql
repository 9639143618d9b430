-- params:
-- The number of rooms waiting to be activated again: rooms out of order or on hold whose
-- period is over (the end date of their defective-room record lies before today).
SELECT count(*) AS reccount
FROM Housekeeping.tbHouseDefectiveRoom AS d
JOIN Build_File.tbCoRoom AS r ON r.RoomID = d.RoomID
WHERE d.IsOpen = 1
  AND r.Status = d.Kind
  AND date(d.HoldDateEnd) < date('now', 'localtime');
