-- params: @DateFrom, @DateTo
-- The rows of the linen income report: per day from @DateFrom to @DateTo (mm/dd/yyyy text,
-- both days whole) and per item, what was charged, what was taken back by revocations and
-- cancellations, and the net income. Amounts are rounded to the cent.
WITH arg AS (
    SELECT ifnull(@DateFrom, '') AS DateFrom, ifnull(@DateTo, '') AS DateTo
),
parts AS (
    SELECT *,
           substr(DateFrom, 1, instr(DateFrom, '/') - 1) AS FromMonth,
           substr(DateFrom, instr(DateFrom, '/') + 1) AS FromRest,
           substr(DateTo, 1, instr(DateTo, '/') - 1) AS ToMonth,
           substr(DateTo, instr(DateTo, '/') + 1) AS ToRest
    FROM arg
),
period AS (
    SELECT *,
           printf('%04d-%02d-%02d',
                  CAST(substr(FromRest, instr(FromRest, '/') + 1, 4) AS INTEGER),
                  CAST(FromMonth AS INTEGER),
                  CAST(substr(FromRest, 1, instr(FromRest, '/') - 1) AS INTEGER)) AS FirstDay,
           printf('%04d-%02d-%02d',
                  CAST(substr(ToRest, instr(ToRest, '/') + 1, 4) AS INTEGER),
                  CAST(ToMonth AS INTEGER),
                  CAST(substr(ToRest, 1, instr(ToRest, '/') - 1) AS INTEGER)) AS LastDay
    FROM parts
)
SELECT date(c.TransDate) AS TransDay,
       c.ItemID AS ItemID,
       ifnull(i.Description, c.ItemID) AS Description,
       sum(c.Quantity) AS Quantity,
       round(sum(CASE WHEN c.Amount > 0 THEN c.Amount ELSE 0 END), 2) + 0.0 AS Charged,
       round(sum(CASE WHEN c.Amount < 0 THEN c.Amount ELSE 0 END), 2) + 0.0 AS Returned,
       round(sum(c.Amount), 2) + 0.0 AS NetIncome
FROM period AS p
JOIN Housekeeping.tbHouseCharges AS c
  ON c.TransDate >= p.FirstDay AND c.TransDate < date(p.LastDay, '+1 day')
LEFT JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = c.ItemID
GROUP BY date(c.TransDate), c.ItemID
ORDER BY date(c.TransDate), c.ItemID;
