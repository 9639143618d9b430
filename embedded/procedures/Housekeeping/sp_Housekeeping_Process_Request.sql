-- params: @IDNum
-- The admission's pending requests to the housekeeping section as lines of a charge slip,
-- priced by the room class of the patient's room. Read by position: 1 the item, 3 the
-- quantity, 4 the amount, 5 the request number that the logbook procedure closes.
SELECT '' AS [ ],
       n.ItemID AS CODE,
       ifnull(i.Description, n.ItemID) AS [ITEM DESCRIPTION],
       n.Quantity AS QUANTITY,
       hk_cents(n.Quantity * CASE a.RoomClassID WHEN 'A' THEN i.RateA WHEN 'B' THEN i.RateB WHEN 'C' THEN i.RateC
                                             WHEN 'D' THEN i.RateD WHEN 'E' THEN i.RateE WHEN 'F' THEN i.RateF
                                             ELSE 0 END) AS AMOUNT,
       n.RequestNum AS [REQUEST #]
FROM Station.tbNurseLogbook AS n
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = n.IDNum
LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = p.RoomID
LEFT JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
LEFT JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = n.ItemID
WHERE n.IDNum = trim(ifnull(@IDNum, ''))
  AND n.DepartmentID = 'HK'
  AND n.RequestStatus = 'P'
  AND p.DcrDate IS NULL
ORDER BY n.IsUrgent DESC, n.RequestDate, n.RequestNum;
