-- params: @IDNum
-- The slips of the admission's extra beds that are still charged daily, the first started first.
SELECT e.CSNumber AS CSNumber, e.RoomID AS RoomID, e.DateStarted AS DateStarted, e.DailyRate AS DailyRate
FROM Housekeeping.tbHouseExtraBed AS e
WHERE e.IDNum = trim(ifnull(@IDNum, '')) AND e.IsCharging = 1
ORDER BY e.DateStarted, e.ExtraBedID;
