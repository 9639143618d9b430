-- params: @CSNumber, @HospNum, @IDNum, @RoomID, @AdmDate, @ItemID, @Quantity, @Amount, @UserID
-- Posts one line of a charge slip: a charge (positive quantity) or the revocation of one
-- (negative quantity and amount, same slip and item). The line goes to tbHouseCharges and to
-- the patient's bill (tbBillDailyBill, RevenueID 'HK', RefNum = the slip), and the charge
-- names its bill line.
-- * A slip number belongs to one admission: a number already used for another is refused.
-- * A revocation undoes the slip's charge of that item whose quantity and amount are those of
--   the chosen line and that nothing has undone yet, and posts that charge's own quantity and
--   amount, negated; when there is none (already revoked or cancelled, or never charged) it is
--   refused. So the same item twice on one slip is revoked line by line. The insert of the
--   revocation decides: when it posted nothing, the call is refused.
-- * An amount that is no number is refused rather than posted as 0.
-- * An item of the extra-bed type starts the patient's daily extra-bed charging; its
--   revocation stops it.
-- * A charge (not a revocation) is refused for a patient discharged, or with a discharge
--   notice not yet billed (waiting or cleared): the slip may have been opened before another
--   workstation recorded it.
-- * A charge posted under the slip counter's current number moves the counter on: an older
--   workstation only reads the counter and leaves its advance to this call. A newer one drew
--   the number first, which moved the counter already, so it is never moved twice.
-- @AdmDate (the admission's date as the client shows it) is not stored.
SELECT hk_raise('The quantity of a charge must be a whole number other than zero.')
FROM (SELECT CASE WHEN substr(t, 1, 1) IN ('+', '-') THEN substr(t, 2) ELSE t END AS s
      FROM (SELECT trim(ifnull(CAST(@Quantity AS TEXT), '')) AS t))
WHERE s NOT GLOB '*[0-9]*' OR s GLOB '*[^0-9.]*' OR s GLOB '*.*.*'
   OR CAST(s AS REAL) = 0 OR CAST(s AS REAL) <> CAST(CAST(s AS REAL) AS INTEGER) OR CAST(s AS REAL) > 32767;

SELECT hk_raise('The amount of a charge must be a number.')
FROM (SELECT CASE WHEN substr(t, 1, 1) IN ('+', '-') THEN substr(t, 2) ELSE t END AS s
      FROM (SELECT trim(ifnull(CAST(@Amount AS TEXT), '')) AS t))
WHERE s NOT GLOB '*[0-9]*' OR s GLOB '*[^0-9.]*' OR s GLOB '*.*.*';

SELECT hk_raise('Patient was already billed or cleared by your department')
WHERE CAST(@Quantity AS INTEGER) > 0
  AND (NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient AS p WHERE p.IDNum = trim(@IDNum) AND p.DcrDate IS NULL)
       OR EXISTS (SELECT 1 FROM Station.tbNurseDischargeNotice AS n WHERE n.IDNum = trim(@IDNum) AND n.BilledDate IS NULL));

SELECT hk_raise('Charge slip ' || trim(@CSNumber) || ' already belongs to another admission.')
WHERE EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges AS c
              WHERE c.CSNumber = trim(@CSNumber) AND c.IDNum <> trim(@IDNum));

SELECT hk_raise('Item ' || trim(@ItemID) || ' is not in the list of items.')
WHERE NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseItems AS i WHERE i.ItemID = trim(@ItemID));

INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID,
                                         ChargeType, RefChargeID)
SELECT trim(@CSNumber), trim(@IDNum), trim(@HospNum), trim(@RoomID), trim(@ItemID),
       CAST(@Quantity AS INTEGER), hk_cents(@Amount),
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), trim(@UserID), 'C', NULL
WHERE CAST(@Quantity AS INTEGER) > 0;

INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID,
                                         ChargeType, RefChargeID)
SELECT c.CSNumber, c.IDNum, trim(@HospNum), trim(@RoomID), c.ItemID, -c.Quantity, -c.Amount,
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), trim(@UserID), 'R', c.ChargeID
FROM Housekeeping.tbHouseCharges AS c
WHERE CAST(@Quantity AS INTEGER) < 0
  AND c.ChargeID = (SELECT min(x.ChargeID) FROM Housekeeping.tbHouseCharges AS x
                    WHERE x.CSNumber = trim(@CSNumber) AND x.IDNum = trim(@IDNum) AND x.ItemID = trim(@ItemID)
                      AND x.ChargeType = 'C'
                      AND x.Quantity = -CAST(@Quantity AS INTEGER)
                      AND abs(hk_cents(x.Amount) + hk_cents(@Amount)) < 0.005
                      AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges AS r WHERE r.RefChargeID = x.ChargeID));

SELECT hk_raise('This item is already revoked.')
WHERE CAST(@Quantity AS INTEGER) < 0 AND changes() = 0;

INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID,
                                     Quantity, Amount, UserID)
SELECT c.IDNum, c.HospNum, c.TransDate, 'HK', c.ItemID, i.Description, c.CSNumber, c.RoomID, c.Quantity, c.Amount, c.UserID
FROM Housekeeping.tbHouseCharges AS c
JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = c.ItemID
WHERE c.ChargeID = (SELECT max(ChargeID) FROM Housekeeping.tbHouseCharges);

UPDATE Housekeeping.tbHouseCharges
SET DailyBillID = (SELECT max(DailyBillID) FROM Billing.tbBillDailyBill)
WHERE ChargeID = (SELECT max(ChargeID) FROM Housekeeping.tbHouseCharges);

INSERT INTO Housekeeping.tbHouseExtraBed (IDNum, CSNumber, RoomID, DateStarted, DailyRate, IsCharging)
SELECT trim(@IDNum), trim(@CSNumber), trim(@RoomID), strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
       hk_cents(hk_cents(@Amount) / CAST(@Quantity AS INTEGER)), 1
FROM Housekeeping.tbHouseItems AS i
WHERE i.ItemID = trim(@ItemID) AND i.ItemType = 'B' AND CAST(@Quantity AS INTEGER) > 0;

UPDATE Housekeeping.tbHouseExtraBed
SET IsCharging = 0,
    DateStopped = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
    StoppedBy = trim(@UserID)
WHERE IDNum = trim(@IDNum) AND CSNumber = trim(@CSNumber) AND IsCharging = 1
  AND CAST(@Quantity AS INTEGER) < 0
  AND EXISTS (SELECT 1 FROM Housekeeping.tbHouseItems AS i WHERE i.ItemID = trim(@ItemID) AND i.ItemType = 'B');

UPDATE Housekeeping.tbHouseChargeSlip
SET ChargeSlip = ChargeSlip + 1
WHERE CAST(@Quantity AS INTEGER) > 0
  AND trim(@CSNumber) = 'C' || printf('%05d', ChargeSlip) || 'Z';

INSERT INTO Housekeeping.tbHouseChargeSlip (ChargeSlip)
SELECT 2
WHERE CAST(@Quantity AS INTEGER) > 0 AND trim(@CSNumber) = 'C00001Z'
  AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseChargeSlip);
