-- params: @IDNum, @UserID, @RequestNum
-- Revokes a nurse's request to the section: only a pending request of that admission changes;
-- one already served on a slip or revoked is refused, so a stale list revokes nothing. The
-- update decides: when it changed no row, the call is refused.
UPDATE Station.tbNurseLogbook
SET RequestStatus = 'R',
    RevokedBy = trim(@UserID),
    RevokedDate = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE CAST(RequestNum AS TEXT) = trim(ifnull(@RequestNum, ''))
  AND IDNum = trim(ifnull(@IDNum, '')) AND DepartmentID = 'HK' AND RequestStatus = 'P';

SELECT hk_raise('This request is no longer pending: it was served or revoked already.')
WHERE changes() = 0;
