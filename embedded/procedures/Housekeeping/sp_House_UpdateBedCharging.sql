-- params: @IDNum, @UserID
-- Stops the daily charging of every extra bed of the admission.
UPDATE Housekeeping.tbHouseExtraBed
SET IsCharging = 0,
    DateStopped = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
    StoppedBy = trim(@UserID)
WHERE IDNum = trim(ifnull(@IDNum, '')) AND IsCharging = 1;
