-- params: @Mode, @Search
-- The active linen and laundry items for the charge slip and its item picker ('1'): the one
-- item whose code is the search text when there is one, otherwise the items whose code or
-- description starts with it (every item for an empty text). Columns: ItemID, Description,
-- UnitPrice (the picker reads them by position, the slip by name).
SELECT i.ItemID AS ItemID,
       i.Description AS Description,
       i.UnitPrice AS UnitPrice
FROM Housekeeping.tbHouseItems AS i
WHERE CAST(@Mode AS TEXT) = '1'
  AND i.Status = 'A'
  AND (i.ItemID = trim(ifnull(@Search, ''))
       OR NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseItems AS x
                      WHERE x.Status = 'A' AND x.ItemID = trim(ifnull(@Search, '')))
          AND (i.ItemID LIKE trim(ifnull(@Search, '')) || '%'
               OR i.Description LIKE trim(ifnull(@Search, '')) || '%'))
ORDER BY i.ItemID;
