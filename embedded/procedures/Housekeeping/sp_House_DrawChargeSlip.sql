-- params: @Form
-- Draws the number of a slip being saved and returns it as the slip shows it (ChargeSlip).
-- @Form '2': the hospital's registered numbers (PATIENT_DATA..tbAdmNewLastNumber, HouseKeeping
--   followed by In_HKChargeslip); refused when the hospital has none.
-- Otherwise: the section's own counter ('C', at least five digits, 'Z'); an empty table gets its
--   row first, so the first number is 1.
-- The call runs as one writer (the read and the move of the counter are one step here); the
-- server's copy reads and moves the counter in one update.
SELECT hk_raise('The hospital has no registered charge slip numbers.')
WHERE trim(ifnull(CAST(@Form AS TEXT), '')) = '2'
  AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbAdmNewLastNumber);

INSERT INTO Housekeeping.tbHouseChargeSlip (ChargeSlip)
SELECT 1
WHERE trim(ifnull(CAST(@Form AS TEXT), '')) <> '2'
  AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseChargeSlip);

SELECT CASE WHEN trim(ifnull(CAST(@Form AS TEXT), '')) = '2'
            THEN (SELECT ifnull(n.HouseKeeping, '') || n.In_HKChargeslip FROM PATIENT_DATA.tbAdmNewLastNumber AS n LIMIT 1)
            ELSE (SELECT 'C' || printf('%05d', s.ChargeSlip) || 'Z' FROM Housekeeping.tbHouseChargeSlip AS s LIMIT 1)
       END AS ChargeSlip;

UPDATE PATIENT_DATA.tbAdmNewLastNumber
SET In_HKChargeslip = In_HKChargeslip + 1
WHERE trim(ifnull(CAST(@Form AS TEXT), '')) = '2';

UPDATE Housekeeping.tbHouseChargeSlip
SET ChargeSlip = ChargeSlip + 1
WHERE trim(ifnull(CAST(@Form AS TEXT), '')) <> '2';
