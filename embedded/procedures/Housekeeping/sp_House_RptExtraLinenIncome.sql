-- params: @DateFrom, @DateTo
-- The rows of the linen income report: per day from @DateFrom to @DateTo (mm/dd/yyyy text,
-- both days whole) and per item, what was charged, what was taken back by revocations and
-- cancellations, and the net income. Amounts are rounded to the cent.
WITH arg AS (
    SELECT ifnull(@DateFrom, '') AS DateFrom, ifnull(@DateTo, '') AS DateTo
),
period AS (
    SELECT *, hk_day(DateFrom) AS FirstDay, hk_day(DateTo) AS LastDay
    FROM arg
)
SELECT date(c.TransDate) AS TransDay,
       c.ItemID AS ItemID,
       ifnull(i.Description, c.ItemID) AS Description,
       sum(c.Quantity) AS Quantity,
       hk_cents(sum(CASE WHEN c.Amount > 0 THEN c.Amount ELSE 0 END)) AS Charged,
       hk_cents(sum(CASE WHEN c.Amount < 0 THEN c.Amount ELSE 0 END)) AS Returned,
       hk_cents(sum(c.Amount)) AS NetIncome
FROM period AS p
JOIN Housekeeping.tbHouseCharges AS c
  ON c.TransDate >= p.FirstDay AND c.TransDate < date(p.LastDay, '+1 day')
LEFT JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = c.ItemID
GROUP BY date(c.TransDate), c.ItemID
ORDER BY date(c.TransDate), c.ItemID;
