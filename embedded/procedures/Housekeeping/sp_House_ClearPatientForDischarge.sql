-- params: @IDNum, @UserID, @Remarks
-- Clears a patient for discharge: only a standing notice that nobody cleared yet changes, so a
-- second workstation cannot overwrite who cleared it. Remarks keep at most 30 characters. The
-- update decides: when it changed no row, the call is refused, with the reason.
UPDATE Station.tbNurseDischargeNotice
SET ClearDate = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
    ClearedBy = trim(@UserID),
    ClearRemarks = substr(ifnull(@Remarks, ''), 1, 30)
WHERE IDNum = trim(ifnull(@IDNum, '')) AND RecordStatus = 'A' AND ClearDate IS NULL;

SELECT hk_raise('This patient has no discharge notice.')
WHERE changes() = 0
  AND NOT EXISTS (SELECT 1 FROM Station.tbNurseDischargeNotice
                  WHERE IDNum = trim(ifnull(@IDNum, '')) AND RecordStatus = 'A');

SELECT hk_raise('This patient was already cleared for discharge.')
WHERE changes() = 0;
