-- params: @RoomClass, @ItemID
-- The rates of one item for the six room classes; the caller reads the column of its
-- patient's room class (RateA .. RateF).
SELECT i.ItemID AS ItemID,
       i.RateA AS RateA,
       i.RateB AS RateB,
       i.RateC AS RateC,
       i.RateD AS RateD,
       i.RateE AS RateE,
       i.RateF AS RateF
FROM Housekeeping.tbHouseItems AS i
WHERE i.ItemID = trim(ifnull(@ItemID, ''));
