-- params: @CSNumber, @HospNum, @IDNum, @RoomID, @ItemID, @Quantity, @Amount, @UserID
-- Cancels a charge at once: a line of its own (ChargeType 'X') under the same slip and item,
-- naming the charge it reverses, and its negative bill line. The charge cancelled is the
-- slip's charge of that item whose quantity and amount are those of the chosen line and that
-- nothing has reversed yet; the line posts that charge's own quantity and amount, negated.
-- A charge already revoked or cancelled is refused, so it never credits the patient twice: the
-- insert of the cancellation decides, and when it posted nothing the call is refused. An
-- amount that is no number is refused rather than read as 0, a quantity that is no whole
-- number rather than matched with any; amounts are compared to the cent.
-- The quantity arrives positive, the amount negated. Cancelling an extra bed stops its daily
-- charging.
SELECT hk_raise('The quantity of a charge must be a whole number other than zero.')
FROM (SELECT CASE WHEN substr(t, 1, 1) IN ('+', '-') THEN substr(t, 2) ELSE t END AS s
      FROM (SELECT trim(ifnull(CAST(@Quantity AS TEXT), '')) AS t))
WHERE s NOT GLOB '*[0-9]*' OR s GLOB '*[^0-9.]*' OR s GLOB '*.*.*'
   OR CAST(s AS REAL) = 0 OR CAST(s AS REAL) <> CAST(CAST(s AS REAL) AS INTEGER) OR CAST(s AS REAL) > 32767;

SELECT hk_raise('The amount of a charge must be a number.')
FROM (SELECT CASE WHEN substr(t, 1, 1) IN ('+', '-') THEN substr(t, 2) ELSE t END AS s
      FROM (SELECT trim(ifnull(CAST(@Amount AS TEXT), '')) AS t))
WHERE s NOT GLOB '*[0-9]*' OR s GLOB '*[^0-9.]*' OR s GLOB '*.*.*';

INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID,
                                         ChargeType, RefChargeID)
SELECT c.CSNumber, c.IDNum, c.HospNum, c.RoomID, c.ItemID, -c.Quantity, -c.Amount,
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), trim(@UserID), 'X', c.ChargeID
FROM Housekeeping.tbHouseCharges AS c
WHERE c.ChargeID = (SELECT min(x.ChargeID) FROM Housekeeping.tbHouseCharges AS x
                    WHERE x.CSNumber = trim(@CSNumber) AND x.IDNum = trim(@IDNum) AND x.ItemID = trim(@ItemID)
                      AND x.ChargeType = 'C'
                      AND x.Quantity = abs(CAST(trim(@Quantity) AS INTEGER))
                      AND abs(hk_cents(x.Amount) - abs(hk_cents(@Amount))) < 0.005
                      AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges AS r WHERE r.RefChargeID = x.ChargeID));

SELECT hk_raise('This item is already revoked.')
WHERE changes() = 0;

INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID,
                                     Quantity, Amount, UserID)
SELECT c.IDNum, c.HospNum, c.TransDate, 'HK', c.ItemID, i.Description, c.CSNumber, c.RoomID, c.Quantity, c.Amount, c.UserID
FROM Housekeeping.tbHouseCharges AS c
JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = c.ItemID
WHERE c.ChargeID = (SELECT max(ChargeID) FROM Housekeeping.tbHouseCharges);

UPDATE Housekeeping.tbHouseCharges
SET DailyBillID = (SELECT max(DailyBillID) FROM Billing.tbBillDailyBill)
WHERE ChargeID = (SELECT max(ChargeID) FROM Housekeeping.tbHouseCharges);

UPDATE Housekeeping.tbHouseExtraBed
SET IsCharging = 0,
    DateStopped = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
    StoppedBy = trim(@UserID)
WHERE IDNum = trim(@IDNum) AND CSNumber = trim(@CSNumber) AND IsCharging = 1
  AND EXISTS (SELECT 1 FROM Housekeeping.tbHouseItems AS i WHERE i.ItemID = trim(@ItemID) AND i.ItemType = 'B');
