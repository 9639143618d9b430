-- params: @Mode, @IDNum, @ChargeID
-- '1' every line charged to the admission, charges and revocations (negative), oldest first;
-- '2' the one charge @ChargeID of the admission that can still be revoked (none when it is a
--     revocation or cancellation itself).
-- The list is read by position: 0 the charge's key, 3 the amount, 4 the slip number; the
-- detail by name: RefNum, Quantity, RoomID, ItemID.
SELECT c.ChargeID AS [Charge #],
       ifnull(i.Description, c.ItemID) AS [Item Description],
       c.Quantity AS Quantity,
       printf('%.2f', c.Amount) AS Amount,
       c.CSNumber AS [Charge Slip #],
       c.TransDate AS [Transaction Date],
       c.CSNumber AS RefNum,
       c.RoomID AS RoomID,
       c.ItemID AS ItemID
FROM Housekeeping.tbHouseCharges AS c
LEFT JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = c.ItemID
WHERE c.IDNum = trim(ifnull(@IDNum, ''))
  AND (CAST(@Mode AS TEXT) = '1'
       OR CAST(@Mode AS TEXT) = '2' AND CAST(c.ChargeID AS TEXT) = trim(ifnull(@ChargeID, '')) AND c.ChargeType = 'C')
ORDER BY c.TransDate, c.ChargeID;
