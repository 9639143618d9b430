-- params: @ItemID, @Description, @Section, @Status
-- Saves one checklist item: a new code adds the item, an existing code changes its
-- description, section ('1' bed room, '2' comfort room, '' other) and status ('A' or 'I').
-- A code that is not a whole number, or an empty description, changes nothing.
INSERT INTO Housekeeping.tbHouse_BuildCheckList (ItemID, Description, Section, Status)
SELECT CAST(trim(@ItemID) AS INTEGER), trim(@Description), ifnull(@Section, ''),
       CASE WHEN CAST(@Status AS TEXT) = 'I' THEN 'I' ELSE 'A' END
WHERE trim(ifnull(@ItemID, '')) <> ''
  AND trim(@ItemID) NOT GLOB '*[^0-9]*'
  AND trim(ifnull(@Description, '')) <> ''
ON CONFLICT (ItemID) DO UPDATE SET
    Description = excluded.Description,
    Section = excluded.Section,
    Status = excluded.Status;
