-- params:
-- The master list of room checklist items, active and inactive, by code: the code, the
-- description, the section as the setup screen names it ('BedRoom', 'CR', or empty for any
-- other) and the status code ('A' active, 'I' inactive).
SELECT ItemID AS Code,
       Description AS Description,
       CASE Section WHEN '1' THEN 'BedRoom' WHEN '2' THEN 'CR' ELSE '' END AS Section,
       Status AS Status
FROM Housekeeping.tbHouse_BuildCheckList
ORDER BY ItemID;
