-- params: @ItemID
-- The item's code in billing, which is its own code here.
SELECT i.ItemID AS OtherRevenueID
FROM Housekeeping.tbHouseItems AS i
WHERE i.ItemID = trim(ifnull(@ItemID, ''));
