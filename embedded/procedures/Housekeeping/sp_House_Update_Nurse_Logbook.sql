-- params: @IDNum, @RequestNum, @ChargeSlip
-- A request served on a charge slip: only a request of that admission that is still pending
-- is closed; a served or revoked one stays as it is.
UPDATE Station.tbNurseLogbook
SET RequestStatus = 'S',
    ChargeSlip = trim(@ChargeSlip),
    ProcessedDate = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE CAST(RequestNum AS TEXT) = trim(ifnull(@RequestNum, ''))
  AND IDNum = trim(ifnull(@IDNum, ''))
  AND RequestStatus = 'P';
