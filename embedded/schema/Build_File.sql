-- Build_File: the hospital's master files (stations, room types, rooms, services, doctors).
-- Codes and names compare without regard to case, as on the hospital's server.

-- Nursing units. Status 'A' active, 'I' no longer used (left out of the patient list's tree).
CREATE TABLE tbCoStation (
    StationID    TEXT    COLLATE NOCASE PRIMARY KEY,
    Station      TEXT    COLLATE NOCASE NOT NULL,
    Location     TEXT,
    LocalNumber  TEXT,
    Status       TEXT    COLLATE NOCASE NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoStation_Station ON tbCoStation (Station);

-- Room classes 'A' to 'F': the linen rates of an item are given per class.
CREATE TABLE tbCoRoomClass (
    RoomClassID  TEXT    COLLATE NOCASE PRIMARY KEY,
    RoomClass    TEXT    COLLATE NOCASE NOT NULL,
    Status       TEXT    COLLATE NOCASE NOT NULL DEFAULT 'A'
);

-- Accommodations (room types: suite, private, semi-private, ward ...). A room's class is the
-- class of its accommodation.
CREATE TABLE tbCoAccomodation (
    AccomodationID TEXT  COLLATE NOCASE PRIMARY KEY,
    Accomodation   TEXT  COLLATE NOCASE NOT NULL,
    RoomClassID    TEXT  COLLATE NOCASE NOT NULL REFERENCES tbCoRoomClass (RoomClassID),
    RoomRate       REAL  NOT NULL DEFAULT 0,
    Status         TEXT  COLLATE NOCASE NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoAccomodation_Accomodation ON tbCoAccomodation (Accomodation);

-- Medical services a patient is admitted under.
CREATE TABLE tbCoService (
    ServiceID    TEXT    COLLATE NOCASE PRIMARY KEY,
    Service      TEXT    COLLATE NOCASE NOT NULL,
    Status       TEXT    COLLATE NOCASE NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoService_Service ON tbCoService (Service);

-- The room master. Status is the room's state code, the one place that says what state a
-- room is in: 'A' active (in service; occupied or vacant, which the admissions tell),
-- 'I' inactive, 'D' out of order / defective, 'H' on hold until a date, 'C' closed / for
-- cleaning. Null reads as the empty code. The details of a 'D', 'H' or 'C' state (dates,
-- remarks, who) are the housekeeping records (Housekeeping's tbHouseDefectiveRoom and
-- tbHousekeeping).
CREATE TABLE tbCoRoom (
    RoomID         TEXT    COLLATE NOCASE PRIMARY KEY,
    Description    TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    StationID      TEXT    COLLATE NOCASE NOT NULL REFERENCES tbCoStation (StationID),
    AccomodationID TEXT    COLLATE NOCASE NOT NULL REFERENCES tbCoAccomodation (AccomodationID),
    NoOfBeds       INTEGER NOT NULL DEFAULT 1,
    AdditionalBeds INTEGER NOT NULL DEFAULT 0,
    LocalNumber    TEXT,
    Status         TEXT    COLLATE NOCASE,
    Remarks        TEXT
);
-- Status rides along so the ward board reads every room in its order off the index alone.
CREATE INDEX ixCoRoom_Station ON tbCoRoom (StationID, RoomID, Status);
CREATE INDEX ixCoRoom_Accomodation ON tbCoRoom (AccomodationID, RoomID);
CREATE INDEX ixCoRoom_Status ON tbCoRoom (Status);

CREATE TABLE tbCoDoctor (
    DoctorID       TEXT    COLLATE NOCASE PRIMARY KEY,
    LastName       TEXT    COLLATE NOCASE NOT NULL,
    FirstName      TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    MiddleName     TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    Specialization TEXT    COLLATE NOCASE,
    Status         TEXT    COLLATE NOCASE NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoDoctor_Name ON tbCoDoctor (LastName, FirstName);
