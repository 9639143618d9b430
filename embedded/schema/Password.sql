-- Password: the hospital's employees and their log-ins.

CREATE TABLE tbPasswordDepartment (
    DepartmentID TEXT COLLATE NOCASE PRIMARY KEY,
    Department   TEXT COLLATE NOCASE NOT NULL
);

-- One row per employee. The log-in user ID is EmployeeID. Password holds the access code
-- enciphered by the client's cipher (never the code itself); it may hold a blank inside.
-- DepartmentID 'HK' is housekeeping, '00' the system administrators, who may act for every
-- department. Status 'A' active, 'I' no longer allowed to log in.
CREATE TABLE tbPasswordMain (
    EmployeeID   TEXT    COLLATE NOCASE PRIMARY KEY,
    LastName     TEXT    COLLATE NOCASE NOT NULL,
    FirstName    TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    MiddleName   TEXT    COLLATE NOCASE NOT NULL DEFAULT '',
    DepartmentID TEXT    COLLATE NOCASE NOT NULL,
    Position     TEXT    COLLATE NOCASE,
    Password     TEXT    NOT NULL,
    Status       TEXT    COLLATE NOCASE NOT NULL DEFAULT 'A',
    DateCreated  TEXT
);
CREATE INDEX ixPasswordMain_Department ON tbPasswordMain (DepartmentID, LastName);
CREATE INDEX ixPasswordMain_Name ON tbPasswordMain (LastName, FirstName);
