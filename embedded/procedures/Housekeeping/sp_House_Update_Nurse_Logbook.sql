-- params: @IDNum, @RequestNum, @ChargeSlip
-- A request served on a charge slip: only a request of that admission that is still pending
-- is closed. The update decides: when it closed nothing (the request was served or revoked
-- meanwhile, or is not that admission's), the call is refused, so the slip that charged it
-- rolls back whole.
UPDATE Station.tbNurseLogbook
SET RequestStatus = 'S',
    ChargeSlip = trim(@ChargeSlip),
    ProcessedDate = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE CAST(RequestNum AS TEXT) = trim(ifnull(@RequestNum, ''))
  AND IDNum = trim(ifnull(@IDNum, ''))
  AND RequestStatus = 'P';

SELECT hk_raise('This request is no longer pending: it was served or revoked already.')
WHERE changes() = 0;
