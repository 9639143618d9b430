-- params: @ItemID, @Description, @Section, @Status, @IsNew
-- Saves one checklist item: description, section ('1' bed room, '2' comfort room, '' other) and
-- status ('A' or 'I'). A code that is not a whole number, or an empty description, changes
-- nothing.
-- @IsNew '1': adds the item under @ItemID while that number is free, under the next free one
--   otherwise; the insert itself decides, so an item another workstation just added is never
--   overwritten.
-- Otherwise (the call of older workstations, with four values): a new code adds the item, an
--   existing code changes it.
INSERT INTO Housekeeping.tbHouse_BuildCheckList (ItemID, Description, Section, Status)
SELECT CAST(trim(@ItemID) AS INTEGER), trim(@Description), ifnull(@Section, ''),
       CASE WHEN CAST(@Status AS TEXT) = 'I' THEN 'I' ELSE 'A' END
WHERE trim(ifnull(CAST(@IsNew AS TEXT), '')) <> '1'
  AND trim(ifnull(@ItemID, '')) <> ''
  AND trim(@ItemID) NOT GLOB '*[^0-9]*'
  AND trim(ifnull(@Description, '')) <> ''
ON CONFLICT (ItemID) DO UPDATE SET
    Description = excluded.Description,
    Section = excluded.Section,
    Status = excluded.Status;

INSERT INTO Housekeeping.tbHouse_BuildCheckList (ItemID, Description, Section, Status)
SELECT CASE WHEN trim(ifnull(@ItemID, '')) <> ''
                 AND trim(@ItemID) NOT GLOB '*[^0-9]*'
                 AND CAST(trim(@ItemID) AS INTEGER) > 0
                 AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouse_BuildCheckList AS c
                                 WHERE c.ItemID = CAST(trim(@ItemID) AS INTEGER))
            THEN CAST(trim(@ItemID) AS INTEGER)
            ELSE (SELECT ifnull(max(c.ItemID), 0) + 1 FROM Housekeeping.tbHouse_BuildCheckList AS c) END,
       trim(@Description), ifnull(@Section, ''),
       CASE WHEN CAST(@Status AS TEXT) = 'I' THEN 'I' ELSE 'A' END
WHERE trim(ifnull(CAST(@IsNew AS TEXT), '')) = '1'
  AND trim(ifnull(@Description, '')) <> '';

SELECT hk_raise('No free checklist item number could be drawn. Nothing was saved.')
WHERE trim(ifnull(CAST(@IsNew AS TEXT), '')) = '1' AND trim(ifnull(@Description, '')) <> '' AND changes() = 0;
