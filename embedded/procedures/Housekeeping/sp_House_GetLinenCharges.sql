-- params: @Search
-- The linen charges that can still be cancelled (charges nothing has reversed), across all
-- patients. The text finds an admission number or a slip number by its beginning, or a
-- patient by the beginning of the last name (confidential patients never by name), in any
-- case as on the server; an empty text lists the charges of the patients still admitted.
-- Newest first. Columns by position:
-- admission, patient (masked when confidential), slip, item, description, quantity, amount,
-- date, then the hospital number and the room that a cancellation passes on, and the charge.
SELECT c.IDNum AS [Adm.Number],
       CASE WHEN x.Confidential = 1
            THEN ReplaceCharsAsterisks(m.LastName) || ', '
                 || ReplaceCharsAsterisks(m.FirstName)
            ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, ''))
       END AS [Patient Name],
       c.CSNumber AS [ChargeSlip#],
       c.ItemID AS Code,
       ifnull(i.Description, c.ItemID) AS Particular,
       c.Quantity AS Qty,
       printf('%.2f', c.Amount) AS Amount,
       c.TransDate AS IssueDate,
       c.HospNum AS HospNum,
       c.RoomID AS RoomID,
       c.ChargeID AS ChargeID
FROM Housekeeping.tbHouseCharges AS c
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = c.IDNum
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS x ON x.IDNum = c.IDNum
LEFT JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = c.ItemID
WHERE c.ChargeType = 'C'
  AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges AS r WHERE r.RefChargeID = c.ChargeID)
  AND (CASE WHEN trim(ifnull(@Search, '')) = '' THEN p.DcrDate IS NULL
            ELSE upper(substr(c.IDNum, 1, length(trim(@Search)))) = upper(trim(@Search))
                 OR upper(substr(c.CSNumber, 1, length(trim(@Search)))) = upper(trim(@Search))
                 OR (ifnull(x.Confidential, 0) = 0 AND upper(substr(m.LastName, 1, length(trim(@Search)))) = upper(trim(@Search)))
       END)
ORDER BY c.TransDate DESC, c.ChargeID DESC;
