-- Housekeeping: the housekeeping section's own records.
-- Dates are ISO text, 'YYYY-MM-DD HH:MM:SS' for moments and 'YYYY-MM-DD' for pure dates, in
-- local time. Flags are INTEGER 0/1. Codes and names compare without regard to case.

-- The section's setup: one row. isAllowBIRChargeslipSetting chooses the charge-slip numbering:
-- 0 the section's own counter (tbHouseChargeSlip), 1 the BIR-registered numbers kept by the
-- admission module (PATIENT_DATA's tbAdmNewLastNumber).
CREATE TABLE tbHouseKeepingSetup (
    SetupID                     INTEGER PRIMARY KEY,
    isAllowBIRChargeslipSetting INTEGER NOT NULL DEFAULT 0
);

-- The section's own charge-slip counter: one row; ChargeSlip is the number of the next slip
-- (slip text 'C' + at least five digits + 'Z'). A slip being saved takes its number by moving
-- the counter on from the value it read, and only while the counter still has that value.
CREATE TABLE tbHouseChargeSlip (
    ID          INTEGER PRIMARY KEY,
    ChargeSlip  INTEGER NOT NULL
);

-- Users' rights: one row per employee. Each flag column is one right; Null means not given.
CREATE TABLE tbUserSettings (
    EmployeeID    TEXT    COLLATE NOCASE PRIMARY KEY,
    SR            INTEGER,
    CL            INTEGER,
    CR            INTEGER,
    RO            INTEGER,
    DN            INTEGER,
    RoomAvail     INTEGER,
    RoomStat      INTEGER,
    RecentAdm     INTEGER,
    Cancellation  INTEGER,
    Reprint       INTEGER,
    UpdateRoom    INTEGER,
    RA            INTEGER,
    RC            INTEGER,
    RoomsCleaned  INTEGER,
    Defective     INTEGER,
    Income        INTEGER,
    Cleaning      INTEGER,
    Engineering   INTEGER,
    Activateroom  INTEGER,
    RoomLog       INTEGER,
    CheckList     INTEGER,
    UpdatedBy     TEXT    COLLATE NOCASE,
    DateUpdated   TEXT
);

-- The supervisors: only they pass the gate of the administration screens.
CREATE TABLE tbHouseSupervisor (
    EmployeeID  TEXT COLLATE NOCASE PRIMARY KEY
);

-- Linen and laundry items, with the rate charged per room class A to F. ItemID is also the
-- item's code in billing (the "other revenue" id that the charges and bill lines carry).
-- ItemType 'L' linen, 'S' laundry supplies, 'B' extra bed. Status 'A' active, 'I' withdrawn.
CREATE TABLE tbHouseItems (
    ItemID      TEXT    COLLATE NOCASE PRIMARY KEY,
    Description TEXT    COLLATE NOCASE NOT NULL,
    ItemType    TEXT    COLLATE NOCASE NOT NULL DEFAULT 'L',
    UnitPrice   REAL    NOT NULL DEFAULT 0,
    RateA       REAL    NOT NULL DEFAULT 0,
    RateB       REAL    NOT NULL DEFAULT 0,
    RateC       REAL    NOT NULL DEFAULT 0,
    RateD       REAL    NOT NULL DEFAULT 0,
    RateE       REAL    NOT NULL DEFAULT 0,
    RateF       REAL    NOT NULL DEFAULT 0,
    RevenueID   TEXT    COLLATE NOCASE NOT NULL DEFAULT 'HK',
    Status      TEXT    COLLATE NOCASE NOT NULL DEFAULT 'A'
);
CREATE INDEX ixHouseItems_Description ON tbHouseItems (Description);

-- Charges: one row per line of a charge slip. A revocation ('R') or cancellation ('X') is a
-- row of its own with negative Quantity and Amount under the same CSNumber, pointing at the
-- charge it undoes (RefChargeID). Every row is also posted to the patient's bill
-- (Billing's tbBillDailyBill, RefNum = CSNumber); DailyBillID names that bill line.
CREATE TABLE tbHouseCharges (
    ChargeID     INTEGER PRIMARY KEY,
    CSNumber     TEXT    COLLATE NOCASE NOT NULL,
    IDNum        TEXT    COLLATE NOCASE NOT NULL,
    HospNum      TEXT    COLLATE NOCASE NOT NULL,
    RoomID       TEXT    COLLATE NOCASE,
    ItemID       TEXT    COLLATE NOCASE NOT NULL,
    Quantity     INTEGER NOT NULL,
    Amount       REAL    NOT NULL,
    TransDate    TEXT    NOT NULL,
    UserID       TEXT    COLLATE NOCASE NOT NULL,
    ChargeType   TEXT    COLLATE NOCASE NOT NULL DEFAULT 'C',
    RefChargeID  INTEGER,
    DailyBillID  INTEGER
);
CREATE INDEX ixHouseCharges_IDNum ON tbHouseCharges (IDNum, CSNumber);
CREATE INDEX ixHouseCharges_CSNumber ON tbHouseCharges (CSNumber);
-- The guards read a slip's lines of one admission and item; on the hospital's server the
-- index keeps the range they hold to those lines.
CREATE INDEX ixHouseCharges_Slip ON tbHouseCharges (CSNumber, IDNum, ItemID);
CREATE INDEX ixHouseCharges_TransDate ON tbHouseCharges (TransDate);
-- A charge is reversed at most once: one revocation or cancellation names it.
CREATE UNIQUE INDEX uxHouseCharges_OneReversal ON tbHouseCharges (RefChargeID) WHERE RefChargeID IS NOT NULL;

-- Extra beds: an extra bed given to an admission on a charge slip is charged daily while
-- IsCharging is 1; clearing the patient for discharge stops it (DateStopped, StoppedBy).
CREATE TABLE tbHouseExtraBed (
    ExtraBedID   INTEGER PRIMARY KEY,
    IDNum        TEXT    COLLATE NOCASE NOT NULL,
    CSNumber     TEXT    COLLATE NOCASE NOT NULL,
    RoomID       TEXT    COLLATE NOCASE,
    DateStarted  TEXT    NOT NULL,
    DailyRate    REAL    NOT NULL DEFAULT 0,
    IsCharging   INTEGER NOT NULL DEFAULT 1,
    DateStopped  TEXT,
    StoppedBy    TEXT    COLLATE NOCASE
);
CREATE INDEX ixHouseExtraBed_IDNum ON tbHouseExtraBed (IDNum);

-- The housekeeping record of a room: one row per room that was ever vacated or closed.
-- * Vacated: the admission module writes IDNum, PatientStatus ('D' discharged, 'T'
--   transferred), DcrDate (the moment the patient left) and, for a transfer, NewRoomID, and
--   sets ForCleaning to 0: the room waits for the cleaning crew. Every outcome the crew
--   records (cleaned, closed for cleaning, defective) sets ForCleaning back to 1.
-- * Closed / for cleaning: Closed is 1 while the room is closed (its tbCoRoom.Status is 'C'),
--   with DateClosed, ClosedBy, the Housekeeper named for it and the Remarks.
-- Updateby and DateUpdated record the last change.
CREATE TABLE tbHousekeeping (
    RoomID        TEXT    COLLATE NOCASE PRIMARY KEY,
    IDNum         TEXT    COLLATE NOCASE,
    PatientStatus TEXT    COLLATE NOCASE,
    DcrDate       TEXT,
    NewRoomID     TEXT    COLLATE NOCASE,
    ForCleaning   INTEGER NOT NULL DEFAULT 1,
    Closed        INTEGER NOT NULL DEFAULT 0,
    DateClosed    TEXT,
    ClosedBy      TEXT    COLLATE NOCASE,
    Housekeeper   TEXT    COLLATE NOCASE,
    Remarks       TEXT,
    Updateby      TEXT    COLLATE NOCASE,
    DateUpdated   TEXT
);
CREATE INDEX ixHousekeeping_ForCleaning ON tbHousekeeping (ForCleaning, DcrDate);
CREATE INDEX ixHousekeeping_Closed ON tbHousekeeping (Closed);
-- All the ward board reads of a room's record, found by the room alone.
CREATE INDEX ixHousekeeping_Board ON tbHousekeeping (RoomID, ForCleaning, Closed, DateClosed, DcrDate);

-- The defective-room record: one row per room, its latest out-of-order ('D') or on-hold ('H')
-- period. IsOpen is 1 while the period stands (the room's tbCoRoom.Status is then Kind) and 0
-- once it ended: by an activation (ActivatedBy, DateActivated) or by another state, such as a
-- closing, that took its place (no activation stamp). DateEnded is the moment it ended, for
-- whatever reason. HoldDateStart and HoldDateEnd are pure dates; on hold stores the "until"
-- date in both.
CREATE TABLE tbHouseDefectiveRoom (
    RoomID        TEXT    COLLATE NOCASE PRIMARY KEY,
    Kind          TEXT    COLLATE NOCASE NOT NULL DEFAULT 'D',
    IsOpen        INTEGER NOT NULL DEFAULT 1,
    HoldDateStart TEXT,
    HoldDateEnd   TEXT,
    Remarks       TEXT,
    UpdatedBy     TEXT    COLLATE NOCASE,
    DateUpdated   TEXT,
    ActivatedBy   TEXT    COLLATE NOCASE,
    DateActivated TEXT,
    DateEnded     TEXT
);
CREATE INDEX ixHouseDefectiveRoom_Open ON tbHouseDefectiveRoom (IsOpen, Kind);
-- All the ward board reads of a room's period, found by the room alone.
CREATE INDEX ixHouseDefectiveRoom_Board ON tbHouseDefectiveRoom (RoomID, IsOpen, Kind, DateUpdated, DateActivated);

-- Whichever procedure ends a period (or opens the room's next one), its end is kept here, so
-- that a period ended by a closing still has an end for the reports.
CREATE TRIGGER trHouseDefectiveRoom_Ended AFTER UPDATE OF IsOpen ON tbHouseDefectiveRoom
WHEN OLD.IsOpen IS NOT NEW.IsOpen
BEGIN
    UPDATE tbHouseDefectiveRoom
    SET DateEnded = CASE WHEN NEW.IsOpen = 0 THEN strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') END
    WHERE RoomID = NEW.RoomID;
END;

-- A closing ends the room's open out-of-order or on-hold period (the room is no longer
-- defective), whichever procedure closed it; the period keeps no activation stamp and gets its
-- end above. The hospital's server has the same triggers.
CREATE TRIGGER trHousekeeping_ClosingEndsPeriod AFTER UPDATE OF Closed ON tbHousekeeping
WHEN NEW.Closed = 1 AND OLD.Closed IS NOT 1
BEGIN
    UPDATE tbHouseDefectiveRoom SET IsOpen = 0 WHERE RoomID = NEW.RoomID AND IsOpen = 1;
END;

CREATE TRIGGER trHousekeeping_ClosingEndsPeriodInsert AFTER INSERT ON tbHousekeeping
WHEN NEW.Closed = 1
BEGIN
    UPDATE tbHouseDefectiveRoom SET IsOpen = 0 WHERE RoomID = NEW.RoomID AND IsOpen = 1;
END;

-- The client sets the hold dates with statements of its own, as month/day/year text
-- ('03/05/2005'); they are kept as ISO dates so that ordering and ranges work.
CREATE TRIGGER trHouseDefectiveRoom_DatesInsert AFTER INSERT ON tbHouseDefectiveRoom
WHEN NEW.HoldDateStart GLOB '[0-9]*/[0-9]*/[0-9][0-9][0-9][0-9]*'
  OR NEW.HoldDateEnd GLOB '[0-9]*/[0-9]*/[0-9][0-9][0-9][0-9]*'
BEGIN
    UPDATE tbHouseDefectiveRoom SET HoldDateStart = HoldDateStart WHERE RoomID = NEW.RoomID;
END;

CREATE TRIGGER trHouseDefectiveRoom_Dates AFTER UPDATE OF HoldDateStart, HoldDateEnd ON tbHouseDefectiveRoom
WHEN NEW.HoldDateStart GLOB '[0-9]*/[0-9]*/[0-9][0-9][0-9][0-9]*'
  OR NEW.HoldDateEnd GLOB '[0-9]*/[0-9]*/[0-9][0-9][0-9][0-9]*'
BEGIN
    UPDATE tbHouseDefectiveRoom SET
        HoldDateStart = CASE WHEN HoldDateStart GLOB '[0-9]*/[0-9]*/[0-9][0-9][0-9][0-9]*' THEN
            printf('%04d-%02d-%02d',
                CAST(substr(substr(HoldDateStart, instr(HoldDateStart, '/') + 1),
                            instr(substr(HoldDateStart, instr(HoldDateStart, '/') + 1), '/') + 1, 4) AS INTEGER),
                CAST(substr(HoldDateStart, 1, instr(HoldDateStart, '/') - 1) AS INTEGER),
                CAST(substr(substr(HoldDateStart, instr(HoldDateStart, '/') + 1), 1,
                            instr(substr(HoldDateStart, instr(HoldDateStart, '/') + 1), '/') - 1) AS INTEGER))
            ELSE HoldDateStart END,
        HoldDateEnd = CASE WHEN HoldDateEnd GLOB '[0-9]*/[0-9]*/[0-9][0-9][0-9][0-9]*' THEN
            printf('%04d-%02d-%02d',
                CAST(substr(substr(HoldDateEnd, instr(HoldDateEnd, '/') + 1),
                            instr(substr(HoldDateEnd, instr(HoldDateEnd, '/') + 1), '/') + 1, 4) AS INTEGER),
                CAST(substr(HoldDateEnd, 1, instr(HoldDateEnd, '/') - 1) AS INTEGER),
                CAST(substr(substr(HoldDateEnd, instr(HoldDateEnd, '/') + 1), 1,
                            instr(substr(HoldDateEnd, instr(HoldDateEnd, '/') + 1), '/') - 1) AS INTEGER))
            ELSE HoldDateEnd END
    WHERE RoomID = NEW.RoomID;
END;

-- Cleanings: one row per cleaning of a room, by a housekeeper (Housekeeper: the housekeeper's
-- number from tbhousekeepers when it is all digits, otherwise a name as typed) on a Shift,
-- recorded by UpdatedBy. Checked is set when the room's checklist was saved afterwards.
CREATE TABLE tbHouseRoomCleaned (
    CleanID      INTEGER PRIMARY KEY,
    RoomID       TEXT    COLLATE NOCASE NOT NULL,
    IDNum        TEXT    COLLATE NOCASE,
    Housekeeper  TEXT    COLLATE NOCASE,
    Shift        TEXT    COLLATE NOCASE,
    DateCleaned  TEXT    NOT NULL,
    UpdatedBy    TEXT    COLLATE NOCASE,
    Remarks      TEXT,
    Checked      INTEGER NOT NULL DEFAULT 0,
    CheckedBy    TEXT    COLLATE NOCASE,
    DateChecked  TEXT
);
CREATE INDEX ixHouseRoomCleaned_Room ON tbHouseRoomCleaned (RoomID, CleanID);
CREATE INDEX ixHouseRoomCleaned_Date ON tbHouseRoomCleaned (DateCleaned);
-- A room's latest cleaning in one step, for the ward board's read of every room.
CREATE INDEX ixHouseRoomCleaned_RoomDate ON tbHouseRoomCleaned (RoomID, DateCleaned);

-- The client changes the remarks of a room's cleaning by room number alone; only the room's
-- latest cleaning takes them, so the remarks of earlier cleanings stay as recorded.
CREATE TRIGGER trHouseRoomCleaned_LatestRemarks BEFORE UPDATE OF Remarks ON tbHouseRoomCleaned
WHEN OLD.CleanID <> (SELECT max(c.CleanID) FROM tbHouseRoomCleaned c WHERE c.RoomID = OLD.RoomID)
BEGIN
    SELECT RAISE(IGNORE);
END;

-- The housekeeping log: one row per recorded change of a room (or another record of the
-- section). ModuleName and Version name the program that wrote it.
CREATE TABLE tbHouseKeepingLog (
    LogID       INTEGER PRIMARY KEY,
    LogDate     TEXT    NOT NULL,
    RoomID      TEXT    COLLATE NOCASE,
    HospNum     TEXT    COLLATE NOCASE,
    IDNum       TEXT    COLLATE NOCASE,
    UserID      TEXT    COLLATE NOCASE,
    Remarks     TEXT,
    ModuleName  TEXT    COLLATE NOCASE,
    Version     TEXT
);
CREATE INDEX ixHouseKeepingLog_Room ON tbHouseKeepingLog (RoomID, LogDate);
CREATE INDEX ixHouseKeepingLog_Date ON tbHouseKeepingLog (LogDate);
CREATE INDEX ixHouseKeepingLog_User ON tbHouseKeepingLog (UserID, LogDate);

-- The master list of room checklist items. Section '1' bed room, '2' comfort room, '' other.
-- Status 'A' active, 'I' inactive.
CREATE TABLE tbHouse_BuildCheckList (
    ItemID       INTEGER PRIMARY KEY,
    Description  TEXT    COLLATE NOCASE NOT NULL,
    Section      TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    Status       TEXT    COLLATE NOCASE NOT NULL DEFAULT 'A'
);

-- A room's checklist as last saved: one row per room and item. IsOK / IsNotOK are the two
-- marks of the cleaning screen (at most one of them is set).
CREATE TABLE tbHouseRoomChkList (
    RoomID       TEXT    COLLATE NOCASE NOT NULL,
    ItemID       INTEGER NOT NULL,
    Description  TEXT,
    IsOK         INTEGER NOT NULL DEFAULT 0,
    IsNotOK      INTEGER NOT NULL DEFAULT 0,
    Remarks      TEXT,
    UpdatedBy    TEXT    COLLATE NOCASE,
    DateUpdated  TEXT,
    PRIMARY KEY (RoomID, ItemID)
);

-- Work shifts of the cleaning crew.
CREATE TABLE tbHouse_shift (
    ShiftID    INTEGER PRIMARY KEY,
    Shift      TEXT    COLLATE NOCASE NOT NULL,
    TimeStart  TEXT,
    TimeEnd    TEXT
);

-- The housekeepers (the cleaning crew): RecCount is the housekeeper's number. Status 1
-- active, 0 in-active.
CREATE TABLE tbhousekeepers (
    RecCount    INTEGER PRIMARY KEY,
    LastName    TEXT    COLLATE NOCASE NOT NULL,
    FirstName   TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    MiddleName  TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    Status      INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX ixhousekeepers_Name ON tbhousekeepers (Status, LastName);
