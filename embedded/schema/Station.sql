-- Station: what the nursing stations record.

-- Discharge notices: at most one per admission. RecordStatus 'A' standing, 'R' revoked by the
-- station. BilledDate is set by billing when the patient's bill is final. The housekeeping
-- section's clearance is kept on the notice: ClearDate (null until cleared), ClearedBy (the
-- employee code of the user who cleared it) and ClearRemarks (at most 30 characters).
CREATE TABLE tbNurseDischargeNotice (
    IDNum          TEXT    COLLATE NOCASE PRIMARY KEY,
    StationID      TEXT    COLLATE NOCASE,
    NoticeDate     TEXT,
    OrderedDate    TEXT,
    DischargeNurse TEXT    COLLATE NOCASE,
    Remarks        TEXT,
    RecordStatus   TEXT    COLLATE NOCASE NOT NULL DEFAULT 'A',
    BilledDate     TEXT,
    ClearDate      TEXT,
    ClearedBy      TEXT    COLLATE NOCASE,
    ClearRemarks   TEXT
);
CREATE INDEX ixDischargeNotice_NoticeDate ON tbNurseDischargeNotice (NoticeDate);

-- The nurses' logbook of requests to other departments: one row per requested item.
-- DepartmentID 'HK' for the housekeeping section. RequestStatus 'P' pending, 'S' served
-- (charged on the slip ChargeSlip), 'R' revoked. IsUrgent marks a request to be highlighted.
CREATE TABLE tbNurseLogbook (
    RequestNum     INTEGER PRIMARY KEY,
    IDNum          TEXT    COLLATE NOCASE NOT NULL,
    StationID      TEXT    COLLATE NOCASE,
    DepartmentID   TEXT    COLLATE NOCASE NOT NULL DEFAULT 'HK',
    RequestDate    TEXT    NOT NULL,
    ItemID         TEXT    COLLATE NOCASE NOT NULL,
    Quantity       INTEGER NOT NULL DEFAULT 1,
    Remarks        TEXT,
    RequestedBy    TEXT    COLLATE NOCASE,
    IsUrgent       INTEGER NOT NULL DEFAULT 0,
    RequestStatus  TEXT    COLLATE NOCASE NOT NULL DEFAULT 'P',
    ChargeSlip     TEXT    COLLATE NOCASE,
    ProcessedBy    TEXT    COLLATE NOCASE,
    ProcessedDate  TEXT,
    RevokedBy      TEXT    COLLATE NOCASE,
    RevokedDate    TEXT
);
CREATE INDEX ixNurseLogbook_Pending ON tbNurseLogbook (DepartmentID, RequestStatus, IDNum);
CREATE INDEX ixNurseLogbook_IDNum ON tbNurseLogbook (IDNum);
