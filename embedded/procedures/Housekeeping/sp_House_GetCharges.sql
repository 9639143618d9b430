-- params: @IDNum
-- The linen charge lines of an admission, revocations and cancellations included (negative
-- lines), oldest first: slip number, item code, description, quantity, amount, date.
SELECT ch.CSNumber AS [ChargeSlip#],
       ch.ItemID AS Code,
       ifnull(i.Description, ch.ItemID) AS Particular,
       ch.Quantity AS Qty,
       printf('%.2f', ch.Amount) AS Amount,
       ch.TransDate AS IssueDate
FROM Housekeeping.tbHouseCharges AS ch
LEFT JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = ch.ItemID
WHERE ch.IDNum = trim(ifnull(@IDNum, ''))
ORDER BY ch.TransDate, ch.ChargeID;
