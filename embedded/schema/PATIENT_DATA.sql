-- PATIENT_DATA: patients, admissions and the hospital record, owned by the admission module.
-- Dates are ISO text: 'YYYY-MM-DD HH:MM:SS' for moments, 'YYYY-MM-DD' for birth dates.

-- The hospital itself: one row. An empty MTSServerName means the local machine.
CREATE TABLE tbhospitalinfo (
    HospitalID    INTEGER PRIMARY KEY,
    Company       TEXT    NOT NULL,
    Address1      TEXT    NOT NULL DEFAULT '',
    Address2      TEXT    NOT NULL DEFAULT '',
    Telephone     TEXT    NOT NULL DEFAULT '',
    MTSServerName TEXT    NOT NULL DEFAULT ''
);

-- One row per person, keyed by hospital number.
CREATE TABLE tbMaster (
    HospNum        TEXT    COLLATE NOCASE PRIMARY KEY,
    LastName       TEXT    COLLATE NOCASE NOT NULL,
    FirstName      TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    MiddleName     TEXT    COLLATE NOCASE,
    BirthDate      TEXT,
    Sex            TEXT    COLLATE NOCASE,
    CivilStatus    TEXT    COLLATE NOCASE,
    Address        TEXT,
    CardNumber     TEXT    COLLATE NOCASE,
    DateRegistered TEXT
);
CREATE INDEX ixMaster_Name ON tbMaster (LastName, FirstName);
CREATE INDEX ixMaster_CardNumber ON tbMaster (CardNumber);

-- One row per admission, keyed by admission number (IDNum). RoomID is the patient's present
-- room (the last one after a discharge). DcrDate is null while the patient is admitted:
-- a room is occupied exactly when an admission with a null DcrDate names it.
-- BillingDate is set by billing when the final bill is made. Disposition: how the patient
-- left ('Recovered', 'Improved', 'Transferred', 'HAMA', 'Expired', ...).
CREATE TABLE tbPatient (
    IDNum          TEXT    COLLATE NOCASE PRIMARY KEY,
    HospNum        TEXT    COLLATE NOCASE NOT NULL,
    AdmDate        TEXT    NOT NULL,
    DcrDate        TEXT,
    RoomID         TEXT    COLLATE NOCASE,
    ServiceID      TEXT    COLLATE NOCASE,
    AttendingDr1   TEXT    COLLATE NOCASE,
    AdmType        TEXT    COLLATE NOCASE,
    BillingDate    TEXT,
    Disposition    TEXT    COLLATE NOCASE
);
CREATE INDEX ixPatient_HospNum ON tbPatient (HospNum);
CREATE INDEX ixPatient_Room ON tbPatient (RoomID, DcrDate);
CREATE INDEX ixPatient_AdmDate ON tbPatient (AdmDate);
-- The admitted patients (DcrDate Null) by room, with what the ward board reads of them.
CREATE INDEX ixPatient_Admitted ON tbPatient (DcrDate, RoomID, IDNum, AdmDate);
CREATE INDEX ixPatient_Service ON tbPatient (ServiceID);

-- More of the admission: the confidentiality flag (names are shown masked) and diagnoses.
CREATE TABLE tbPatient2 (
    IDNum              TEXT    COLLATE NOCASE PRIMARY KEY,
    Confidential       INTEGER NOT NULL DEFAULT 0,
    AdmittingDiagnosis TEXT,
    FinalDiagnosis     TEXT
);

-- Last numbers drawn by the modules: one row. The housekeeping charge slips of the BIR form
-- are HouseKeeping (the prefix) followed by In_HKChargeslip, the next number to draw.
CREATE TABLE tbAdmNewLastNumber (
    ID               INTEGER PRIMARY KEY,
    HouseKeeping     TEXT    NOT NULL DEFAULT '',
    In_HKChargeslip  INTEGER NOT NULL DEFAULT 1,
    Out_HKChargeslip INTEGER NOT NULL DEFAULT 1
);
