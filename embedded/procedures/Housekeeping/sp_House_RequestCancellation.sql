-- params: @CSNumber, @HospNum, @IDNum, @RoomID, @ItemID, @Quantity, @Amount, @UserID
-- Cancels a charge at once: a line of its own (ChargeType 'X') under the same slip and item,
-- naming the charge it reverses, and its negative bill line. The charge cancelled is the
-- slip's charge of that item whose quantity and amount are those of the chosen line and that
-- nothing has reversed yet; the line posts that charge's own quantity and amount, negated.
-- A charge already revoked or cancelled is refused, so it never credits the patient twice.
-- The quantity arrives positive, the amount negated. Cancelling an extra bed stops its daily
-- charging.
SELECT hk_raise('This item is already revoked.')
WHERE NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges AS c
                  WHERE c.CSNumber = trim(@CSNumber) AND c.IDNum = trim(@IDNum) AND c.ItemID = trim(@ItemID)
                    AND c.ChargeType = 'C'
                    AND c.Quantity = abs(ifnull(CAST(nullif(trim(@Quantity), '') AS INTEGER), c.Quantity))
                    AND abs(c.Amount - abs(hk_cents(@Amount))) < 0.005
                    AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges AS r WHERE r.RefChargeID = c.ChargeID));

INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID,
                                         ChargeType, RefChargeID)
SELECT c.CSNumber, c.IDNum, c.HospNum, c.RoomID, c.ItemID, -c.Quantity, -c.Amount,
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), trim(@UserID), 'X', c.ChargeID
FROM Housekeeping.tbHouseCharges AS c
WHERE c.ChargeID = (SELECT min(x.ChargeID) FROM Housekeeping.tbHouseCharges AS x
                    WHERE x.CSNumber = trim(@CSNumber) AND x.IDNum = trim(@IDNum) AND x.ItemID = trim(@ItemID)
                      AND x.ChargeType = 'C'
                      AND x.Quantity = abs(ifnull(CAST(nullif(trim(@Quantity), '') AS INTEGER), x.Quantity))
                      AND abs(x.Amount - abs(hk_cents(@Amount))) < 0.005
                      AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges AS r WHERE r.RefChargeID = x.ChargeID));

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
