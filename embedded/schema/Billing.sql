-- Billing: the patients' bills.

-- Revenue centres: which department a bill line belongs to ('HK' housekeeping linen,
-- 'RB' room and board, 'PH' pharmacy, ...).
CREATE TABLE tbBillRevenue (
    RevenueID  TEXT COLLATE NOCASE PRIMARY KEY,
    Revenue    TEXT COLLATE NOCASE NOT NULL
);

-- The daily bill: one row per line posted to an admission's bill. RefNum is the document that
-- posted it (for housekeeping, the charge slip number); a revocation posts the same item under
-- the same RefNum with negative quantity and amount.
CREATE TABLE tbBillDailyBill (
    DailyBillID  INTEGER PRIMARY KEY,
    IDNum        TEXT    COLLATE NOCASE NOT NULL,
    HospNum      TEXT    COLLATE NOCASE,
    TransDate    TEXT    NOT NULL,
    RevenueID    TEXT    COLLATE NOCASE NOT NULL,
    ItemID       TEXT    COLLATE NOCASE NOT NULL,
    Description  TEXT,
    RefNum       TEXT    COLLATE NOCASE,
    RoomID       TEXT    COLLATE NOCASE,
    Quantity     REAL    NOT NULL DEFAULT 1,
    Amount       REAL    NOT NULL DEFAULT 0,
    UserID       TEXT    COLLATE NOCASE
);
CREATE INDEX ixDailyBill_Item ON tbBillDailyBill (IDNum, ItemID, RefNum);
CREATE INDEX ixDailyBill_RefNum ON tbBillDailyBill (RefNum);
CREATE INDEX ixDailyBill_TransDate ON tbBillDailyBill (TransDate);
