-- The objects the housekeeping program adds to the hospital's databases, or whose behaviour it
-- changed; everything else it reads and calls belongs to the hospital system. Run it once on
-- the database server, as a login that may create tables and procedures in Housekeeping and
-- use the tables of Station, Billing, PATIENT_DATA, Build_File and Password that the procedures
-- name (SQL Server 2016 SP1 or later):
--
--     sqlcmd -S dbserver.hospital.local -E -b -I -i sqlserver/housekeeping-objects.sql
--
-- Running it again changes nothing: each table and column is created only when it is missing,
-- and each procedure and trigger is replaced by the same text. A procedure of the hospital's of
-- the same name (the charge, discharge-notice and nurse-request procedures) is replaced: keep a
-- copy of its text (sp_helptext) before the first run. Keep it in step with
-- embedded/schema/Housekeeping.sql and embedded/procedures/Housekeeping/ (the test of the
-- embedded database compares them; every trigger of the embedded schema has its copy here, but
-- the two that turn the client's month-first hold dates into the embedded copy's ISO text: here
-- the hold dates stay the hospital's columns, which the program writes under SET DATEFORMAT mdy
-- and its procedures read with style 101).
--
-- Conventions of the procedures: every argument arrives as text and is converted, never the
-- column it is compared with, so that the tables are searched by their indexes; codes are
-- trimmed; dates arrive month-first (MM/dd/yyyy) and are read with style 101. A refused call
-- raises error 50000 with the text the screens show, and changes nothing.
-- The write decides: every guard (still pending? already reversed? still waiting? number still
-- free?) is a conditional write whose row count decides, never a read followed by a write (a
-- plain read holds no lock at READ COMMITTED).
-- A procedure that writes respects its caller's transaction: it opens a transaction of its own
-- only when none is open (@@TRANCOUNT = 0) and otherwise sets a save point; on an error it rolls
-- back the whole transaction only when it opened it, otherwise only to its save point (when the
-- transaction can still commit), and raises the error again, so the caller decides. With a
-- transaction of its own it runs with XACT_ABORT ON, so that an error its CATCH cannot catch,
-- or the client's timeout, never leaves that transaction open; inside the caller's it leaves
-- XACT_ABORT to the caller, whose transaction a refusal would otherwise doom.
--
-- The procedures keep the ANSI_NULLS and QUOTED_IDENTIFIER options of their creation; the
-- script sets them and the five other options of an index build first (sqlcmd runs with -I as
-- well). It creates no filtered index, indexed view or index on a computed column: a hospital's
-- own procedures, triggers, SQL Agent job steps and older clients that write tbHouseCharges
-- under other options keep working.

SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
SET ANSI_PADDING ON;
SET ANSI_WARNINGS ON;
SET ARITHABORT ON;
SET CONCAT_NULL_YIELDS_NULL ON;
SET NUMERIC_ROUNDABORT OFF;
GO

USE Housekeeping;
GO

-- Before anything is created: every hospital table, column and function the procedures use
-- must be there (a test derives the list from the procedures' text), and every negative line of
-- tbHouseCharges must pair with the charge it reversed; otherwise the script stops here with one
-- message and installs nothing (SET NOEXEC keeps the later batches from running when sqlcmd was
-- not started with -b; the script's last batch turns it off again).
DECLARE @Missing nvarchar(2000) = N'';  -- RAISERROR takes no max type
SELECT @Missing = @Missing + CASE WHEN @Missing = N'' THEN N'' ELSE N', ' END + n.TableName + N'.' + n.ColumnName
FROM (VALUES
        (N'Housekeeping.dbo.tbHouseCharges', N'ChargeID'), (N'Housekeeping.dbo.tbHouseCharges', N'CSNumber'),
        (N'Housekeeping.dbo.tbHouseCharges', N'IDNum'), (N'Housekeeping.dbo.tbHouseCharges', N'HospNum'),
        (N'Housekeeping.dbo.tbHouseCharges', N'RoomID'), (N'Housekeeping.dbo.tbHouseCharges', N'ItemID'),
        (N'Housekeeping.dbo.tbHouseCharges', N'Quantity'), (N'Housekeeping.dbo.tbHouseCharges', N'Amount'),
        (N'Housekeeping.dbo.tbHouseCharges', N'TransDate'), (N'Housekeeping.dbo.tbHouseCharges', N'UserID'),
        (N'Housekeeping.dbo.tbHouseChargeSlip', N'ChargeSlip'),
        (N'Housekeeping.dbo.tbHouse_BuildCheckList', N'ItemID'), (N'Housekeeping.dbo.tbHouse_BuildCheckList', N'Description'),
        (N'Housekeeping.dbo.tbHouse_BuildCheckList', N'Section'), (N'Housekeeping.dbo.tbHouse_BuildCheckList', N'Status'),
        (N'Housekeeping.dbo.tbHouseItems', N'ItemID'), (N'Housekeeping.dbo.tbHouseItems', N'Description'),
        (N'Housekeeping.dbo.tbHouseItems', N'ItemType'),
        (N'Housekeeping.dbo.tbHousekeeping', N'RoomID'), (N'Housekeeping.dbo.tbHousekeeping', N'ForCleaning'),
        (N'Housekeeping.dbo.tbHousekeeping', N'Closed'), (N'Housekeeping.dbo.tbHousekeeping', N'IDNum'),
        (N'Housekeeping.dbo.tbhousekeepers', N'RecCount'), (N'Housekeeping.dbo.tbhousekeepers', N'LastName'),
        (N'Housekeeping.dbo.tbhousekeepers', N'MiddleName'), (N'Housekeeping.dbo.tbhousekeepers', N'FirstName'),
        (N'Housekeeping.dbo.tbhousekeepers', N'Status'),
        (N'Housekeeping.dbo.tbHouseRoomChkList', N'RoomID'), (N'Housekeeping.dbo.tbHouseRoomChkList', N'ItemID'),
        (N'Housekeeping.dbo.tbHouseRoomChkList', N'DateUpdated'),
        (N'Housekeeping.dbo.tbHouseRoomCleaned', N'CleanID'), (N'Housekeeping.dbo.tbHouseRoomCleaned', N'RoomID'),
        (N'Housekeeping.dbo.tbHouseRoomCleaned', N'Remarks'),
        (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'RoomID'), (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'Kind'),
        (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'IsOpen'), (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'DateActivated'),
        (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'HoldDateStart'), (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'HoldDateEnd'),
        (N'Housekeeping.dbo.tbHouseKeepingLog', N'LogID'), (N'Housekeeping.dbo.tbHouseKeepingLog', N'LogDate'),
        (N'Housekeeping.dbo.tbUserSettings', N'EmployeeID'), (N'Housekeeping.dbo.tbUserSettings', N'DateUpdated'),
        (N'Billing.dbo.tbBillDailyBill', N'DailyBillID'), (N'Billing.dbo.tbBillDailyBill', N'RevenueID'),
        (N'Billing.dbo.tbBillDailyBill', N'RefNum'),
        (N'Station.dbo.tbNurseLogbook', N'RequestNum'), (N'Station.dbo.tbNurseLogbook', N'RequestStatus'),
        (N'Station.dbo.tbNurseLogbook', N'DepartmentID'), (N'Station.dbo.tbNurseLogbook', N'RevokedBy'),
        (N'Station.dbo.tbNurseDischargeNotice', N'IDNum'), (N'Station.dbo.tbNurseDischargeNotice', N'RecordStatus'),
        (N'Station.dbo.tbNurseDischargeNotice', N'ClearDate'), (N'Station.dbo.tbNurseDischargeNotice', N'ClearedBy'),
        (N'Station.dbo.tbNurseDischargeNotice', N'ClearRemarks'), (N'Station.dbo.tbNurseDischargeNotice', N'BilledDate'),
        (N'PATIENT_DATA.dbo.tbPatient', N'IDNum'), (N'PATIENT_DATA.dbo.tbPatient', N'DcrDate'),
        (N'PATIENT_DATA.dbo.tbPatient', N'AttendingDr1'),
        (N'PATIENT_DATA.dbo.tbPatient2', N'Confidential'), (N'PATIENT_DATA.dbo.tbMaster', N'HospNum'),
        (N'Build_File.dbo.tbCoRoom', N'RoomID'), (N'Build_File.dbo.tbCoRoom', N'Status'),
        (N'Build_File.dbo.tbCoRoom', N'StationID'), (N'Build_File.dbo.tbCoRoom', N'AccomodationID'),
        (N'Build_File.dbo.tbCoStation', N'StationID'), (N'Build_File.dbo.tbCoAccomodation', N'AccomodationID'),
        (N'Build_File.dbo.tbCoDoctor', N'DoctorID'),
        (N'Password.dbo.tbPasswordMain', N'EmployeeID'),
        (N'Billing.dbo.tbBillDailyBill', N'Amount'), (N'Billing.dbo.tbBillDailyBill', N'Description'),
        (N'Billing.dbo.tbBillDailyBill', N'HospNum'), (N'Billing.dbo.tbBillDailyBill', N'IDNum'),
        (N'Billing.dbo.tbBillDailyBill', N'ItemID'), (N'Billing.dbo.tbBillDailyBill', N'Quantity'),
        (N'Billing.dbo.tbBillDailyBill', N'RoomID'), (N'Billing.dbo.tbBillDailyBill', N'TransDate'),
        (N'Billing.dbo.tbBillDailyBill', N'UserID'), (N'Build_File.dbo.tbCoAccomodation', N'Accomodation'),
        (N'Build_File.dbo.tbCoDoctor', N'FirstName'), (N'Build_File.dbo.tbCoDoctor', N'LastName'),
        (N'Build_File.dbo.tbCoDoctor', N'MiddleName'), (N'Build_File.dbo.tbCoRoom', N'Description'),
        (N'Build_File.dbo.tbCoRoom', N'NoOfBeds'), (N'Build_File.dbo.tbCoRoom', N'Remarks'),
        (N'Build_File.dbo.tbCoStation', N'Station'), (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'DateUpdated'),
        (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'Remarks'),
        (N'Housekeeping.dbo.tbHouseDefectiveRoom', N'UpdatedBy'),
        (N'Housekeeping.dbo.tbHouseKeepingLog', N'HospNum'), (N'Housekeeping.dbo.tbHouseKeepingLog', N'IDNum'),
        (N'Housekeeping.dbo.tbHouseKeepingLog', N'ModuleName'), (N'Housekeeping.dbo.tbHouseKeepingLog', N'Remarks'),
        (N'Housekeeping.dbo.tbHouseKeepingLog', N'RoomID'), (N'Housekeeping.dbo.tbHouseKeepingLog', N'UserID'),
        (N'Housekeeping.dbo.tbHouseKeepingLog', N'Version'),
        (N'Housekeeping.dbo.tbHouseRoomChkList', N'Description'),
        (N'Housekeeping.dbo.tbHouseRoomChkList', N'IsNotOK'), (N'Housekeeping.dbo.tbHouseRoomChkList', N'IsOK'),
        (N'Housekeeping.dbo.tbHouseRoomCleaned', N'Checked'), (N'Housekeeping.dbo.tbHouseRoomCleaned', N'CheckedBy'),
        (N'Housekeeping.dbo.tbHouseRoomCleaned', N'DateChecked'),
        (N'Housekeeping.dbo.tbHouseRoomCleaned', N'DateCleaned'),
        (N'Housekeeping.dbo.tbHouseRoomCleaned', N'Housekeeper'), (N'Housekeeping.dbo.tbHouseRoomCleaned', N'Shift'),
        (N'Housekeeping.dbo.tbHousekeeping', N'DateClosed'), (N'Housekeeping.dbo.tbHousekeeping', N'DcrDate'),
        (N'Housekeeping.dbo.tbHousekeeping', N'Updateby'),
        (N'Housekeeping.dbo.tbHousekeeping', N'NewRoomID'), (N'Housekeeping.dbo.tbHousekeeping', N'PatientStatus'),
        (N'PATIENT_DATA.dbo.tbAdmNewLastNumber', N'HouseKeeping'),
        (N'PATIENT_DATA.dbo.tbAdmNewLastNumber', N'In_HKChargeslip'), (N'PATIENT_DATA.dbo.tbMaster', N'FirstName'),
        (N'PATIENT_DATA.dbo.tbMaster', N'HospNum'), (N'PATIENT_DATA.dbo.tbMaster', N'LastName'),
        (N'PATIENT_DATA.dbo.tbMaster', N'MiddleName'), (N'PATIENT_DATA.dbo.tbPatient', N'AdmDate'),
        (N'PATIENT_DATA.dbo.tbPatient', N'Disposition'), (N'PATIENT_DATA.dbo.tbPatient', N'HospNum'),
        (N'PATIENT_DATA.dbo.tbPatient', N'RoomID'), (N'PATIENT_DATA.dbo.tbPatient2', N'AdmittingDiagnosis'),
        (N'PATIENT_DATA.dbo.tbPatient2', N'FinalDiagnosis'), (N'PATIENT_DATA.dbo.tbPatient2', N'IDNum'),
        (N'Password.dbo.tbPasswordMain', N'FirstName'), (N'Password.dbo.tbPasswordMain', N'LastName'),
        (N'Password.dbo.tbPasswordMain', N'MiddleName'), (N'Password.dbo.tbPasswordMain', N'Password'),
        (N'Password.dbo.tbPasswordMain', N'Status'), (N'Password.dbo.tbPasswordMain', N'DepartmentID'),
        (N'Station.dbo.tbNurseDischargeNotice', N'DischargeNurse'),
        (N'Station.dbo.tbNurseDischargeNotice', N'NoticeDate'),
        (N'Station.dbo.tbNurseDischargeNotice', N'OrderedDate'), (N'Station.dbo.tbNurseDischargeNotice', N'Remarks'),
        (N'Station.dbo.tbNurseLogbook', N'ChargeSlip'), (N'Station.dbo.tbNurseLogbook', N'IDNum'),
        (N'Station.dbo.tbNurseLogbook', N'ProcessedDate'), (N'Station.dbo.tbNurseLogbook', N'RevokedDate')
     ) AS n(TableName, ColumnName)
WHERE COL_LENGTH(n.TableName, n.ColumnName) IS NULL;
IF OBJECT_ID(N'PATIENT_DATA.dbo.ReplaceCharsAsterisks') IS NULL
    SET @Missing = @Missing + CASE WHEN @Missing = N'' THEN N'' ELSE N', ' END + N'PATIENT_DATA.dbo.ReplaceCharsAsterisks';
-- A charge reversed twice would stop the unique index of reversals below.
IF COL_LENGTH(N'Housekeeping.dbo.tbHouseCharges', N'RefChargeID') IS NOT NULL
BEGIN
    DECLARE @Twice int;
    EXEC sp_executesql N'SELECT @Count = COUNT(*) FROM (SELECT RefChargeID FROM Housekeeping.dbo.tbHouseCharges
                         WHERE RefChargeID IS NOT NULL GROUP BY RefChargeID HAVING COUNT(*) > 1) AS t',
        N'@Count int OUTPUT', @Count = @Twice OUTPUT;
    IF @Twice > 0
        SET @Missing = @Missing + CASE WHEN @Missing = N'' THEN N'' ELSE N', ' END
            + N'one reversal per charge (' + CONVERT(nvarchar(20), @Twice) + N' charges are reversed twice)';
END;
-- Every negative line already on file must pair with the charge it reversed (the pairing is
-- the one the script applies below, before the table of reversals), or nothing is installed.
DECLARE @Unpaired nvarchar(2000) = N'';
IF COL_LENGTH(N'Housekeeping.dbo.tbHouseCharges', N'Quantity') IS NOT NULL
   AND COL_LENGTH(N'Housekeeping.dbo.tbHouseCharges', N'Amount') IS NOT NULL
BEGIN
    DECLARE @Pairing nvarchar(max) = N'
        WITH reversal AS (
            SELECT c.ChargeID, c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount) AS Amount,
                   ROW_NUMBER() OVER (PARTITION BY c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount)
                                      ORDER BY c.ChargeID) AS Place
            FROM Housekeeping.dbo.tbHouseCharges AS c
            WHERE c.Quantity < 0 {reversal}
        ),
        charge AS (
            SELECT c.ChargeID, c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount) AS Amount,
                   ROW_NUMBER() OVER (PARTITION BY c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount)
                                      ORDER BY c.ChargeID) AS Place
            FROM Housekeeping.dbo.tbHouseCharges AS c
            WHERE c.Quantity > 0 {charge}
        )
        SELECT @List = @List + CASE WHEN @List = N'''' THEN N'''' ELSE N'', '' END + CONVERT(nvarchar(12), u.ChargeID)
        FROM (SELECT TOP (40) n.ChargeID
              FROM reversal AS n
              WHERE NOT EXISTS (SELECT 1 FROM charge AS p
                                WHERE p.CSNumber = n.CSNumber AND p.IDNum = n.IDNum AND p.ItemID = n.ItemID
                                  AND p.Quantity = -n.Quantity AND p.Amount = -n.Amount
                                  AND p.Place = n.Place)
              ORDER BY n.ChargeID) AS u;';
    -- Lines linked by an earlier installation are paired already.
    IF COL_LENGTH(N'Housekeeping.dbo.tbHouseCharges', N'RefChargeID') IS NOT NULL
        SET @Pairing = REPLACE(REPLACE(@Pairing, N'{reversal}', N'AND c.RefChargeID IS NULL'),
                               N'{charge}', N'AND NOT EXISTS (SELECT 1 FROM Housekeeping.dbo.tbHouseCharges AS r
                                                            WHERE r.RefChargeID = c.ChargeID)');
    ELSE
        SET @Pairing = REPLACE(REPLACE(@Pairing, N'{reversal}', N''), N'{charge}', N'');
    EXEC sp_executesql @Pairing, N'@List nvarchar(2000) OUTPUT', @List = @Unpaired OUTPUT;
END;
IF @Missing <> N''
BEGIN
    RAISERROR(N'The housekeeping objects were not installed: the hospital''s databases lack %s.', 16, 1, @Missing);
    SET NOEXEC ON;
END;
ELSE IF ISNULL(@Unpaired, N'') <> N''
BEGIN
    RAISERROR(N'The housekeeping objects were not installed: these negative lines of Housekeeping..tbHouseCharges (ChargeID) reverse no charge of the same slip, admission and item with the opposite quantity and amount: %s. Correct them, or name the charge each reverses (RefChargeID), then run the script again.', 16, 1, @Unpaired);
    SET NOEXEC ON;
END;
GO

-- The program's database role: the program's logins are its members. It may run every
-- procedure this script creates (granted at the end); the rights it needs on the hospital's
-- own tables and procedures, here and in the other databases, are listed in the README.
IF DATABASE_PRINCIPAL_ID(N'housekeeping_app') IS NULL
    CREATE ROLE housekeeping_app;
GO

-- The supervisors: only the employees listed here pass the gate of the "User Settings" and
-- "User Updates" screens. Add a supervisor with
--     INSERT INTO Housekeeping..tbHouseSupervisor (EmployeeID) VALUES ('HK001');
IF OBJECT_ID(N'dbo.tbHouseSupervisor', N'U') IS NULL
    CREATE TABLE dbo.tbHouseSupervisor (
        EmployeeID varchar(20) NOT NULL CONSTRAINT PK_tbHouseSupervisor PRIMARY KEY
    );
GO

-- The free text that the cleaning screen's user types beside each item of a room's checklist.
IF COL_LENGTH(N'dbo.tbHouseRoomChkList', N'Remarks') IS NULL
    ALTER TABLE dbo.tbHouseRoomChkList ADD Remarks varchar(255) NULL;
GO

-- A charge's kind: 'C' a charge, 'R' its revocation, 'X' its cancellation. The lines already
-- on file are charges.
IF COL_LENGTH(N'dbo.tbHouseCharges', N'ChargeType') IS NULL
    ALTER TABLE dbo.tbHouseCharges ADD ChargeType varchar(1) NOT NULL
        CONSTRAINT DF_tbHouseCharges_ChargeType DEFAULT 'C';
GO

-- The charge that a revocation or cancellation reverses (its ChargeID).
IF COL_LENGTH(N'dbo.tbHouseCharges', N'RefChargeID') IS NULL
    ALTER TABLE dbo.tbHouseCharges ADD RefChargeID int NULL;
GO

-- The patient's bill line that the charge was posted as (Billing..tbBillDailyBill).
IF COL_LENGTH(N'dbo.tbHouseCharges', N'DailyBillID') IS NULL
    ALTER TABLE dbo.tbHouseCharges ADD DailyBillID int NULL;
GO

-- The lines posted before the charge model: every negative line is the revocation of the charge
-- of the same slip, admission and item with the opposite quantity and amount (to the cent); the
-- k-th such line, oldest first, reverses the k-th such charge. Each is marked a revocation and
-- named its charge, so that a charge revoked before the installation is never credited again.
-- The first batch refused to install when a line pairs with none; a line posted since is
-- refused here.
WITH reversal AS (
    SELECT c.ChargeID, c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount) AS Amount,
           ROW_NUMBER() OVER (PARTITION BY c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount)
                              ORDER BY c.ChargeID) AS Place
    FROM dbo.tbHouseCharges AS c
    WHERE c.Quantity < 0 AND c.RefChargeID IS NULL
),
charge AS (
    SELECT c.ChargeID, c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount) AS Amount,
           ROW_NUMBER() OVER (PARTITION BY c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount)
                              ORDER BY c.ChargeID) AS Place
    FROM dbo.tbHouseCharges AS c
    WHERE c.Quantity > 0 AND NOT EXISTS (SELECT 1 FROM dbo.tbHouseCharges AS r WHERE r.RefChargeID = c.ChargeID)
)
UPDATE l
SET ChargeType = 'R',
    RefChargeID = p.ChargeID
FROM dbo.tbHouseCharges AS l
JOIN reversal AS n ON n.ChargeID = l.ChargeID
JOIN charge AS p ON p.CSNumber = n.CSNumber AND p.IDNum = n.IDNum AND p.ItemID = n.ItemID
                AND p.Quantity = -n.Quantity AND p.Amount = -n.Amount AND p.Place = n.Place;
IF EXISTS (SELECT 1 FROM dbo.tbHouseCharges WHERE Quantity < 0 AND RefChargeID IS NULL)
BEGIN
    RAISERROR(N'The housekeeping objects were not completely installed: a negative line of Housekeeping..tbHouseCharges posted during the installation reverses no charge. Run the script again.', 16, 1);
    SET NOEXEC ON;
END;
GO

-- A charge is reversed at most once: the table of reversals has one row per reversed charge,
-- written by the procedures that revoke and cancel. Its key needs none of the session options
-- that a filtered unique index on tbHouseCharges would impose on every other writer of that
-- table, and the guards' range locks on it stay on the one charge. The plain index on
-- RefChargeID serves the lists of what can still be reversed.
IF OBJECT_ID(N'dbo.tbHouseChargeReversal', N'U') IS NULL
    CREATE TABLE dbo.tbHouseChargeReversal (
        ChargeID   int NOT NULL CONSTRAINT PK_tbHouseChargeReversal PRIMARY KEY,
        ReversalID int NOT NULL
    );
GO

IF EXISTS (SELECT 1 FROM sys.indexes
           WHERE object_id = OBJECT_ID(N'dbo.tbHouseCharges') AND name = N'uxHouseCharges_OneReversal')
    DROP INDEX uxHouseCharges_OneReversal ON dbo.tbHouseCharges;
IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE object_id = OBJECT_ID(N'dbo.tbHouseCharges') AND name = N'ixHouseCharges_Ref')
    CREATE INDEX ixHouseCharges_Ref ON dbo.tbHouseCharges (RefChargeID);
-- The guards read a slip's lines of one admission and item, holding that range: the index keeps
-- the range to those lines.
IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE object_id = OBJECT_ID(N'dbo.tbHouseCharges') AND name = N'ixHouseCharges_Slip')
    CREATE INDEX ixHouseCharges_Slip ON dbo.tbHouseCharges (CSNumber, IDNum, ItemID);
INSERT INTO dbo.tbHouseChargeReversal (ChargeID, ReversalID)
SELECT c.RefChargeID, MIN(c.ChargeID)
FROM dbo.tbHouseCharges AS c
WHERE c.RefChargeID IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM dbo.tbHouseChargeReversal AS r WHERE r.ChargeID = c.RefChargeID)
GROUP BY c.RefChargeID;
GO

-- Extra beds: an extra bed given to an admission on a charge slip is charged daily while
-- IsCharging is 1; clearing the patient for discharge stops it (DateStopped, StoppedBy).
IF OBJECT_ID(N'dbo.tbHouseExtraBed', N'U') IS NULL
    CREATE TABLE dbo.tbHouseExtraBed (
        ExtraBedID  int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_tbHouseExtraBed PRIMARY KEY,
        IDNum       varchar(20)   NOT NULL,
        CSNumber    varchar(20)   NOT NULL,
        RoomID      varchar(20)   NULL,
        DateStarted datetime      NOT NULL,
        DailyRate   decimal(19,2) NOT NULL CONSTRAINT DF_tbHouseExtraBed_DailyRate DEFAULT 0,
        IsCharging  bit           NOT NULL CONSTRAINT DF_tbHouseExtraBed_IsCharging DEFAULT 1,
        DateStopped datetime      NULL,
        StoppedBy   varchar(20)   NULL
    );
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE object_id = OBJECT_ID(N'dbo.tbHouseExtraBed') AND name = N'ixHouseExtraBed_IDNum')
    CREATE INDEX ixHouseExtraBed_IDNum ON dbo.tbHouseExtraBed (IDNum);
GO

-- When a room's out-of-order or on-hold period ended, whatever ended it: an activation, or a
-- closing or another state that took its place (which leaves no activation stamp).
IF COL_LENGTH(N'dbo.tbHouseDefectiveRoom', N'DateEnded') IS NULL
    ALTER TABLE dbo.tbHouseDefectiveRoom ADD DateEnded datetime NULL;
GO

-- Whichever procedure ends a period (or opens the room's next one), its end is kept, so that a
-- period ended by a closing still has an end for the defective-rooms report. A period is its
-- room's row of one kind opened at one moment (RoomID, Kind, DateUpdated): a table that keeps a
-- room's earlier periods too has only the changed one stamped. A period whose IsOpen changed,
-- or that a new opening put in place, is stamped: its end, or no end while it stands.
CREATE OR ALTER TRIGGER dbo.trHouseDefectiveRoom_Ended ON dbo.tbHouseDefectiveRoom
AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON;
    IF NOT UPDATE(IsOpen) OR TRIGGER_NESTLEVEL(@@PROCID) > 1
        RETURN;
    UPDATE d
    SET DateEnded = CASE WHEN i.IsOpen = 0 THEN GETDATE() END
    FROM dbo.tbHouseDefectiveRoom AS d
    JOIN inserted AS i ON i.RoomID = d.RoomID
                      AND EXISTS (SELECT i.Kind, i.DateUpdated INTERSECT SELECT d.Kind, d.DateUpdated)
    WHERE NOT EXISTS (SELECT 1 FROM deleted AS o
                      WHERE o.RoomID = i.RoomID
                        AND EXISTS (SELECT o.Kind, o.DateUpdated, o.IsOpen INTERSECT SELECT i.Kind, i.DateUpdated, i.IsOpen));
END;
GO

-- A closing ends the room's open out-of-order or on-hold period (the room is no longer
-- defective), as the embedded copies of the hospital's room procedures do, whichever procedure
-- closed it: the period gets its end (above) rather than stay open and drop out of the
-- defective-rooms report. It keeps no activation stamp.
CREATE OR ALTER TRIGGER dbo.trHousekeeping_ClosingEndsPeriod ON dbo.tbHousekeeping
AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON;
    IF NOT UPDATE(Closed)
        RETURN;
    UPDATE d
    SET IsOpen = 0
    FROM dbo.tbHouseDefectiveRoom AS d
    JOIN inserted AS i ON i.RoomID = d.RoomID
    JOIN deleted AS o ON o.RoomID = i.RoomID
    WHERE i.Closed = 1 AND ISNULL(CONVERT(int, o.Closed), 0) <> 1 AND d.IsOpen = 1;
END;
GO

CREATE OR ALTER TRIGGER dbo.trHousekeeping_ClosingEndsPeriodInsert ON dbo.tbHousekeeping
AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON;
    UPDATE d
    SET IsOpen = 0
    FROM dbo.tbHouseDefectiveRoom AS d
    JOIN inserted AS i ON i.RoomID = d.RoomID
    WHERE i.Closed = 1 AND d.IsOpen = 1;
END;
GO

-- The cleaning update sets the remarks of a room's cleaning by room number alone
-- ("Update Housekeeping..tbHouseRoomCleaned set Remarks = ... where RoomId = ..."); only the
-- room's latest cleaning takes them, so the remarks of its earlier cleanings stay as recorded.
CREATE OR ALTER TRIGGER dbo.trHouseRoomCleaned_LatestRemarks ON dbo.tbHouseRoomCleaned
AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON;
    IF NOT UPDATE(Remarks) OR TRIGGER_NESTLEVEL(@@PROCID) > 1
        RETURN;
    UPDATE c
    SET Remarks = d.Remarks
    FROM dbo.tbHouseRoomCleaned AS c
    JOIN deleted AS d ON d.CleanID = c.CleanID
    WHERE c.CleanID <> (SELECT MAX(l.CleanID) FROM dbo.tbHouseRoomCleaned AS l WHERE l.RoomID = c.RoomID);
END;
GO

-- The remarks of one item of a room's checklist, sent right after the item itself was saved
-- (spHouse_SaveRoomChkList). An unknown room or item changes nothing.
CREATE OR ALTER PROCEDURE dbo.spHouse_SaveRoomChkListRemarks
    @RoomID  varchar(20),
    @ItemID  varchar(20),
    @Remarks varchar(255) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION spHouse_SaveRoomChkListRemarks;

        UPDATE dbo.tbHouseRoomChkList
        SET Remarks = ISNULL(@Remarks, '')
        WHERE RoomID = LTRIM(RTRIM(@RoomID))
          AND ItemID = TRY_CONVERT(int, NULLIF(LTRIM(RTRIM(@ItemID)), ''));

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION spHouse_SaveRoomChkListRemarks;
        THROW;
    END CATCH;
END;
GO

-- Posts one line of a charge slip: a charge (positive quantity) or the revocation of one
-- (negative quantity and amount, same slip and item). The line goes to tbHouseCharges and to
-- the patient's bill (tbBillDailyBill, RevenueID 'HK', RefNum = the slip), and the charge
-- names its bill line.
-- * A slip number belongs to one admission: a number already used for another is refused.
-- * A revocation undoes the slip's charge of that item whose quantity and amount are those of
--   the chosen line and that nothing has undone yet, and posts that charge's own quantity and
--   amount, negated; when there is none (already revoked or cancelled, or never charged) it is
--   refused. The insert of the revocation decides (its read of the slip's lines holds them
--   with UPDLOCK, HOLDLOCK), so two sessions cannot both reverse one charge.
-- * An amount that is no number is refused rather than posted as 0.
-- * An item of the extra-bed type starts the patient's daily extra-bed charging; its
--   revocation stops it.
-- * A charge posted under the slip counter's current number moves the counter on: an older
--   workstation only reads the counter and leaves its advance to this call. A newer one drew
--   the number first, which moved the counter already, so the update (only while the counter
--   still holds that number) never moves it twice.
-- * A charge (not a revocation) is refused for a patient discharged, or with a discharge
--   notice not yet billed (waiting or cleared).
-- @AdmDate (the admission's date as the client shows it) is not stored.
CREATE OR ALTER PROCEDURE dbo.sp_House_UpdateCharging
    @CSNumber varchar(20),
    @HospNum  varchar(20),
    @IDNum    varchar(20),
    @RoomID   varchar(20),
    @AdmDate  varchar(40) = NULL,
    @ItemID   varchar(20),
    @Quantity varchar(20),
    @Amount   varchar(30),
    @UserID   varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Slip varchar(20) = LTRIM(RTRIM(@CSNumber)),
            @Admission varchar(20) = LTRIM(RTRIM(@IDNum)),
            @Item varchar(20) = LTRIM(RTRIM(@ItemID)),
            @Count decimal(38,10) = TRY_CONVERT(decimal(38,10), LTRIM(RTRIM(@Quantity))),
            -- Rounded once, to the cent, half away from zero.
            @Money decimal(19,2) = ROUND(ISNULL(TRY_CONVERT(decimal(38,10), LTRIM(RTRIM(@Amount))), 0), 2),
            @Qty int,
            @Refusal nvarchar(2048);
    -- The counter's number that the slip number shows ('C' + at least five digits + 'Z'), if any.
    DECLARE @Counter int = CASE WHEN LEN(@Slip) >= 7 AND @Slip LIKE 'C%Z'
                                     AND SUBSTRING(@Slip, 2, LEN(@Slip) - 2) NOT LIKE '%[^0-9]%'
                                     AND (LEN(@Slip) = 7 OR SUBSTRING(@Slip, 2, 1) <> '0')
                                THEN TRY_CONVERT(int, SUBSTRING(@Slip, 2, LEN(@Slip) - 2)) END;
    DECLARE @Line TABLE (ChargeID int);
    DECLARE @Bill TABLE (DailyBillID int);

    IF @Count IS NULL OR @Count = 0 OR @Count <> ROUND(@Count, 0) OR ABS(@Count) > 32767
        THROW 50000, N'The quantity of a charge must be a whole number other than zero.', 1;
    SET @Qty = CONVERT(int, @Count);
    IF TRY_CONVERT(decimal(38,10), LTRIM(RTRIM(@Amount))) IS NULL
        THROW 50000, N'The amount of a charge must be a number.', 1;

    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_UpdateCharging;

        -- A charge (not a revocation) for a patient discharged, or with a discharge notice not
        -- yet billed, is refused: the slip may have been opened before another workstation
        -- recorded either. Both rows are held until the charge commits.
        IF @Qty > 0
           AND (NOT EXISTS (SELECT 1 FROM PATIENT_DATA.dbo.tbPatient AS p WITH (UPDLOCK, HOLDLOCK)
                            WHERE p.IDNum = @Admission AND p.DcrDate IS NULL)
                OR EXISTS (SELECT 1 FROM Station.dbo.tbNurseDischargeNotice AS n WITH (UPDLOCK, HOLDLOCK)
                           WHERE n.IDNum = @Admission AND n.BilledDate IS NULL))
            THROW 50000, N'Patient was already billed or cleared by your department', 1;

        IF EXISTS (SELECT 1 FROM dbo.tbHouseCharges AS c WITH (UPDLOCK, HOLDLOCK)
                   WHERE c.CSNumber = @Slip AND c.IDNum <> @Admission)
        BEGIN
            SET @Refusal = CONCAT(N'Charge slip ', @Slip, N' already belongs to another admission.');
            THROW 50000, @Refusal, 1;
        END;

        IF NOT EXISTS (SELECT 1 FROM dbo.tbHouseItems AS i WHERE i.ItemID = @Item)
        BEGIN
            SET @Refusal = CONCAT(N'Item ', @Item, N' is not in the list of items.');
            THROW 50000, @Refusal, 1;
        END;

        -- A revocation: the insert decides, so of two sessions only the first reverses the charge.
        IF @Qty < 0
        BEGIN
            INSERT INTO dbo.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID,
                                            ChargeType, RefChargeID)
            OUTPUT INSERTED.ChargeID INTO @Line (ChargeID)
            SELECT c.CSNumber, c.IDNum, LTRIM(RTRIM(@HospNum)), LTRIM(RTRIM(@RoomID)), c.ItemID, -c.Quantity, -c.Amount,
                   GETDATE(), LTRIM(RTRIM(@UserID)), 'R', c.ChargeID
            FROM dbo.tbHouseCharges AS c
            WHERE c.ChargeID = (SELECT MIN(x.ChargeID)
                                FROM dbo.tbHouseCharges AS x WITH (UPDLOCK, HOLDLOCK)
                                WHERE x.CSNumber = @Slip AND x.IDNum = @Admission AND x.ItemID = @Item
                                  AND x.ChargeType = 'C'
                                  AND x.Quantity = -@Qty
                                  AND ABS(ROUND(x.Amount, 2) + @Money) < 0.005
                                  AND NOT EXISTS (SELECT 1 FROM dbo.tbHouseChargeReversal AS r WITH (UPDLOCK, HOLDLOCK)
                                                  WHERE r.ChargeID = x.ChargeID));
            IF @@ROWCOUNT = 0
                THROW 50000, N'This item is already revoked.', 1;
            INSERT INTO dbo.tbHouseChargeReversal (ChargeID, ReversalID)
            SELECT c.RefChargeID, c.ChargeID FROM dbo.tbHouseCharges AS c WHERE c.ChargeID = (SELECT ChargeID FROM @Line);
        END
        ELSE
            INSERT INTO dbo.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID,
                                            ChargeType, RefChargeID)
            OUTPUT INSERTED.ChargeID INTO @Line (ChargeID)
            VALUES (@Slip, @Admission, LTRIM(RTRIM(@HospNum)), LTRIM(RTRIM(@RoomID)), @Item, @Qty, @Money, GETDATE(),
                    LTRIM(RTRIM(@UserID)), 'C', NULL);

        INSERT INTO Billing.dbo.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID,
                                                 Quantity, Amount, UserID)
        OUTPUT INSERTED.DailyBillID INTO @Bill (DailyBillID)
        SELECT c.IDNum, c.HospNum, c.TransDate, 'HK', c.ItemID, i.Description, c.CSNumber, c.RoomID, c.Quantity, c.Amount,
               c.UserID
        FROM dbo.tbHouseCharges AS c
        JOIN dbo.tbHouseItems AS i ON i.ItemID = c.ItemID
        WHERE c.ChargeID = (SELECT ChargeID FROM @Line);

        UPDATE dbo.tbHouseCharges
        SET DailyBillID = (SELECT DailyBillID FROM @Bill)
        WHERE ChargeID = (SELECT ChargeID FROM @Line);

        INSERT INTO dbo.tbHouseExtraBed (IDNum, CSNumber, RoomID, DateStarted, DailyRate, IsCharging)
        SELECT @Admission, @Slip, LTRIM(RTRIM(@RoomID)), GETDATE(), ROUND(@Money / @Qty, 2), 1
        FROM dbo.tbHouseItems AS i
        WHERE i.ItemID = @Item AND i.ItemType = 'B' AND @Qty > 0;

        UPDATE dbo.tbHouseExtraBed
        SET IsCharging = 0,
            DateStopped = GETDATE(),
            StoppedBy = LTRIM(RTRIM(@UserID))
        WHERE IDNum = @Admission AND CSNumber = @Slip AND IsCharging = 1
          AND @Qty < 0
          AND EXISTS (SELECT 1 FROM dbo.tbHouseItems AS i WHERE i.ItemID = @Item AND i.ItemType = 'B');

        IF @Qty > 0 AND @Counter IS NOT NULL
        BEGIN
            UPDATE dbo.tbHouseChargeSlip
            SET ChargeSlip = ChargeSlip + 1
            WHERE ChargeSlip = @Counter;
            INSERT INTO dbo.tbHouseChargeSlip (ChargeSlip)
            SELECT 2
            WHERE @Counter = 1
              AND NOT EXISTS (SELECT 1 FROM dbo.tbHouseChargeSlip WITH (UPDLOCK, HOLDLOCK));
        END;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_UpdateCharging;
        THROW;
    END CATCH;
END;
GO

-- Draws the number of a slip being saved and returns it as the slip shows it (ChargeSlip).
-- @Form '2': the hospital's registered numbers (PATIENT_DATA..tbAdmNewLastNumber, HouseKeeping
--   followed by In_HKChargeslip); refused when the hospital has none.
-- Otherwise: the section's own counter ('C', at least five digits, 'Z'); an empty table gets its
--   row first (of two calls, one inserts it), so the first number is 1.
-- One update reads the number and moves the counter on, under the row's lock: no two calls draw
-- one number, and nothing depends on the row count that the driver reports (a hospital's
-- trigger on the counter's table may change it).
CREATE OR ALTER PROCEDURE dbo.sp_House_DrawChargeSlip
    @Form varchar(10) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Registered bit = CASE WHEN LTRIM(RTRIM(ISNULL(@Form, ''))) = '2' THEN 1 ELSE 0 END,
            @Number int,
            @Prefix varchar(20);
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_DrawChargeSlip;

        IF @Registered = 1
        BEGIN
            UPDATE PATIENT_DATA.dbo.tbAdmNewLastNumber
            SET @Prefix = HouseKeeping,
                @Number = In_HKChargeslip,
                In_HKChargeslip = In_HKChargeslip + 1;
            IF @Number IS NULL
                THROW 50000, N'The hospital has no registered charge slip numbers.', 1;
        END
        ELSE
        BEGIN
            INSERT INTO dbo.tbHouseChargeSlip (ChargeSlip)
            SELECT 1
            WHERE NOT EXISTS (SELECT 1 FROM dbo.tbHouseChargeSlip WITH (UPDLOCK, HOLDLOCK));
            UPDATE dbo.tbHouseChargeSlip
            SET @Number = ChargeSlip,
                ChargeSlip = ChargeSlip + 1;
        END;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_DrawChargeSlip;
        THROW;
    END CATCH;
    SELECT CASE WHEN @Registered = 1 THEN ISNULL(@Prefix, '') + CONVERT(varchar(20), @Number)
                ELSE 'C' + CASE WHEN @Number < 10000 THEN RIGHT('0000' + CONVERT(varchar(20), @Number), 5)
                                ELSE CONVERT(varchar(20), @Number) END + 'Z'
           END AS ChargeSlip;
END;
GO

-- The lines charged to an admission, for revocation:
-- '1' every line charged to the admission, charges and revocations (negative), oldest first;
-- '2' the one charge @ChargeID of the admission that can still be revoked (none when it is a
--     revocation or cancellation itself).
-- The list is read by position: 0 the charge's key, 3 the amount, 4 the slip number; the
-- detail by name: RefNum, Quantity, RoomID, ItemID.
CREATE OR ALTER PROCEDURE dbo.sp_House_GetChargedItem
    @Mode     varchar(10),
    @IDNum    varchar(20),
    @ChargeID varchar(20) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SELECT c.ChargeID AS [Charge #],
           ISNULL(i.Description, c.ItemID) AS [Item Description],
           c.Quantity AS Quantity,
           CONVERT(varchar(30), CONVERT(decimal(19, 2), c.Amount)) AS Amount,
           c.CSNumber AS [Charge Slip #],
           c.TransDate AS [Transaction Date],
           c.CSNumber AS RefNum,
           c.RoomID AS RoomID,
           c.ItemID AS ItemID
    FROM dbo.tbHouseCharges AS c
    LEFT JOIN dbo.tbHouseItems AS i ON i.ItemID = c.ItemID
    WHERE c.IDNum = LTRIM(RTRIM(ISNULL(@IDNum, '')))
      AND (LTRIM(RTRIM(@Mode)) = '1'
           OR (LTRIM(RTRIM(@Mode)) = '2' AND c.ChargeID = TRY_CONVERT(int, NULLIF(LTRIM(RTRIM(@ChargeID)), ''))
               AND c.ChargeType = 'C'))
    ORDER BY c.TransDate, c.ChargeID;
END;
GO

-- A nurse's request served on a charge slip: only a request of that admission that is still
-- pending is closed. The update decides: when it closed nothing (served or revoked meanwhile),
-- the call is refused, so the slip that charged it rolls back whole.
CREATE OR ALTER PROCEDURE dbo.sp_House_Update_Nurse_Logbook
    @IDNum      varchar(20),
    @RequestNum varchar(20),
    @ChargeSlip varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_Update_Nurse_Logbook;

        UPDATE Station.dbo.tbNurseLogbook
        SET RequestStatus = 'S',
            ChargeSlip = LTRIM(RTRIM(@ChargeSlip)),
            ProcessedDate = GETDATE()
        WHERE RequestNum = TRY_CONVERT(int, NULLIF(LTRIM(RTRIM(@RequestNum)), ''))
          AND IDNum = LTRIM(RTRIM(ISNULL(@IDNum, '')))
          AND RequestStatus = 'P';
        IF @@ROWCOUNT = 0
            THROW 50000, N'This request is no longer pending: it was served or revoked already.', 1;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_Update_Nurse_Logbook;
        THROW;
    END CATCH;
END;
GO

-- The linen charge lines of an admission, revocations and cancellations included (negative
-- lines), oldest first: slip number, item code, description, quantity, amount, date.
CREATE OR ALTER PROCEDURE dbo.sp_House_GetCharges
    @IDNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT ch.CSNumber AS [ChargeSlip#],
           ch.ItemID AS Code,
           ISNULL(i.Description, ch.ItemID) AS Particular,
           ch.Quantity AS Qty,
           CONVERT(varchar(30), CONVERT(decimal(19, 2), ch.Amount)) AS Amount,
           ch.TransDate AS IssueDate
    FROM dbo.tbHouseCharges AS ch
    LEFT JOIN dbo.tbHouseItems AS i ON i.ItemID = ch.ItemID
    WHERE ch.IDNum = LTRIM(RTRIM(ISNULL(@IDNum, '')))
    ORDER BY ch.TransDate, ch.ChargeID;
END;
GO

-- The linen charges that can still be cancelled (charges nothing has reversed), across all
-- patients. The text finds an admission number or a slip number by its beginning, or a
-- patient by the beginning of the last name (confidential patients never by name); an empty
-- text lists the charges of the patients still admitted. Newest first. Columns by position:
-- admission, patient (masked when confidential), slip, item, description, quantity, amount,
-- date, then the hospital number and the room that a cancellation passes on, and the charge.
CREATE OR ALTER PROCEDURE dbo.sp_House_GetLinenCharges
    @Search varchar(50) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Text varchar(50) = LTRIM(RTRIM(ISNULL(@Search, '')));
    -- The typed text is matched as it is: its wildcard characters are escaped.
    DECLARE @Prefix varchar(160) = REPLACE(REPLACE(REPLACE(@Text, '[', '[[]'), '%', '[%]'), '_', '[_]') + '%';
    SELECT c.IDNum AS [Adm.Number],
           CASE WHEN x.Confidential = 1
                THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) + ', ' + PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName)
                ELSE RTRIM(m.LastName + ', ' + m.FirstName + ' ' + ISNULL(m.MiddleName, ''))
           END AS [Patient Name],
           c.CSNumber AS [ChargeSlip#],
           c.ItemID AS Code,
           ISNULL(i.Description, c.ItemID) AS Particular,
           c.Quantity AS Qty,
           CONVERT(varchar(30), CONVERT(decimal(19, 2), c.Amount)) AS Amount,
           c.TransDate AS IssueDate,
           c.HospNum AS HospNum,
           c.RoomID AS RoomID,
           c.ChargeID AS ChargeID
    FROM dbo.tbHouseCharges AS c
    JOIN PATIENT_DATA.dbo.tbPatient AS p ON p.IDNum = c.IDNum
    JOIN PATIENT_DATA.dbo.tbMaster AS m ON m.HospNum = p.HospNum
    LEFT JOIN PATIENT_DATA.dbo.tbPatient2 AS x ON x.IDNum = c.IDNum
    LEFT JOIN dbo.tbHouseItems AS i ON i.ItemID = c.ItemID
    WHERE c.ChargeType = 'C'
      AND NOT EXISTS (SELECT 1 FROM dbo.tbHouseCharges AS r WHERE r.RefChargeID = c.ChargeID)
      AND ((@Text = '' AND p.DcrDate IS NULL)
           OR (@Text <> ''
               AND (c.IDNum LIKE @Prefix
                    OR c.CSNumber LIKE @Prefix
                    OR (ISNULL(x.Confidential, 0) = 0 AND m.LastName LIKE @Prefix))))
    ORDER BY c.TransDate DESC, c.ChargeID DESC;
END;
GO

-- Cancels a charge at once: a line of its own (ChargeType 'X') under the same slip and item,
-- naming the charge it reverses, and its negative bill line. The charge cancelled is the
-- slip's charge of that item whose quantity and amount are those of the chosen line and that
-- nothing has reversed yet; the line posts that charge's own quantity and amount, negated. A
-- charge already revoked or cancelled is refused and nothing is posted, so it never credits
-- the patient twice: the insert of the cancellation decides (its read of the slip's lines holds
-- them with UPDLOCK, HOLDLOCK). An amount that is no number is refused rather than read as 0.
-- The quantity arrives positive, the amount negated. Cancelling an extra bed stops its daily
-- charging.
CREATE OR ALTER PROCEDURE dbo.sp_House_RequestCancellation
    @CSNumber varchar(20),
    @HospNum  varchar(20),
    @IDNum    varchar(20),
    @RoomID   varchar(20),
    @ItemID   varchar(20),
    @Quantity varchar(20),
    @Amount   varchar(30),
    @UserID   varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Slip varchar(20) = LTRIM(RTRIM(@CSNumber)),
            @Admission varchar(20) = LTRIM(RTRIM(@IDNum)),
            @Item varchar(20) = LTRIM(RTRIM(@ItemID)),
            @Count decimal(38,10) = ABS(TRY_CONVERT(decimal(38,10), LTRIM(RTRIM(@Quantity)))),
            -- Rounded once, to the cent, half away from zero.
            @Money decimal(19,2) = ABS(ROUND(ISNULL(TRY_CONVERT(decimal(38,10), LTRIM(RTRIM(@Amount))), 0), 2));
    DECLARE @Line TABLE (ChargeID int);
    DECLARE @Bill TABLE (DailyBillID int);

    IF @Count IS NULL OR @Count = 0 OR @Count <> ROUND(@Count, 0) OR @Count > 32767
        THROW 50000, N'The quantity of a charge must be a whole number other than zero.', 1;
    IF TRY_CONVERT(decimal(38,10), LTRIM(RTRIM(@Amount))) IS NULL
        THROW 50000, N'The amount of a charge must be a number.', 1;

    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_RequestCancellation;

        -- The insert decides: of two sessions, only the first finds the charge unreversed.
        INSERT INTO dbo.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, UserID,
                                        ChargeType, RefChargeID)
        OUTPUT INSERTED.ChargeID INTO @Line (ChargeID)
        SELECT c.CSNumber, c.IDNum, c.HospNum, c.RoomID, c.ItemID, -c.Quantity, -c.Amount,
               GETDATE(), LTRIM(RTRIM(@UserID)), 'X', c.ChargeID
        FROM dbo.tbHouseCharges AS c
        WHERE c.ChargeID = (SELECT MIN(x.ChargeID)
                            FROM dbo.tbHouseCharges AS x WITH (UPDLOCK, HOLDLOCK)
                            WHERE x.CSNumber = @Slip AND x.IDNum = @Admission AND x.ItemID = @Item
                              AND x.ChargeType = 'C'
                              AND x.Quantity = @Count
                              AND ABS(ROUND(x.Amount, 2) - @Money) < 0.005
                              AND NOT EXISTS (SELECT 1 FROM dbo.tbHouseChargeReversal AS r WITH (UPDLOCK, HOLDLOCK)
                                              WHERE r.ChargeID = x.ChargeID));
        IF @@ROWCOUNT = 0
            THROW 50000, N'This item is already revoked.', 1;
        INSERT INTO dbo.tbHouseChargeReversal (ChargeID, ReversalID)
        SELECT c.RefChargeID, c.ChargeID FROM dbo.tbHouseCharges AS c WHERE c.ChargeID = (SELECT ChargeID FROM @Line);

        INSERT INTO Billing.dbo.tbBillDailyBill (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, RefNum, RoomID,
                                                 Quantity, Amount, UserID)
        OUTPUT INSERTED.DailyBillID INTO @Bill (DailyBillID)
        SELECT c.IDNum, c.HospNum, c.TransDate, 'HK', c.ItemID, i.Description, c.CSNumber, c.RoomID, c.Quantity, c.Amount,
               c.UserID
        FROM dbo.tbHouseCharges AS c
        JOIN dbo.tbHouseItems AS i ON i.ItemID = c.ItemID
        WHERE c.ChargeID = (SELECT ChargeID FROM @Line);

        UPDATE dbo.tbHouseCharges
        SET DailyBillID = (SELECT DailyBillID FROM @Bill)
        WHERE ChargeID = (SELECT ChargeID FROM @Line);

        UPDATE dbo.tbHouseExtraBed
        SET IsCharging = 0,
            DateStopped = GETDATE(),
            StoppedBy = LTRIM(RTRIM(@UserID))
        WHERE IDNum = @Admission AND CSNumber = @Slip AND IsCharging = 1
          AND EXISTS (SELECT 1 FROM dbo.tbHouseItems AS i WHERE i.ItemID = @Item AND i.ItemType = 'B');

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_RequestCancellation;
        THROW;
    END CATCH;
END;
GO

-- Patients with at least one linen charge slip, found by the beginning of the admission
-- number or of the last name (confidential patients never by name), admitted or not. One row
-- per admission; names of confidential patients are masked. An empty text finds nobody.
CREATE OR ALTER PROCEDURE dbo.sp_House_SearchPatientWithChargeSlip
    @Search varchar(50) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Text varchar(50) = LTRIM(RTRIM(ISNULL(@Search, '')));
    -- The typed text is matched as it is: its wildcard characters are escaped.
    DECLARE @Prefix varchar(160) = REPLACE(REPLACE(REPLACE(@Text, '[', '[[]'), '%', '[%]'), '_', '[_]') + '%';
    SELECT p.IDNum AS IDNum,
           CASE WHEN x.Confidential = 1
                THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) + ', ' + PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName)
                ELSE RTRIM(m.LastName + ', ' + m.FirstName + ' ' + ISNULL(m.MiddleName, ''))
           END AS PatientName
    FROM PATIENT_DATA.dbo.tbPatient AS p
    JOIN PATIENT_DATA.dbo.tbMaster AS m ON m.HospNum = p.HospNum
    LEFT JOIN PATIENT_DATA.dbo.tbPatient2 AS x ON x.IDNum = p.IDNum
    WHERE @Text <> ''
      AND EXISTS (SELECT 1 FROM dbo.tbHouseCharges AS c WHERE c.IDNum = p.IDNum)
      AND (p.IDNum LIKE @Prefix
           OR (ISNULL(x.Confidential, 0) = 0 AND m.LastName LIKE @Prefix))
    ORDER BY p.IDNum;
END;
GO

-- The discharge notices housekeeping still has to see: standing notices ('A') of patients who
-- are still admitted, cleared or not, billed or not (a bill made before the clearance leaves
-- the clearance to do). The discharge-with-diagnosis report counts the same notices. Not yet
-- cleared first, then by notice time. Names of confidential patients are masked.
CREATE OR ALTER PROCEDURE dbo.sp_House_LoadDischargeNotice
AS
BEGIN
    SET NOCOUNT ON;
    SELECT CASE WHEN c.Confidential = 1
                THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) + ', ' + PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName)
                ELSE RTRIM(m.LastName + ', ' + m.FirstName + ' ' + ISNULL(m.MiddleName, ''))
           END AS PatientName,
           p.RoomID AS RoomID,
           n.IDNum AS IDNum,
           n.DischargeNurse AS DischargeNurse,
           n.NoticeDate AS NoticeDate,
           n.ClearDate AS ClearDate
    FROM Station.dbo.tbNurseDischargeNotice AS n
    JOIN PATIENT_DATA.dbo.tbPatient AS p ON p.IDNum = n.IDNum
    JOIN PATIENT_DATA.dbo.tbMaster AS m ON m.HospNum = p.HospNum
    LEFT JOIN PATIENT_DATA.dbo.tbPatient2 AS c ON c.IDNum = n.IDNum
    WHERE n.RecordStatus = 'A'
      AND p.DcrDate IS NULL
    ORDER BY CASE WHEN n.ClearDate IS NULL THEN 0 ELSE 1 END, n.NoticeDate, n.IDNum;
END;
GO

-- One standing discharge notice in full, with its admission and its clearance (UserID is who
-- cleared it, Null until cleared). Names of confidential patients are masked.
CREATE OR ALTER PROCEDURE dbo.sp_House_LoadDischargeNoticePatient
    @IDNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT CASE WHEN c.Confidential = 1 THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) ELSE m.LastName END AS Lastname,
           CASE WHEN c.Confidential = 1 THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName) ELSE m.FirstName END AS Firstname,
           CASE WHEN c.Confidential = 1 THEN '' ELSE ISNULL(m.MiddleName, '') END AS MiddleName,
           p.HospNum AS HospNum,
           n.IDNum AS IDNum,
           p.AdmDate AS AdmDate,
           CASE WHEN d.DoctorID IS NULL THEN p.AttendingDr1
                ELSE RTRIM(d.LastName + ', ' + d.FirstName + ' ' + ISNULL(d.MiddleName, '')) END AS Doctor,
           p.RoomID AS RoomID,
           n.NoticeDate AS NoticeDate,
           n.OrderedDate AS OrderedDate,
           n.DischargeNurse AS DischargeNurse,
           n.Remarks AS Remarks,
           n.ClearedBy AS UserID,
           n.ClearDate AS ClearDate,
           n.ClearRemarks AS ClearRemarks
    FROM Station.dbo.tbNurseDischargeNotice AS n
    JOIN PATIENT_DATA.dbo.tbPatient AS p ON p.IDNum = n.IDNum
    JOIN PATIENT_DATA.dbo.tbMaster AS m ON m.HospNum = p.HospNum
    LEFT JOIN PATIENT_DATA.dbo.tbPatient2 AS c ON c.IDNum = n.IDNum
    LEFT JOIN Build_File.dbo.tbCoDoctor AS d ON d.DoctorID = p.AttendingDr1
    WHERE n.IDNum = LTRIM(RTRIM(ISNULL(@IDNum, '')))
      AND n.RecordStatus = 'A';
END;
GO

-- Clears a patient for discharge: only a standing notice that nobody cleared yet changes, so a
-- second workstation cannot overwrite who cleared it; otherwise the call is refused with the
-- text the screen shows. Remarks keep at most 30 characters.
CREATE OR ALTER PROCEDURE dbo.sp_House_ClearPatientForDischarge
    @IDNum   varchar(20),
    @UserID  varchar(20),
    @Remarks varchar(255) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Admission varchar(20) = LTRIM(RTRIM(ISNULL(@IDNum, '')));
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_ClearPatientForDischarg;

        -- The update itself decides: of two sessions, only the first finds the notice still open.
        UPDATE Station.dbo.tbNurseDischargeNotice
        SET ClearDate = GETDATE(),
            ClearedBy = LTRIM(RTRIM(@UserID)),
            ClearRemarks = LEFT(ISNULL(@Remarks, ''), 30)
        WHERE IDNum = @Admission AND RecordStatus = 'A' AND ClearDate IS NULL;

        IF @@ROWCOUNT = 0
        BEGIN
            IF NOT EXISTS (SELECT 1 FROM Station.dbo.tbNurseDischargeNotice
                           WHERE IDNum = @Admission AND RecordStatus = 'A')
                THROW 50000, N'This patient has no discharge notice.', 1;
            THROW 50000, N'This patient was already cleared for discharge.', 1;
        END;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_ClearPatientForDischarg;
        THROW;
    END CATCH;
END;
GO

-- The slips of the admission's extra beds that are still charged daily, the first started first.
CREATE OR ALTER PROCEDURE dbo.sp_House_SearchExtraBedCharge
    @IDNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT e.CSNumber AS CSNumber, e.RoomID AS RoomID, e.DateStarted AS DateStarted, e.DailyRate AS DailyRate
    FROM dbo.tbHouseExtraBed AS e
    WHERE e.IDNum = LTRIM(RTRIM(ISNULL(@IDNum, ''))) AND e.IsCharging = 1
    ORDER BY e.DateStarted, e.ExtraBedID;
END;
GO

-- Stops the daily charging of every extra bed of the admission.
CREATE OR ALTER PROCEDURE dbo.sp_House_UpdateBedCharging
    @IDNum  varchar(20),
    @UserID varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_UpdateBedCharging;

        UPDATE dbo.tbHouseExtraBed
        SET IsCharging = 0,
            DateStopped = GETDATE(),
            StoppedBy = LTRIM(RTRIM(@UserID))
        WHERE IDNum = LTRIM(RTRIM(ISNULL(@IDNum, ''))) AND IsCharging = 1;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_UpdateBedCharging;
        THROW;
    END CATCH;
END;
GO

-- The patients admitted in the last 24 hours and still admitted, newest first: admission
-- number, hospital number, name (masked when confidential), room, admission date.
CREATE OR ALTER PROCEDURE dbo.sp_House_GetNewAdmission
AS
BEGIN
    SET NOCOUNT ON;
    SELECT p.IDNum AS [Admission #],
           p.HospNum AS [Hospital #],
           CASE WHEN x.Confidential = 1
                THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) + ', ' + PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName)
                ELSE RTRIM(m.LastName + ', ' + m.FirstName + ' ' + ISNULL(m.MiddleName, ''))
           END AS [Patients Name],
           p.RoomID AS [Room #],
           p.AdmDate AS [Admission Date]
    FROM PATIENT_DATA.dbo.tbPatient AS p
    JOIN PATIENT_DATA.dbo.tbMaster AS m ON m.HospNum = p.HospNum
    LEFT JOIN PATIENT_DATA.dbo.tbPatient2 AS x ON x.IDNum = p.IDNum
    WHERE p.DcrDate IS NULL
      AND p.AdmDate >= DATEADD(day, -1, GETDATE())
    ORDER BY p.AdmDate DESC, p.IDNum;
END;
GO

-- Revokes a nurse's request to the section: only a pending request of that admission changes;
-- one already served on a slip or revoked is refused, so a stale list revokes nothing.
CREATE OR ALTER PROCEDURE dbo.sp_House_CancelNurseRequest
    @IDNum      varchar(20),
    @UserID     varchar(20),
    @RequestNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_CancelNurseRequest;

        -- The update itself decides: of two sessions, only the first finds the request pending.
        UPDATE Station.dbo.tbNurseLogbook
        SET RequestStatus = 'R',
            RevokedBy = LTRIM(RTRIM(@UserID)),
            RevokedDate = GETDATE()
        WHERE RequestNum = TRY_CONVERT(int, NULLIF(LTRIM(RTRIM(@RequestNum)), ''))
          AND IDNum = LTRIM(RTRIM(ISNULL(@IDNum, ''))) AND DepartmentID = 'HK' AND RequestStatus = 'P';

        IF @@ROWCOUNT = 0
            THROW 50000, N'This request is no longer pending: it was served or revoked already.', 1;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_CancelNurseRequest;
        THROW;
    END CATCH;
END;
GO

-- Stores one employee's rights row, made when the employee has none. Each right arrives as
-- '1' or '0', or as 'True' or 'False', and is kept as the flag 1 or 0, so that no word is
-- ever read as a granted right. An empty employee code stores nothing.
-- Only a supervisor changes rights: @SignedBy and @SignedCode (the enciphered access code given
-- at the administration gate) must name an active employee listed as a supervisor, or the call
-- is refused and stores nothing; a call without them is refused too.
CREATE OR ALTER PROCEDURE dbo.spSave_UserSettings
    @EmployeeID    varchar(20),
    @SR            varchar(10) = NULL,
    @CL            varchar(10) = NULL,
    @CR            varchar(10) = NULL,
    @RO            varchar(10) = NULL,
    @DN            varchar(10) = NULL,
    @RoomAvail     varchar(10) = NULL,
    @RoomStat      varchar(10) = NULL,
    @RecentAdm     varchar(10) = NULL,
    @Cancellation  varchar(10) = NULL,
    @Reprint       varchar(10) = NULL,
    @UpdateRoom    varchar(10) = NULL,
    @RA            varchar(10) = NULL,
    @RC            varchar(10) = NULL,
    @RoomsCleaned  varchar(10) = NULL,
    @Defective     varchar(10) = NULL,
    @Income        varchar(10) = NULL,
    @Cleaning      varchar(10) = NULL,
    @Engineering   varchar(10) = NULL,
    @Activateroom  varchar(10) = NULL,
    @RoomLog       varchar(10) = NULL,
    @CheckList     varchar(10) = NULL,
    @SignedBy      varchar(20) = NULL,
    @SignedCode    varchar(60) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    -- Only a supervisor: the pair given at the administration gate is checked again here.
    IF NOT EXISTS (SELECT 1
                   FROM dbo.tbHouseSupervisor AS s
                   INNER JOIN Password.dbo.tbPasswordMain AS p ON p.EmployeeID = s.EmployeeID
                   WHERE p.EmployeeID = LTRIM(RTRIM(ISNULL(@SignedBy, '')))
                     AND p.Password = @SignedCode
                     AND p.Status = 'A')
        THROW 50000, N'Only a supervisor may change users'' rights.', 1;
    IF LTRIM(RTRIM(ISNULL(@EmployeeID, ''))) = ''
        RETURN;
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION spSave_UserSettings;

        MERGE dbo.tbUserSettings WITH (HOLDLOCK) AS s
        USING (SELECT LTRIM(RTRIM(@EmployeeID)) AS EmployeeID,
                      CASE WHEN LOWER(LTRIM(RTRIM(@SR))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS SR,
                      CASE WHEN LOWER(LTRIM(RTRIM(@CL))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS CL,
                      CASE WHEN LOWER(LTRIM(RTRIM(@CR))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS CR,
                      CASE WHEN LOWER(LTRIM(RTRIM(@RO))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RO,
                      CASE WHEN LOWER(LTRIM(RTRIM(@DN))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS DN,
                      CASE WHEN LOWER(LTRIM(RTRIM(@RoomAvail))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RoomAvail,
                      CASE WHEN LOWER(LTRIM(RTRIM(@RoomStat))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RoomStat,
                      CASE WHEN LOWER(LTRIM(RTRIM(@RecentAdm))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RecentAdm,
                      CASE WHEN LOWER(LTRIM(RTRIM(@Cancellation))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Cancellation,
                      CASE WHEN LOWER(LTRIM(RTRIM(@Reprint))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Reprint,
                      CASE WHEN LOWER(LTRIM(RTRIM(@UpdateRoom))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS UpdateRoom,
                      CASE WHEN LOWER(LTRIM(RTRIM(@RA))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RA,
                      CASE WHEN LOWER(LTRIM(RTRIM(@RC))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RC,
                      CASE WHEN LOWER(LTRIM(RTRIM(@RoomsCleaned))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RoomsCleaned,
                      CASE WHEN LOWER(LTRIM(RTRIM(@Defective))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Defective,
                      CASE WHEN LOWER(LTRIM(RTRIM(@Income))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Income,
                      CASE WHEN LOWER(LTRIM(RTRIM(@Cleaning))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Cleaning,
                      CASE WHEN LOWER(LTRIM(RTRIM(@Engineering))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Engineering,
                      CASE WHEN LOWER(LTRIM(RTRIM(@Activateroom))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Activateroom,
                      CASE WHEN LOWER(LTRIM(RTRIM(@RoomLog))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RoomLog,
                      CASE WHEN LOWER(LTRIM(RTRIM(@CheckList))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS CheckList) AS a
        ON s.EmployeeID = a.EmployeeID
        WHEN MATCHED THEN
            UPDATE SET
                SR = a.SR,
                CL = a.CL,
                CR = a.CR,
                RO = a.RO,
                DN = a.DN,
                RoomAvail = a.RoomAvail,
                RoomStat = a.RoomStat,
                RecentAdm = a.RecentAdm,
                Cancellation = a.Cancellation,
                Reprint = a.Reprint,
                UpdateRoom = a.UpdateRoom,
                RA = a.RA,
                RC = a.RC,
                RoomsCleaned = a.RoomsCleaned,
                Defective = a.Defective,
                Income = a.Income,
                Cleaning = a.Cleaning,
                Engineering = a.Engineering,
                Activateroom = a.Activateroom,
                RoomLog = a.RoomLog,
                CheckList = a.CheckList,
                DateUpdated = GETDATE()
        WHEN NOT MATCHED THEN
            INSERT (EmployeeID, SR, CL, CR, RO, DN, RoomAvail, RoomStat, RecentAdm, Cancellation, Reprint, UpdateRoom,
                    RA, RC, RoomsCleaned, Defective, Income, Cleaning, Engineering, Activateroom, RoomLog, CheckList, DateUpdated)
            VALUES (a.EmployeeID, a.SR, a.CL, a.CR, a.RO, a.DN, a.RoomAvail, a.RoomStat, a.RecentAdm, a.Cancellation, a.Reprint, a.UpdateRoom,
                    a.RA, a.RC, a.RoomsCleaned, a.Defective, a.Income, a.Cleaning, a.Engineering, a.Activateroom, a.RoomLog, a.CheckList, GETDATE());

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION spSave_UserSettings;
        THROW;
    END CATCH;
END;
GO

-- The log of users' changes, newest first, found by a free text: the room, the hospital or
-- admission number, the user's ID or name, the patient's name, or the module that wrote the
-- entry (any part of them, without regard to case; an empty text finds every entry).
-- @SearchType '1' searches every day; any other type only the days @DateFrom to @DateTo
-- (MM/dd/yyyy text, both days whole).
-- Columns: the room, when, the user's name, the module, the remarks, the entry's number, and
-- the whole change as one text for the changes box.
-- Only a supervisor reads the log: @SignedBy and @SignedCode (the enciphered access code given at
-- the administration gate) must name an active employee listed as a supervisor, or the call is
-- refused.
CREATE OR ALTER PROCEDURE dbo.sp_Housekeeping_SearchUserUpdates
    @DateFrom   varchar(30) = NULL,
    @DateTo     varchar(30) = NULL,
    @SearchType varchar(10) = NULL,
    @Search     varchar(100) = NULL,
    @SignedBy   varchar(20) = NULL,
    @SignedCode varchar(60) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    -- Only a supervisor: the pair given at the administration gate is checked again here.
    IF NOT EXISTS (SELECT 1
                   FROM dbo.tbHouseSupervisor AS s
                   INNER JOIN Password.dbo.tbPasswordMain AS p ON p.EmployeeID = s.EmployeeID
                   WHERE p.EmployeeID = LTRIM(RTRIM(ISNULL(@SignedBy, '')))
                     AND p.Password = @SignedCode
                     AND p.Status = 'A')
        THROW 50000, N'Only a supervisor may read the log of users'' changes.', 1;
    DECLARE @Type varchar(10) = LTRIM(RTRIM(ISNULL(@SearchType, '1'))),
            @Text varchar(100) = LTRIM(RTRIM(ISNULL(@Search, ''))),
            @FirstDay datetime = TRY_CONVERT(date, LTRIM(RTRIM(@DateFrom)), 101),
            @LastDay datetime = TRY_CONVERT(date, LTRIM(RTRIM(@DateTo)), 101);
    WITH entries AS (
        SELECT l.LogID, l.LogDate, l.RoomID, l.IDNum, l.UserID, l.Remarks, l.ModuleName, l.Version,
               ISNULL(l.HospNum, a.HospNum) AS HospitalNumber,
               ISNULL(RTRIM(u.LastName + ', ' + u.FirstName + ' ' + ISNULL(u.MiddleName, '')), ISNULL(l.UserID, ''))
                   AS UserName,
               CASE WHEN m.HospNum IS NULL THEN ''
                    WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.dbo.tbPatient AS v
                                 JOIN PATIENT_DATA.dbo.tbPatient2 AS x ON x.IDNum = v.IDNum
                                 WHERE x.Confidential = 1 AND v.HospNum = m.HospNum
                                   AND (l.IDNum IS NULL OR v.IDNum = l.IDNum))
                    THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) + ', '
                         + PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName)
                    ELSE RTRIM(m.LastName + ', ' + m.FirstName + ' ' + ISNULL(m.MiddleName, ''))
               END AS PatientName
        FROM dbo.tbHouseKeepingLog AS l
        LEFT JOIN Password.dbo.tbPasswordMain AS u ON u.EmployeeID = l.UserID
        LEFT JOIN PATIENT_DATA.dbo.tbPatient AS a ON a.IDNum = l.IDNum
        LEFT JOIN PATIENT_DATA.dbo.tbMaster AS m ON m.HospNum = ISNULL(l.HospNum, a.HospNum)
    )
    SELECT ISNULL(e.RoomID, '') AS RoomID,
           e.LogDate AS TransactionDate,
           e.UserName AS UserName,
           ISNULL(e.ModuleName, '') AS ModuleName,
           ISNULL(e.Remarks, '') AS Remarks,
           e.LogID AS LogID,
           ISNULL(e.Remarks, '') + CHAR(10)
               + 'Room: ' + ISNULL(e.RoomID, '')
               + '   Hospital #: ' + ISNULL(e.HospitalNumber, '')
               + '   Adm #: ' + ISNULL(e.IDNum, '')
               + '   Patient: ' + e.PatientName + CHAR(10)
               + 'By: ' + ISNULL(e.UserID, '') + ' ' + e.UserName
               + '   Module: ' + ISNULL(e.ModuleName, '') + ' ' + ISNULL(e.Version, '')
               + '   On: ' + CONVERT(varchar(19), e.LogDate, 120) AS Changes
    FROM entries AS e
    WHERE (@Type = '1' OR (e.LogDate >= @FirstDay AND e.LogDate < DATEADD(day, 1, @LastDay)))
      AND (@Text = ''
           OR CHARINDEX(@Text, ISNULL(e.RoomID, '')) > 0
           OR CHARINDEX(@Text, ISNULL(e.HospitalNumber, '')) > 0
           OR CHARINDEX(@Text, ISNULL(e.IDNum, '')) > 0
           OR CHARINDEX(@Text, ISNULL(e.UserID, '')) > 0
           OR CHARINDEX(@Text, e.UserName) > 0
           OR CHARINDEX(@Text, e.PatientName) > 0
           OR CHARINDEX(@Text, ISNULL(e.ModuleName, '')) > 0)
    ORDER BY e.LogDate DESC, e.LogID DESC;
END;
GO

-- Takes the room off the list of rooms waiting for the cleaning crew: the first step of the save
-- that records what became of it (cleaned, closed for cleaning, defective). The update itself
-- decides: of two workstations saving the same room, only the first finds it waiting; the
-- second is refused, and its save writes nothing.
CREATE OR ALTER PROCEDURE dbo.sp_House_EndRoomForCleaning
    @RoomID varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Room varchar(20) = LTRIM(RTRIM(ISNULL(@RoomID, ''))),
            @Refusal nvarchar(300);
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_EndRoomForCleaning;

        UPDATE dbo.tbHousekeeping
        SET ForCleaning = 1
        WHERE RoomID = @Room
          AND ForCleaning = 0;

        IF @@ROWCOUNT = 0
        BEGIN
            SET @Refusal = N'Room Number ' + @Room
                + N' is no longer waiting for cleaning: its outcome was already recorded. Nothing was saved.';
            THROW 50000, @Refusal, 1;
        END;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_EndRoomForCleaning;
        THROW;
    END CATCH;
END;
GO

-- The first step of a save that changes a room's state from the one its screen showed: the room
-- is claimed only while its stored state code is still @Status. The update itself decides, and
-- holds the room's row until the save ends: when another workstation changed the room since,
-- the call is refused and the save writes nothing.
CREATE OR ALTER PROCEDURE dbo.sp_House_ClaimRoomState
    @RoomID varchar(20),
    @Status varchar(10) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Room varchar(20) = LTRIM(RTRIM(ISNULL(@RoomID, ''))),
            @Shown varchar(10) = LTRIM(RTRIM(ISNULL(@Status, ''))),
            @Refusal nvarchar(300);
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_ClaimRoomState;

        UPDATE Build_File.dbo.tbCoRoom
        SET Status = Status
        WHERE RoomID = @Room
          AND ISNULL(Status, '') = @Shown;

        IF @@ROWCOUNT = 0
        BEGIN
            SET @Refusal = N'Room Number ' + @Room
                + N' was changed at another workstation since it was shown here. Nothing was saved.';
            THROW 50000, @Refusal, 1;
        END;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_ClaimRoomState;
        THROW;
    END CATCH;
END;
GO

-- Saves one item of the room cleaning checklist: description, section ('1' bed room, '2'
-- comfort room, '' other) and status ('A' or 'I'). A code that is no whole number, or an empty
-- description, changes nothing.
-- @IsNew '1': adds the item under @ItemID while that number is free, under the next free one
--   otherwise; the insert itself decides (its check of the number holds the key range until the
--   save commits), so an item another workstation just added is never overwritten.
-- @IsNew left out (the four values of older workstations) or '0': a new code adds the item, an
--   existing code changes it, as before.
CREATE OR ALTER PROCEDURE dbo.spHouse_SaveRoomCheckList
    @ItemID      varchar(20),
    @Description varchar(100) = NULL,
    @Section     varchar(10) = NULL,
    @Status      varchar(10) = NULL,
    @IsNew       varchar(10) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Text varchar(20) = LTRIM(RTRIM(ISNULL(@ItemID, ''))),
            @Desc varchar(100) = LTRIM(RTRIM(ISNULL(@Description, ''))),
            @Kind varchar(10) = ISNULL(@Section, ''),
            @State char(1) = CASE WHEN LTRIM(RTRIM(ISNULL(@Status, ''))) = 'I' THEN 'I' ELSE 'A' END,
            @Tries int = 0;
    DECLARE @Number int = CASE WHEN @Text <> '' AND @Text NOT LIKE '%[^0-9]%' THEN TRY_CONVERT(int, @Text) END;
    IF @Desc = ''
        RETURN;

    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION spHouse_SaveRoomCheckList;

        IF LTRIM(RTRIM(ISNULL(@IsNew, ''))) = '1'
        BEGIN
            IF ISNULL(@Number, 0) <= 0
                SELECT @Number = ISNULL(MAX(ItemID), 0) + 1 FROM dbo.tbHouse_BuildCheckList;
            WHILE 1 = 1
            BEGIN
                INSERT INTO dbo.tbHouse_BuildCheckList (ItemID, Description, Section, Status)
                SELECT @Number, @Desc, @Kind, @State
                WHERE NOT EXISTS (SELECT 1 FROM dbo.tbHouse_BuildCheckList WITH (UPDLOCK, HOLDLOCK) WHERE ItemID = @Number);
                IF @@ROWCOUNT = 1
                    BREAK;
                SET @Tries = @Tries + 1;
                IF @Tries >= 5
                    THROW 50000, N'No free checklist item number could be drawn. Nothing was saved.', 1;
                SELECT @Number = ISNULL(MAX(ItemID), 0) + 1 FROM dbo.tbHouse_BuildCheckList;
            END;
        END
        ELSE IF @Number IS NOT NULL
        BEGIN
            UPDATE dbo.tbHouse_BuildCheckList WITH (HOLDLOCK)
            SET Description = @Desc, Section = @Kind, Status = @State
            WHERE ItemID = @Number;
            IF @@ROWCOUNT = 0
                INSERT INTO dbo.tbHouse_BuildCheckList (ItemID, Description, Section, Status)
                VALUES (@Number, @Desc, @Kind, @State);
        END;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION spHouse_SaveRoomCheckList;
        THROW;
    END CATCH;
END;
GO

-- Saves one housekeeper and returns the number saved (RecCount). Status '1' active, anything
-- else in-active.
-- @IsNew '1': adds a new housekeeper under @RecCount, the number the screen showed, or under
--   the next free number (the highest + 1) when another save took that one meanwhile or it is
--   no whole number above zero. The insert itself decides (its check of the number holds the
--   key range until the save commits), so two saves never take one number; it draws again a few
--   times at most.
-- @IsNew left out (the five values of older workstations): changes the housekeeper who has the
--   number @RecCount, or adds one under it when nobody has it (under the next free number when
--   it is no whole number above zero), as before. The update holds the number's key range
--   (HOLDLOCK) until the insert, so two such saves never add one number twice.
-- Otherwise: changes the names and status of the housekeeper who has the number @RecCount; a
--   number nobody has is refused.
CREATE OR ALTER PROCEDURE dbo.Save_Housekeepers
    @RecCount   varchar(20),
    @LastName   varchar(50) = NULL,
    @MiddleName varchar(50) = NULL,
    @FirstName  varchar(50) = NULL,
    @Status     varchar(10) = NULL,
    @IsNew      varchar(10) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Text varchar(20) = LTRIM(RTRIM(ISNULL(@RecCount, ''))),
            @Last varchar(50) = LTRIM(RTRIM(ISNULL(@LastName, ''))),
            @Middle varchar(50) = LTRIM(RTRIM(ISNULL(@MiddleName, ''))),
            @First varchar(50) = LTRIM(RTRIM(ISNULL(@FirstName, ''))),
            @Active int = CASE WHEN LTRIM(RTRIM(ISNULL(@Status, ''))) = '1' THEN 1 ELSE 0 END,
            @Tries int = 0;
    DECLARE @Number int = CASE WHEN @Text <> '' AND @Text NOT LIKE '%[^0-9]%' THEN TRY_CONVERT(int, @Text) END;
    -- A nameless housekeeper would head the list the cleaning update offers as ",".
    IF @Last = '' AND @First = ''
        THROW 50000, N'Enter the housekeeper''s last name or first name.', 1;

    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION Save_Housekeepers;

        IF @IsNew IS NULL AND @Number > 0
        BEGIN
            UPDATE dbo.tbhousekeepers WITH (HOLDLOCK)
            SET LastName = @Last,
                MiddleName = @Middle,
                FirstName = @First,
                Status = @Active
            WHERE RecCount = @Number;
            IF @@ROWCOUNT = 0
                INSERT INTO dbo.tbhousekeepers (RecCount, LastName, MiddleName, FirstName, Status)
                VALUES (@Number, @Last, @Middle, @First, @Active);
        END
        ELSE IF @IsNew IS NOT NULL AND LTRIM(RTRIM(@IsNew)) <> '1'
        BEGIN
            UPDATE dbo.tbhousekeepers
            SET LastName = @Last,
                MiddleName = @Middle,
                FirstName = @First,
                Status = @Active
            WHERE RecCount = @Number;
            IF @@ROWCOUNT = 0
                THROW 50000, N'This housekeeper is no longer on file. Nothing was saved.', 1;
        END
        ELSE
        BEGIN
            IF ISNULL(@Number, 0) <= 0
                SELECT @Number = ISNULL(MAX(RecCount), 0) + 1 FROM dbo.tbhousekeepers;
            WHILE 1 = 1
            BEGIN
                INSERT INTO dbo.tbhousekeepers (RecCount, LastName, MiddleName, FirstName, Status)
                SELECT @Number, @Last, @Middle, @First, @Active
                WHERE NOT EXISTS (SELECT 1 FROM dbo.tbhousekeepers WITH (UPDLOCK, HOLDLOCK) WHERE RecCount = @Number);
                IF @@ROWCOUNT = 1
                    BREAK;
                SET @Tries = @Tries + 1;
                IF @Tries >= 5
                    THROW 50000, N'No free housekeeper number could be drawn. Nothing was saved.', 1;
                SELECT @Number = ISNULL(MAX(RecCount), 0) + 1 FROM dbo.tbhousekeepers;
            END;
        END;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION Save_Housekeepers;
        THROW;
    END CATCH;
    SELECT @Number AS RecCount;
END;
GO

-- The housekeeper search of the cleaning update.
-- @Mode '1': the active housekeepers whose last name begins with @Search (trimmed; a blank or
--   empty text finds all of them), or whose number is @Search; by display name.
CREATE OR ALTER PROCEDURE dbo.sp_Load_HouseKeepers
    @Mode   varchar(10),
    @Search varchar(50) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Text varchar(50) = LTRIM(RTRIM(ISNULL(@Search, '')));
    SELECT k.LastName + ', ' + k.FirstName + ' ' + ISNULL(k.MiddleName, '') AS HouseKeepers,
           k.RecCount AS ID
    FROM dbo.tbhousekeepers AS k
    WHERE LTRIM(RTRIM(@Mode)) = '1'
      AND k.Status = 1
      AND (k.LastName LIKE @Text + '%'
           OR k.RecCount = TRY_CONVERT(int, NULLIF(@Text, '')))
    ORDER BY k.LastName, k.FirstName, k.MiddleName, k.RecCount;
END;
GO

-- The rows of the room availability report: every room with its state, by station and
-- state. The state is what the room can take now, as the availability screen says it; an
-- occupied room shows its beds taken beside it.
CREATE OR ALTER PROCEDURE dbo.sp_House_RptRoomAvailability
AS
BEGIN
    SET NOCOUNT ON;
    SELECT ISNULL(s.Station, '(No station)') AS Station,
           CASE ISNULL(r.Status, '')
               WHEN 'A' THEN
                   CASE WHEN ISNULL(o.Patients, 0) = 0 AND h.ForCleaning = 0 THEN 'For Cleaning'
                        WHEN ISNULL(o.Patients, 0) = 0 THEN 'Vacant'
                        ELSE 'Occupied'
                   END
               WHEN 'I' THEN 'Inactive'
               WHEN 'D' THEN 'Out of Order'
               WHEN 'H' THEN 'On Hold'
               WHEN 'C' THEN 'Closed'
               WHEN '' THEN 'No Status'
               ELSE r.Status
           END AS RoomState,
           r.RoomID AS RoomID,
           ISNULL(r.Description, '') AS RoomDescription,
           ISNULL(a.Accomodation, '') AS Accomodation,
           CONCAT(ISNULL(o.Patients, 0), ' of ', ISNULL(r.NoOfBeds, 1)) AS BedsTaken,
           ISNULL(r.Remarks, '') AS Remarks
    FROM Build_File.dbo.tbCoRoom AS r
    LEFT JOIN Build_File.dbo.tbCoStation AS s ON s.StationID = r.StationID
    LEFT JOIN Build_File.dbo.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
    LEFT JOIN dbo.tbHousekeeping AS h ON h.RoomID = r.RoomID
    LEFT JOIN (SELECT p.RoomID AS RoomID, COUNT(*) AS Patients
               FROM PATIENT_DATA.dbo.tbPatient AS p
               WHERE p.DcrDate IS NULL
               GROUP BY p.RoomID) AS o ON o.RoomID = r.RoomID
    ORDER BY 1, 2, r.RoomID;
END;
GO

-- The rows of the rooms-cleaned report: every cleaning from @DateFrom to @DateTo (MM/dd/yyyy
-- text, both days whole, whatever the hour) with '2'; the cleanings of today with '1'. By
-- station, then in the order they were done: the room, who cleaned it (a housekeeper's
-- number shows as the name), the shift, when, and the remarks.
CREATE OR ALTER PROCEDURE dbo.sp_House_RptRoomsCleaned
    @Mode     varchar(10),
    @DateFrom varchar(30) = NULL,
    @DateTo   varchar(30) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Kind varchar(10) = LTRIM(RTRIM(ISNULL(@Mode, ''))),
            @FirstDay datetime = TRY_CONVERT(date, LTRIM(RTRIM(@DateFrom)), 101),
            @LastDay datetime = TRY_CONVERT(date, LTRIM(RTRIM(@DateTo)), 101),
            @Today datetime = CONVERT(date, GETDATE());
    SELECT ISNULL(s.Station, '(No station)') AS Station,
           c.RoomID AS RoomID,
           ISNULL(r.Description, '') AS RoomDescription,
           CASE WHEN k.RecCount IS NULL THEN ISNULL(c.Housekeeper, '')
                ELSE RTRIM(k.LastName + ', ' + k.FirstName + ' ' + ISNULL(k.MiddleName, '')) END AS Housekeeper,
           ISNULL(c.Shift, '') AS Shift,
           c.DateCleaned AS DateCleaned,
           ISNULL(c.Remarks, '') AS Remarks
    FROM dbo.tbHouseRoomCleaned AS c
    LEFT JOIN Build_File.dbo.tbCoRoom AS r ON r.RoomID = c.RoomID
    LEFT JOIN Build_File.dbo.tbCoStation AS s ON s.StationID = r.StationID
    LEFT JOIN dbo.tbhousekeepers AS k ON c.Housekeeper NOT LIKE '%[^0-9]%' AND k.RecCount = TRY_CONVERT(int, NULLIF(c.Housekeeper, ''))
    WHERE (@Kind = '2' AND c.DateCleaned >= @FirstDay AND c.DateCleaned < DATEADD(day, 1, @LastDay))
       OR (@Kind = '1' AND c.DateCleaned >= @Today)
    ORDER BY ISNULL(s.Station, '(No station)'), c.DateCleaned, c.RoomID;
END;
GO

-- The rows of the defective-rooms report: the out-of-order and on-hold periods that overlap
-- the days @DateFrom to @DateTo (MM/dd/yyyy text, both included). A period runs from its first
-- day (for a room on hold, which keeps only the day it is held until, the day it was put on
-- hold) to the day it ended, by an activation or by a closing that took its place (a period
-- that ended before its end was kept: the day it was activated, else its first day); one that
-- still stands runs on (and counts only while the room's state still says so). Grouped by kind,
-- then by station and room.
CREATE OR ALTER PROCEDURE dbo.sp_House_RptDefectiveRooms
    @DateFrom varchar(30) = NULL,
    @DateTo   varchar(30) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @FirstDay date = TRY_CONVERT(date, LTRIM(RTRIM(@DateFrom)), 101),
            @LastDay date = TRY_CONVERT(date, LTRIM(RTRIM(@DateTo)), 101);
    WITH started AS (
        SELECT d.RoomID, d.Kind, d.IsOpen, d.HoldDateEnd, d.DateActivated, d.DateEnded, d.Remarks, d.UpdatedBy,
               CASE WHEN d.Kind = 'H'
                    THEN ISNULL(TRY_CONVERT(date, d.DateUpdated), TRY_CONVERT(date, d.HoldDateStart, 101))
                    ELSE ISNULL(TRY_CONVERT(date, d.HoldDateStart, 101), TRY_CONVERT(date, d.DateUpdated)) END AS PeriodStart
        FROM dbo.tbHouseDefectiveRoom AS d
        JOIN Build_File.dbo.tbCoRoom AS r ON r.RoomID = d.RoomID
        WHERE d.IsOpen = 0 OR r.Status = d.Kind
    ),
    periods AS (
        SELECT d.*,
               CASE WHEN d.IsOpen = 1 THEN CONVERT(date, '99991231', 112)
                    ELSE COALESCE(TRY_CONVERT(date, d.DateEnded), TRY_CONVERT(date, d.DateActivated), d.PeriodStart)
               END AS PeriodEnd
        FROM started AS d
    )
    SELECT CASE d.Kind WHEN 'H' THEN 'On Hold' ELSE 'Out of Order' END AS Kind,
           ISNULL(s.Station, '(No station)') AS Station,
           d.RoomID AS RoomID,
           ISNULL(r.Description, '') AS RoomDescription,
           d.PeriodStart AS DateStart,
           d.HoldDateEnd AS DateEnd,
           d.DateActivated AS DateActivated,
           ISNULL(d.Remarks, '') AS Remarks,
           ISNULL(d.UpdatedBy, '') AS UpdatedBy
    FROM periods AS d
    JOIN Build_File.dbo.tbCoRoom AS r ON r.RoomID = d.RoomID
    LEFT JOIN Build_File.dbo.tbCoStation AS s ON s.StationID = r.StationID
    WHERE d.PeriodStart <= @LastDay AND d.PeriodEnd >= @FirstDay
    ORDER BY CASE d.Kind WHEN 'H' THEN 'On Hold' ELSE 'Out of Order' END DESC, ISNULL(s.Station, '(No station)'), d.RoomID;
END;
GO

-- The rows of the discharge-with-diagnosis report: the admissions discharged today, and the
-- patients still admitted whose discharge notice stands (not revoked), with their admitting
-- and final diagnoses. Names of confidential patients are masked.
CREATE OR ALTER PROCEDURE dbo.sp_House_RptDischargeWithDiagnosis
AS
BEGIN
    SET NOCOUNT ON;
    SELECT CASE WHEN p.DcrDate IS NULL THEN 'With Discharge Notice' ELSE 'Discharged Today' END AS DischargeState,
           ISNULL(s.Station, '(No station)') AS Station,
           p.IDNum AS IDNum,
           p.HospNum AS HospNum,
           CASE WHEN ISNULL(c.Confidential, 0) = 1
                THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) + ', '
                     + PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName)
                ELSE RTRIM(m.LastName + ', ' + m.FirstName + ' ' + ISNULL(m.MiddleName, '')) END AS PatientName,
           p.RoomID AS RoomID,
           p.AdmDate AS AdmDate,
           ISNULL(p.DcrDate, n.NoticeDate) AS DischargeDate,
           ISNULL(c.AdmittingDiagnosis, '') AS AdmittingDiagnosis,
           ISNULL(c.FinalDiagnosis, '') AS FinalDiagnosis
    FROM PATIENT_DATA.dbo.tbPatient AS p
    JOIN PATIENT_DATA.dbo.tbMaster AS m ON m.HospNum = p.HospNum
    LEFT JOIN PATIENT_DATA.dbo.tbPatient2 AS c ON c.IDNum = p.IDNum
    LEFT JOIN Station.dbo.tbNurseDischargeNotice AS n ON n.IDNum = p.IDNum AND n.RecordStatus = 'A'
    LEFT JOIN Build_File.dbo.tbCoRoom AS r ON r.RoomID = p.RoomID
    LEFT JOIN Build_File.dbo.tbCoStation AS s ON s.StationID = r.StationID
    WHERE (p.DcrDate IS NOT NULL AND p.DcrDate >= CONVERT(date, GETDATE()))
       OR (p.DcrDate IS NULL AND n.IDNum IS NOT NULL)
    ORDER BY 1, 2, p.RoomID, p.IDNum;
END;
GO

-- The rows of the linen income report: per day from @DateFrom to @DateTo (MM/dd/yyyy text,
-- both days whole) and per item, what was charged, what was taken back by revocations and
-- cancellations, and the net income. Amounts are rounded to the cent.
CREATE OR ALTER PROCEDURE dbo.sp_House_RptExtraLinenIncome
    @DateFrom varchar(30) = NULL,
    @DateTo   varchar(30) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @FirstDay datetime = TRY_CONVERT(date, LTRIM(RTRIM(@DateFrom)), 101),
            @LastDay datetime = TRY_CONVERT(date, LTRIM(RTRIM(@DateTo)), 101);
    SELECT TRY_CONVERT(date, c.TransDate) AS TransDay,
           c.ItemID AS ItemID,
           MAX(ISNULL(i.Description, c.ItemID)) AS Description,
           SUM(c.Quantity) AS Quantity,
           ROUND(SUM(CASE WHEN c.Amount > 0 THEN c.Amount ELSE 0 END), 2) AS Charged,
           ROUND(SUM(CASE WHEN c.Amount < 0 THEN c.Amount ELSE 0 END), 2) AS Returned,
           ROUND(SUM(c.Amount), 2) AS NetIncome
    FROM dbo.tbHouseCharges AS c
    LEFT JOIN dbo.tbHouseItems AS i ON i.ItemID = c.ItemID
    WHERE c.TransDate >= @FirstDay AND c.TransDate < DATEADD(day, 1, @LastDay)
    GROUP BY TRY_CONVERT(date, c.TransDate), c.ItemID
    ORDER BY TRY_CONVERT(date, c.TransDate), c.ItemID;
END;
GO

-- The room timeline and the rooms' turnaround per station. They only read: the hospital
-- system's admissions, discharge notices and transfers, and the section's cleanings,
-- checklists and log.
-- Every event of one room, oldest first, with who did it and the turnaround each one ends.
CREATE OR ALTER PROCEDURE dbo.sp_House_RoomTimeline
    @RoomID varchar(20) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Room varchar(20) = LTRIM(RTRIM(ISNULL(@RoomID, '')));

    WITH patient AS (
        SELECT p.IDNum, p.RoomID, p.AdmDate, p.DcrDate, ISNULL(p.Disposition, '') AS Disposition,
               CASE WHEN c.Confidential = 1
                    THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) + ', ' + PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName)
                    WHEN m.HospNum IS NULL THEN ''
                    ELSE RTRIM(m.LastName + ', ' + m.FirstName + ' ' + ISNULL(m.MiddleName, '')) END AS Name
        FROM PATIENT_DATA.dbo.tbPatient AS p
        LEFT JOIN PATIENT_DATA.dbo.tbMaster AS m ON m.HospNum = p.HospNum
        LEFT JOIN PATIENT_DATA.dbo.tbPatient2 AS c ON c.IDNum = p.IDNum
        WHERE p.RoomID = @Room
    ),
    transfer AS (
        SELECT h.IDNum, h.RoomID AS FromRoom, h.NewRoomID AS ToRoom, h.DcrDate AS At
        FROM dbo.tbHousekeeping AS h
        WHERE h.PatientStatus = 'T' AND h.DcrDate IS NOT NULL AND (h.RoomID = @Room OR h.NewRoomID = @Room)
    ),
    departure AS (
        SELECT DcrDate AS At, IDNum FROM patient WHERE DcrDate IS NOT NULL
        UNION ALL
        SELECT At, IDNum FROM transfer WHERE FromRoom = @Room
    ),
    arrival AS (
        SELECT p.AdmDate AS At, p.IDNum, 'A' AS Kind FROM patient AS p
        WHERE NOT EXISTS (SELECT 1 FROM transfer AS t WHERE t.IDNum = p.IDNum AND t.ToRoom = p.RoomID)
        UNION ALL
        SELECT At, IDNum, 'I' FROM transfer WHERE ToRoom = @Room
    ),
    cleaning AS (
        SELECT * FROM dbo.tbHouseRoomCleaned WHERE RoomID = @Room
    ),
    statechange AS (
        -- The codes between ' from ' and the ' to ' after it, and after that ' to '; a length
        -- never below 0, whatever a remark holds (the server may compute it before the filter).
        SELECT l.LogID, l.LogDate AS At, ISNULL(l.UserID, '') AS UserID,
               LTRIM(RTRIM(SUBSTRING(l.Remarks, pos.FromAt + 6,
                                     CASE WHEN pos.ToAt > pos.FromAt + 6 THEN pos.ToAt - pos.FromAt - 6 ELSE 0 END))) AS FromCode,
               LTRIM(RTRIM(SUBSTRING(l.Remarks, pos.ToAt + 4, 50))) AS ToCode
        FROM dbo.tbHouseKeepingLog AS l
        CROSS APPLY (SELECT CHARINDEX(' from ', l.Remarks) AS FromAt,
                            CHARINDEX(' to ', l.Remarks, CHARINDEX(' from ', l.Remarks) + 6) AS ToAt) AS pos
        WHERE l.RoomID = @Room AND l.Remarks LIKE 'Updated Status for Room%from % to %'
    ),
    cycle1 AS (
        SELECT d.At AS LeftAt,
               (SELECT MIN(e.At) FROM departure AS e WHERE e.At > d.At OR (e.At = d.At AND e.IDNum > d.IDNum)) AS NextLeftAt,
               (SELECT TOP 1 a.Kind + a.IDNum FROM arrival AS a WHERE a.At > d.At ORDER BY a.At, a.IDNum) AS ArrivalKey,
               (SELECT MIN(a.At) FROM arrival AS a WHERE a.At > d.At) AS ArrivedAt
        FROM departure AS d
    ),
    cycle2 AS (
        SELECT c1.*,
               CASE WHEN c1.NextLeftAt IS NULL THEN c1.ArrivedAt
                    WHEN c1.ArrivedAt IS NULL OR c1.NextLeftAt < c1.ArrivedAt THEN c1.NextLeftAt
                    ELSE c1.ArrivedAt END AS EndsAt,
               (SELECT TOP 1 c.CleanID FROM cleaning AS c WHERE c.DateCleaned >= c1.LeftAt ORDER BY c.DateCleaned, c.CleanID) AS CleanID
        FROM cycle1 AS c1
    ),
    cycle3 AS (
        SELECT c2.LeftAt, c2.EndsAt, c2.ArrivedAt, c2.ArrivalKey, c2.NextLeftAt, c.CleanID, c.DateCleaned AS CleanedAt,
               CASE WHEN c.Checked = 1 AND c.DateChecked >= c.DateCleaned THEN c.DateChecked END AS CheckedAt,
               (SELECT TOP 1 s.LogID FROM statechange AS s
                WHERE s.ToCode = 'A' AND s.At > c.DateCleaned AND (c2.EndsAt IS NULL OR s.At <= c2.EndsAt)
                ORDER BY s.At DESC, s.LogID DESC) AS ActivationID
        FROM cycle2 AS c2
        JOIN cleaning AS c ON c.CleanID = c2.CleanID
        WHERE c2.EndsAt IS NULL OR c.DateCleaned < c2.EndsAt
    ),
    cycle AS (
        SELECT c3.*,
               CASE WHEN c3.CheckedAt IS NULL THEN NULL
                    WHEN a.At > c3.CheckedAt THEN 'L' + CAST(a.LogID AS varchar(20))
                    ELSE 'K' + CAST(c3.CleanID AS varchar(20)) END AS ReadyKey,
               CASE WHEN c3.CheckedAt IS NULL THEN NULL WHEN a.At > c3.CheckedAt THEN a.At ELSE c3.CheckedAt END AS ReadyAt
        FROM cycle3 AS c3
        LEFT JOIN statechange AS a ON a.LogID = c3.ActivationID
    ),
    turnaround AS (
        SELECT 'C' + CAST(CleanID AS varchar(20)) AS EventKey, 'Discharge to cleaned' AS Label,
               CAST(ROUND(DATEDIFF(second, LeftAt, CleanedAt) / 60.0, 0) AS int) AS Minutes
        FROM cycle
        UNION ALL
        SELECT ReadyKey, 'Cleaned to ready', CAST(ROUND(DATEDIFF(second, CleanedAt, ReadyAt) / 60.0, 0) AS int)
        FROM cycle WHERE ReadyAt IS NOT NULL AND (EndsAt IS NULL OR ReadyAt <= EndsAt)
        UNION ALL
        SELECT ArrivalKey, 'Ready to admission', CAST(ROUND(DATEDIFF(second, ReadyAt, ArrivedAt) / 60.0, 0) AS int)
        FROM cycle WHERE ReadyAt IS NOT NULL AND ArrivedAt >= ReadyAt AND (NextLeftAt IS NULL OR ArrivedAt <= NextLeftAt)
    ),
    event AS (
        SELECT n.NoticeDate AS At, 1 AS Seq, 'N' + n.IDNum AS EventKey, 'Discharge notice' AS Event,
               ISNULL(n.DischargeNurse, '') AS ByCode, 'Adm. # ' + p.IDNum + ', ' + p.Name AS Details
        FROM patient AS p JOIN Station.dbo.tbNurseDischargeNotice AS n ON n.IDNum = p.IDNum
        WHERE n.NoticeDate IS NOT NULL AND n.RecordStatus <> 'R'
        UNION ALL
        SELECT n.ClearDate, 2, 'X' + n.IDNum, 'Cleared for discharge', ISNULL(n.ClearedBy, ''),
               'Adm. # ' + p.IDNum + CASE WHEN ISNULL(n.ClearRemarks, '') <> '' THEN ', ' + n.ClearRemarks ELSE '' END
        FROM patient AS p JOIN Station.dbo.tbNurseDischargeNotice AS n ON n.IDNum = p.IDNum
        WHERE n.ClearDate IS NOT NULL AND n.RecordStatus <> 'R'
        UNION ALL
        SELECT p.DcrDate, 3, 'D' + p.IDNum, 'Discharged', '',
               'Adm. # ' + p.IDNum + ', ' + p.Name + CASE WHEN p.Disposition <> '' THEN ', ' + p.Disposition ELSE '' END
        FROM patient AS p WHERE p.DcrDate IS NOT NULL
        UNION ALL
        SELECT t.At, 3, 'T' + t.IDNum, 'Transferred', '', 'Adm. # ' + t.IDNum + ' to room ' + ISNULL(t.ToRoom, '')
        FROM transfer AS t WHERE t.FromRoom = @Room
        UNION ALL
        SELECT d.At, 4, 'F' + d.IDNum, 'Listed for cleaning', '', '' FROM departure AS d
        UNION ALL
        SELECT s.At, 5, 'L' + CAST(s.LogID AS varchar(20)),
               CASE s.ToCode WHEN 'A' THEN 'Activated' WHEN 'C' THEN 'Closed' WHEN 'D' THEN 'Defective'
                             WHEN 'H' THEN 'On hold' WHEN 'I' THEN 'Inactive' ELSE 'Status ' + s.ToCode END,
               s.UserID, 'Status ' + s.FromCode + ' to ' + s.ToCode
        FROM statechange AS s
        UNION ALL
        SELECT c.DateCleaned, 6, 'C' + CAST(c.CleanID AS varchar(20)), 'Cleaned', ISNULL(c.Housekeeper, ''),
               LTRIM(RTRIM(ISNULL(c.Shift, '')
                           + CASE WHEN ISNULL(c.Remarks, '') <> '' AND ISNULL(c.Shift, '') <> '' THEN ', ' ELSE '' END
                           + ISNULL(c.Remarks, '')))
        FROM cleaning AS c
        UNION ALL
        SELECT c.DateChecked, 7, 'K' + CAST(c.CleanID AS varchar(20)), 'Checklist saved', ISNULL(c.CheckedBy, ''),
               ISNULL((SELECT CAST(SUM(CAST(k.IsOK AS int)) AS varchar(10)) + ' OK, '
                              + CAST(SUM(CAST(k.IsNotOK AS int)) AS varchar(10)) + ' not OK'
                              + ISNULL(': ' + STUFF((SELECT ', ' + k2.Description FROM dbo.tbHouseRoomChkList AS k2
                                                     WHERE k2.RoomID = c.RoomID AND k2.IsNotOK = 1 AND k2.DateUpdated >= c.DateCleaned
                                                       AND NOT EXISTS (SELECT 1 FROM cleaning AS later
                                                                       WHERE later.DateCleaned > c.DateCleaned
                                                                         AND later.DateCleaned <= k2.DateUpdated)
                                                     ORDER BY k2.ItemID FOR XML PATH(''), TYPE).value('.', 'nvarchar(max)'), 1, 2, ''), '')
                       FROM dbo.tbHouseRoomChkList AS k
                       WHERE k.RoomID = c.RoomID AND k.DateUpdated >= c.DateCleaned
                         AND NOT EXISTS (SELECT 1 FROM cleaning AS later
                                         WHERE later.DateCleaned > c.DateCleaned AND later.DateCleaned <= k.DateUpdated)
                       HAVING COUNT(*) > 0), '')
        FROM cleaning AS c WHERE c.Checked = 1 AND c.DateChecked IS NOT NULL
        UNION ALL
        SELECT a.At, 8, a.Kind + a.IDNum, CASE a.Kind WHEN 'I' THEN 'Transferred in' ELSE 'Admitted' END, '',
               'Adm. # ' + a.IDNum + ', ' + ISNULL(p.Name, '')
               + CASE WHEN a.Kind = 'I' THEN ', from room ' + ISNULL(t.FromRoom, '') ELSE '' END
        FROM arrival AS a
        LEFT JOIN patient AS p ON p.IDNum = a.IDNum
        LEFT JOIN transfer AS t ON a.Kind = 'I' AND t.IDNum = a.IDNum AND t.At = a.At
    )
    SELECT CONVERT(varchar(10), e.At, 101) + ' ' + CONVERT(varchar(5), e.At, 108) AS [Date],
           e.Event AS [Event],
           CASE WHEN w.EmployeeID IS NOT NULL THEN RTRIM(w.LastName + ', ' + w.FirstName + ' ' + ISNULL(w.MiddleName, ''))
                WHEN k.RecCount IS NOT NULL THEN RTRIM(k.LastName + ', ' + k.FirstName + ' ' + ISNULL(k.MiddleName, ''))
                ELSE e.ByCode END AS [By],
           e.Details AS [Details],
           ISNULL(t.Label, '') AS [Turnaround],
           t.Minutes AS [Minutes]
    FROM event AS e
    LEFT JOIN Password.dbo.tbPasswordMain AS w ON e.Seq IN (2, 5, 7) AND w.EmployeeID = e.ByCode
    LEFT JOIN dbo.tbhousekeepers AS k
           ON e.Seq = 6 AND e.ByCode <> '' AND e.ByCode NOT LIKE '%[^0-9]%' AND k.RecCount = TRY_CAST(e.ByCode AS int)
    LEFT JOIN turnaround AS t ON t.EventKey = e.EventKey
    ORDER BY e.At, e.Seq, e.EventKey;
END
GO

-- The median and the slowest turnarounds per station of the patients who left a room from
-- @DateFrom to @DateTo ('mm/dd/yyyy', both days whole).
CREATE OR ALTER PROCEDURE dbo.sp_House_StationTurnaround
    @DateFrom varchar(30) = NULL,
    @DateTo   varchar(30) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @FirstDay date = TRY_CONVERT(date, @DateFrom, 101);
    DECLARE @DayAfter datetime = DATEADD(day, 1, CAST(TRY_CONVERT(date, @DateTo, 101) AS datetime));

    WITH transfer AS (
        SELECT h.RoomID, h.NewRoomID, h.IDNum, h.DcrDate AS At
        FROM dbo.tbHousekeeping AS h
        WHERE h.PatientStatus = 'T' AND h.DcrDate IS NOT NULL
    ),
    departure AS (
        SELECT p.RoomID, p.DcrDate AS At, p.IDNum
        FROM PATIENT_DATA.dbo.tbPatient AS p
        WHERE p.DcrDate >= @FirstDay AND p.DcrDate < @DayAfter AND p.RoomID IS NOT NULL
        UNION ALL
        SELECT RoomID, At, IDNum FROM transfer WHERE At >= @FirstDay AND At < @DayAfter
    ),
    cycle1 AS (
        SELECT d.RoomID, d.At AS LeftAt,
               (SELECT MIN(e.At) FROM (
                    SELECT p.DcrDate AS At FROM PATIENT_DATA.dbo.tbPatient AS p
                    WHERE p.RoomID = d.RoomID AND (p.DcrDate > d.At OR (p.DcrDate = d.At AND p.IDNum > d.IDNum))
                    UNION ALL
                    SELECT t.At FROM transfer AS t
                    WHERE t.RoomID = d.RoomID AND (t.At > d.At OR (t.At = d.At AND t.IDNum > d.IDNum))) AS e) AS NextLeftAt,
               (SELECT MIN(a.At) FROM (
                    SELECT p.AdmDate AS At FROM PATIENT_DATA.dbo.tbPatient AS p
                    WHERE p.RoomID = d.RoomID AND p.AdmDate > d.At
                      AND NOT EXISTS (SELECT 1 FROM transfer AS t WHERE t.NewRoomID = p.RoomID AND t.IDNum = p.IDNum)
                    UNION ALL
                    SELECT t.At FROM transfer AS t WHERE t.NewRoomID = d.RoomID AND t.At > d.At) AS a) AS ArrivedAt,
               (SELECT TOP 1 c.CleanID FROM dbo.tbHouseRoomCleaned AS c
                WHERE c.RoomID = d.RoomID AND c.DateCleaned >= d.At ORDER BY c.DateCleaned, c.CleanID) AS CleanID
        FROM departure AS d
    ),
    cycle2 AS (
        SELECT c1.RoomID, c1.LeftAt, c1.ArrivedAt, c1.NextLeftAt,
               CASE WHEN c1.NextLeftAt IS NULL THEN c1.ArrivedAt
                    WHEN c1.ArrivedAt IS NULL OR c1.NextLeftAt < c1.ArrivedAt THEN c1.NextLeftAt
                    ELSE c1.ArrivedAt END AS EndsAt,
               c.DateCleaned AS CleanedAt,
               CASE WHEN c.Checked = 1 AND c.DateChecked >= c.DateCleaned THEN c.DateChecked END AS CheckedAt
        FROM cycle1 AS c1
        JOIN dbo.tbHouseRoomCleaned AS c ON c.CleanID = c1.CleanID
    ),
    cycle3 AS (
        SELECT c2.*,
               (SELECT MAX(l.LogDate) FROM dbo.tbHouseKeepingLog AS l
                WHERE l.RoomID = c2.RoomID AND l.LogDate > c2.CleanedAt AND (c2.EndsAt IS NULL OR l.LogDate <= c2.EndsAt)
                  AND l.Remarks LIKE 'Updated Status for Room%from % to %'
                  AND LTRIM(RTRIM(SUBSTRING(l.Remarks, CHARINDEX(' to ', l.Remarks) + 4, 50))) = 'A') AS ActivatedAt
        FROM cycle2 AS c2
        WHERE c2.EndsAt IS NULL OR c2.CleanedAt < c2.EndsAt
    ),
    cycle AS (
        SELECT c3.*,
               CASE WHEN c3.CheckedAt IS NULL THEN NULL
                    WHEN c3.ActivatedAt > c3.CheckedAt THEN c3.ActivatedAt ELSE c3.CheckedAt END AS ReadyAt
        FROM cycle3 AS c3
    ),
    figure AS (
        SELECT RoomID, 1 AS Step, 'Discharge to cleaned' AS Turnaround,
               CAST(ROUND(DATEDIFF(second, LeftAt, CleanedAt) / 60.0, 0) AS int) AS Minutes
        FROM cycle
        UNION ALL
        SELECT RoomID, 2, 'Cleaned to ready', CAST(ROUND(DATEDIFF(second, CleanedAt, ReadyAt) / 60.0, 0) AS int)
        FROM cycle WHERE ReadyAt IS NOT NULL AND (EndsAt IS NULL OR ReadyAt <= EndsAt)
        UNION ALL
        SELECT RoomID, 3, 'Ready to admission', CAST(ROUND(DATEDIFF(second, ReadyAt, ArrivedAt) / 60.0, 0) AS int)
        FROM cycle WHERE ReadyAt IS NOT NULL AND ArrivedAt >= ReadyAt AND (NextLeftAt IS NULL OR ArrivedAt <= NextLeftAt)
    ),
    ranked AS (
        SELECT ISNULL(s.Station, '(No station)') AS Station, f.Step, f.Turnaround, f.Minutes, f.RoomID,
               ROW_NUMBER() OVER (PARTITION BY ISNULL(s.Station, '(No station)'), f.Step ORDER BY f.Minutes, f.RoomID) AS Place,
               COUNT(*) OVER (PARTITION BY ISNULL(s.Station, '(No station)'), f.Step) AS Cycles
        FROM figure AS f
        LEFT JOIN Build_File.dbo.tbCoRoom AS r ON r.RoomID = f.RoomID
        LEFT JOIN Build_File.dbo.tbCoStation AS s ON s.StationID = r.StationID
    )
    SELECT Station AS [Station],
           Turnaround AS [Turnaround],
           MAX(Cycles) AS [Cycles],
           AVG(CASE WHEN Place IN ((Cycles + 1) / 2, (Cycles + 2) / 2) THEN CAST(Minutes AS float) END) AS [MedianMinutes],
           MAX(Minutes) AS [SlowestMinutes],
           MAX(CASE WHEN Place = Cycles THEN RoomID END) AS [SlowestRoom]
    FROM ranked
    GROUP BY Station, Step, Turnaround
    ORDER BY Station, Step;
END
GO

-- A room's latest cleaning in one step, for the ward board's read of every room.
IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE object_id = OBJECT_ID(N'dbo.tbHouseRoomCleaned') AND name = N'ixHouseRoomCleaned_RoomDate')
    CREATE INDEX ixHouseRoomCleaned_RoomDate ON dbo.tbHouseRoomCleaned (RoomID, DateCleaned);
GO

-- All the ward board reads of a room's record and of its period, found by the room alone.
IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE object_id = OBJECT_ID(N'dbo.tbHousekeeping') AND name = N'ixHousekeeping_Board')
    CREATE INDEX ixHousekeeping_Board ON dbo.tbHousekeeping (RoomID) INCLUDE (ForCleaning, Closed, DateClosed, DcrDate);
IF NOT EXISTS (SELECT 1 FROM sys.indexes
               WHERE object_id = OBJECT_ID(N'dbo.tbHouseDefectiveRoom') AND name = N'ixHouseDefectiveRoom_Board')
    CREATE INDEX ixHouseDefectiveRoom_Board
        ON dbo.tbHouseDefectiveRoom (RoomID) INCLUDE (IsOpen, Kind, DateUpdated, DateActivated);
GO

-- The ward board (hk-board): every room with its station, the one state it is in and since
-- when; it only reads, and names no patient and no person. The state comes first from the
-- room's code (D defective, H on hold, C closed, I inactive); an active room is 'waiting'
-- while a departure left it for the crew, 'occupied' while a patient is admitted to it, and
-- 'ready' otherwise. Since: the standing period's record, the closing, the departure, the
-- earliest arrival of its patients (a transfer from the move), or for a ready room its latest
-- cleaning, activation or departure; a code without its record falls back on the log entry
-- that set it. Now: the server's clock, on which Since was written, so the board counts the
-- time in a state whatever the zone or clock of the host that reads it. One pass over the
-- rooms, each looked up by its key; the admitted patients and their transfers are grouped once.
CREATE OR ALTER PROCEDURE dbo.sp_House_RoomBoard
AS
BEGIN
    SET NOCOUNT ON;
    SELECT r.RoomID AS [RoomID],
           ISNULL(s.Station, '') AS [Station],
           CASE
               WHEN r.Status = 'D' THEN 'defective'
               WHEN r.Status = 'H' THEN 'onhold'
               WHEN r.Status = 'C' THEN 'closed'
               WHEN r.Status = 'I' THEN 'inactive'
               WHEN h.ForCleaning = 0 THEN 'waiting'
               WHEN o.Patients > 0 THEN 'occupied'
               ELSE 'ready'
           END AS [State],
           CASE
               WHEN r.Status IN ('D', 'H', 'C', 'I') THEN
                   ISNULL(CASE WHEN r.Status = 'C' AND h.Closed = 1 THEN h.DateClosed
                               WHEN d.IsOpen = 1 AND d.Kind = r.Status THEN d.DateUpdated END,
                          (SELECT MAX(l.LogDate) FROM Housekeeping.dbo.tbHouseKeepingLog AS l
                           WHERE l.RoomID = r.RoomID AND l.Remarks LIKE '% to ' + r.Status))
               WHEN h.ForCleaning = 0 THEN h.DcrDate
               WHEN o.Patients > 0 THEN o.Arrived
               ELSE (SELECT MAX(e.At)
                     FROM (VALUES ((SELECT MAX(c.DateCleaned) FROM Housekeeping.dbo.tbHouseRoomCleaned AS c
                                    WHERE c.RoomID = r.RoomID)),
                                  (CASE WHEN d.IsOpen = 0 THEN d.DateActivated END),
                                  ((SELECT MAX(p.DcrDate) FROM PATIENT_DATA.dbo.tbPatient AS p
                                    WHERE p.RoomID = r.RoomID AND p.DcrDate IS NOT NULL))) AS e (At))
           END AS [Since],
           GETDATE() AS [Now]
    FROM Build_File.dbo.tbCoRoom AS r
    LEFT JOIN Build_File.dbo.tbCoStation AS s ON s.StationID = r.StationID
    LEFT JOIN Housekeeping.dbo.tbHousekeeping AS h ON h.RoomID = r.RoomID
    LEFT JOIN Housekeeping.dbo.tbHouseDefectiveRoom AS d ON d.RoomID = r.RoomID
    LEFT JOIN (SELECT p.RoomID AS RoomID, COUNT(*) AS Patients, MIN(ISNULL(t.Moved, p.AdmDate)) AS Arrived
               FROM PATIENT_DATA.dbo.tbPatient AS p
               LEFT JOIN (SELECT m.NewRoomID AS NewRoomID, m.IDNum AS IDNum, MAX(m.DcrDate) AS Moved
                          FROM Housekeeping.dbo.tbHousekeeping AS m
                          WHERE m.PatientStatus = 'T'
                          GROUP BY m.NewRoomID, m.IDNum) AS t ON t.NewRoomID = p.RoomID AND t.IDNum = p.IDNum
               WHERE p.DcrDate IS NULL
               GROUP BY p.RoomID) AS o ON o.RoomID = r.RoomID
    ORDER BY r.StationID, r.RoomID;
END
GO

-- The dates of the room's out-of-order or on-hold record: from and to of a defect, or the day a
-- held room is held until (in both). The dates arrive month-first (MM/dd/yyyy); text that is no
-- date stores none.
CREATE OR ALTER PROCEDURE dbo.sp_House_SaveHoldDates
    @RoomID        varchar(20),
    @HoldDateStart varchar(30) = NULL,
    @HoldDateEnd   varchar(30) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Room varchar(20) = LTRIM(RTRIM(ISNULL(@RoomID, '')));
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_SaveHoldDates;

        UPDATE dbo.tbHouseDefectiveRoom
        SET HoldDateStart = TRY_CONVERT(datetime, LTRIM(RTRIM(@HoldDateStart)), 101),
            HoldDateEnd = TRY_CONVERT(datetime, LTRIM(RTRIM(@HoldDateEnd)), 101)
        WHERE RoomID = @Room;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_SaveHoldDates;
        THROW;
    END CATCH;
END;
GO

-- Who last kept the room closed for cleaning (the closed-room update's "keep closed").
CREATE OR ALTER PROCEDURE dbo.sp_House_SaveClosedBy
    @RoomID   varchar(20),
    @UpdateBy varchar(20) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Room varchar(20) = LTRIM(RTRIM(ISNULL(@RoomID, '')));
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_SaveClosedBy;

        UPDATE dbo.tbHousekeeping
        SET Updateby = LTRIM(RTRIM(ISNULL(@UpdateBy, '')))
        WHERE RoomID = @Room;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_SaveClosedBy;
        THROW;
    END CATCH;
END;
GO

-- The end of a cleaning update, for the room the patient left: its latest cleaning takes the
-- remarks (the earlier ones keep theirs) and its housekeeping record is no longer waiting.
CREATE OR ALTER PROCEDURE dbo.sp_House_SaveRoomLeft
    @RoomID  varchar(20),
    @Remarks varchar(255) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Room varchar(20) = LTRIM(RTRIM(ISNULL(@RoomID, '')));
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_SaveRoomLeft;

        UPDATE dbo.tbHouseRoomCleaned
        SET Remarks = @Remarks
        WHERE RoomID = @Room
          AND CleanID = (SELECT MAX(c.CleanID) FROM dbo.tbHouseRoomCleaned AS c WHERE c.RoomID = @Room);

        UPDATE dbo.tbHousekeeping
        SET ForCleaning = 1
        WHERE RoomID = @Room;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_SaveRoomLeft;
        THROW;
    END CATCH;
END;
GO

-- A room's state code and remarks, as the room status update sets them. Changed: the number
-- of rooms changed (1, or 0 for a room not on file).
CREATE OR ALTER PROCEDURE dbo.sp_House_SaveRoomStatus
    @RoomID  varchar(20),
    @Status  varchar(10) = NULL,
    @Remarks varchar(255) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Room varchar(20) = LTRIM(RTRIM(ISNULL(@RoomID, ''))),
            @Changed int;
    DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END;
    -- An error that the CATCH never sees (a column gone missing) or the client's timeout
    -- then rolls back what this call opened, rather than leave it open on the connection.
    IF @OwnTransaction = 1
        SET XACT_ABORT ON;
    BEGIN TRY
        IF @OwnTransaction = 1
            BEGIN TRANSACTION;
        ELSE
            SAVE TRANSACTION sp_House_SaveRoomStatus;

        UPDATE Build_File.dbo.tbCoRoom
        SET Status = @Status,
            Remarks = @Remarks
        WHERE RoomID = @Room;
        SET @Changed = @@ROWCOUNT;

        IF @OwnTransaction = 1
            COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        -- Only a transaction this call opened is rolled back whole; the caller's goes back to
        -- the save point, and stays the caller's to end.
        IF @OwnTransaction = 1 AND @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1
            ROLLBACK TRANSACTION sp_House_SaveRoomStatus;
        THROW;
    END CATCH;
    SELECT @Changed AS Changed;
END;
GO

-- The log-in check. @Password is the access code as the client enciphered it. One row with the
-- employee's code and name when the pair belongs to an active employee of the department; no
-- row otherwise. The code itself is never returned, and the program's login cannot read it.
CREATE OR ALTER PROCEDURE dbo.sp_House_CheckAccessCode
    @UserID       varchar(20),
    @Password     varchar(60) = NULL,
    @DepartmentID varchar(10) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SELECT e.EmployeeID, e.LastName, e.FirstName, e.MiddleName
    FROM Password.dbo.tbPasswordMain AS e
    WHERE e.EmployeeID = LTRIM(RTRIM(ISNULL(@UserID, '')))
      AND e.Password = @Password
      AND e.DepartmentID = LTRIM(RTRIM(ISNULL(@DepartmentID, '')))
      AND e.Status = 'A';
END;
GO

-- The administration gate: one row when the pair belongs to an active employee listed as a
-- supervisor; no row otherwise.
CREATE OR ALTER PROCEDURE dbo.sp_House_CheckSupervisor
    @UserID   varchar(20),
    @Password varchar(60) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SELECT s.EmployeeID
    FROM dbo.tbHouseSupervisor AS s
    INNER JOIN Password.dbo.tbPasswordMain AS p ON p.EmployeeID = s.EmployeeID
    WHERE p.EmployeeID = LTRIM(RTRIM(ISNULL(@UserID, '')))
      AND p.Password = @Password
      AND p.Status = 'A';
END;
GO

-- What the workstations' login may do: run the program's procedures and read what the screens
-- list, nothing more. It writes no table itself and cannot read an access code; the procedures
-- write for it, with the rights of a certificate they are signed with (module signing: no
-- ownership chain across databases, no TRUSTWORTHY). The certificate is made anew at every run:
-- CREATE OR ALTER drops a procedure's signature, so every procedure is signed again here, after
-- the last of them, and the private key is then removed, so that nothing else can be signed
-- with it. A procedure changed later loses its signature: run the script again.
-- Inside Housekeeping the procedures reach its tables through their owner (dbo), as before.

-- The procedures the program calls: the script's own, then the hospital system's own
-- housekeeping procedures, which are signed and granted where the hospital has them.
DECLARE @Procedures TABLE (Name sysname PRIMARY KEY, Hospitals bit NOT NULL DEFAULT 0);
INSERT INTO @Procedures (Name) VALUES
    (N'spHouse_SaveRoomChkListRemarks'), (N'sp_House_UpdateCharging'), (N'sp_House_ClaimRoomState'),
    (N'spHouse_SaveRoomCheckList'), (N'sp_House_DrawChargeSlip'), (N'sp_House_GetChargedItem'),
    (N'sp_House_Update_Nurse_Logbook'), (N'sp_House_GetCharges'), (N'sp_House_GetLinenCharges'),
    (N'sp_House_RequestCancellation'), (N'sp_House_SearchPatientWithChargeSlip'),
    (N'sp_House_LoadDischargeNotice'), (N'sp_House_LoadDischargeNoticePatient'),
    (N'sp_House_ClearPatientForDischarge'), (N'sp_House_SearchExtraBedCharge'),
    (N'sp_House_UpdateBedCharging'), (N'sp_House_GetNewAdmission'), (N'sp_House_CancelNurseRequest'),
    (N'spSave_UserSettings'), (N'sp_Housekeeping_SearchUserUpdates'), (N'sp_House_EndRoomForCleaning'),
    (N'Save_Housekeepers'), (N'sp_Load_HouseKeepers'), (N'sp_House_RptRoomAvailability'),
    (N'sp_House_RptRoomsCleaned'), (N'sp_House_RptDefectiveRooms'), (N'sp_House_RptDischargeWithDiagnosis'),
    (N'sp_House_RptExtraLinenIncome'), (N'sp_House_RoomTimeline'), (N'sp_House_StationTurnaround'),
    (N'sp_House_RoomBoard'), (N'sp_House_SaveHoldDates'), (N'sp_House_SaveClosedBy'),
    (N'sp_House_SaveRoomLeft'), (N'sp_House_SaveRoomStatus'), (N'sp_House_CheckAccessCode'),
    (N'sp_House_CheckSupervisor');
INSERT INTO @Procedures (Name, Hospitals) SELECT v.Name, 1 FROM (VALUES
    (N'spHouse_HouseKeepingLog_Per_RoomID'), (N'spHouse_SaveRoomChkList'), (N'spHouse_ShowRoomCheckList'),
    (N'sp_Check_User_Department_Access'), (N'sp_HouseKeeping_UpdateLogfile'), (N'sp_House_DefectiveRooms'),
    (N'sp_House_GetCleaned'), (N'sp_House_GetOtherRevenueID'), (N'sp_House_ItemCharge'),
    (N'sp_House_LoadActivateRoomCount'), (N'sp_House_OnHoldRoom'), (N'sp_House_RoomAvailability'),
    (N'sp_House_RoomForCleaning'), (N'sp_House_RoomforOccupancy'), (N'sp_House_RoomsCleaned'),
    (N'sp_House_RoomsClosed'), (N'sp_House_SaveDefectiveRoom'), (N'sp_House_SaveDefectiveRoomStatus'),
    (N'sp_House_SaveRoomCleaned'), (N'sp_House_SaveRoomClosed'), (N'sp_House_SearchRoom'),
    (N'sp_House_ShowItems'), (N'sp_House_UpdateRoom'), (N'sp_Housekeeping_CheckPending'),
    (N'sp_Housekeeping_Communication'), (N'sp_Housekeeping_Process_Request')
) AS v(Name);

DECLARE @Key nvarchar(100) = CONVERT(nvarchar(36), NEWID()) + N'-hk-' + CONVERT(nvarchar(36), NEWID()),
        @Sql nvarchar(max) = N'';

-- The previous run's certificate and its signatures go first.
IF CERT_ID(N'housekeeping_signer') IS NOT NULL
BEGIN
    SELECT @Sql += N'DROP SIGNATURE FROM ' + QUOTENAME(OBJECT_SCHEMA_NAME(cp.major_id)) + N'.'
                   + QUOTENAME(OBJECT_NAME(cp.major_id)) + N' BY CERTIFICATE housekeeping_signer; '
    FROM sys.crypt_properties AS cp
    INNER JOIN sys.certificates AS c ON c.thumbprint = cp.thumbprint
    WHERE c.name = N'housekeeping_signer';
    EXEC sys.sp_executesql @Sql;
    DROP CERTIFICATE housekeeping_signer;
END;
SET @Sql = N'CREATE CERTIFICATE housekeeping_signer ENCRYPTION BY PASSWORD = ' + QUOTENAME(@Key, N'''')
           + N' WITH SUBJECT = N''Housekeeping procedures'', EXPIRY_DATE = ''20991231'';';
EXEC sys.sp_executesql @Sql;

-- Every procedure the program calls that exists here is signed; the role may run the hospital's
-- (the script's own are granted below).
SET @Sql = N'';
SELECT @Sql += N'ADD SIGNATURE TO dbo.' + QUOTENAME(p.Name) + N' BY CERTIFICATE housekeeping_signer WITH PASSWORD = '
               + QUOTENAME(@Key, N'''') + N'; '
               + CASE WHEN p.Hospitals = 1 THEN N'GRANT EXECUTE ON dbo.' + QUOTENAME(p.Name) + N' TO housekeeping_app; '
                      ELSE N'' END
FROM @Procedures AS p
WHERE OBJECT_ID(N'dbo.' + QUOTENAME(p.Name), N'P') IS NOT NULL;
EXEC sys.sp_executesql @Sql;
ALTER CERTIFICATE housekeeping_signer REMOVE PRIVATE KEY;

-- The certificate's public part in each other database, with a user that holds exactly what the
-- procedures read and write there; and the program's role there, which only reads what the
-- screens list. The rights earlier versions told a DBA to give the role are taken back.
DECLARE @Certificate nvarchar(max) = CONVERT(nvarchar(max), CERTENCODED(CERT_ID(N'housekeeping_signer')), 1);
DECLARE @Databases TABLE (Name sysname PRIMARY KEY, Signer nvarchar(max) NOT NULL, Role nvarchar(max) NOT NULL);
INSERT INTO @Databases (Name, Signer, Role) VALUES
    (N'Billing',
     N'GRANT SELECT, INSERT ON dbo.tbBillDailyBill TO housekeeping_signer;',
     N'REVOKE INSERT, UPDATE, DELETE ON dbo.tbBillDailyBill FROM housekeeping_app;
       GRANT SELECT ON dbo.tbBillDailyBill TO housekeeping_app;'),
    (N'Station',
     N'GRANT SELECT, UPDATE ON dbo.tbNurseLogbook TO housekeeping_signer;
       GRANT SELECT, UPDATE ON dbo.tbNurseDischargeNotice TO housekeeping_signer;',
     N'REVOKE INSERT, UPDATE, DELETE ON dbo.tbNurseLogbook FROM housekeeping_app;
       REVOKE INSERT, UPDATE, DELETE ON dbo.tbNurseDischargeNotice FROM housekeeping_app;
       REVOKE SELECT ON dbo.tbNurseLogbook FROM housekeeping_app;
       GRANT SELECT ON dbo.tbNurseDischargeNotice TO housekeeping_app;'),
    (N'PATIENT_DATA',
     N'GRANT SELECT ON dbo.tbPatient TO housekeeping_signer; GRANT SELECT ON dbo.tbPatient2 TO housekeeping_signer;
       GRANT SELECT ON dbo.tbMaster TO housekeeping_signer;
       GRANT SELECT, UPDATE ON dbo.tbAdmNewLastNumber TO housekeeping_signer;
       GRANT EXECUTE ON dbo.ReplaceCharsAsterisks TO housekeeping_signer;',
     N'REVOKE INSERT, UPDATE, DELETE ON dbo.tbAdmNewLastNumber FROM housekeeping_app;
       GRANT SELECT ON dbo.tbPatient TO housekeeping_app; GRANT SELECT ON dbo.tbPatient2 TO housekeeping_app;
       GRANT SELECT ON dbo.tbMaster TO housekeeping_app; GRANT SELECT ON dbo.tbhospitalinfo TO housekeeping_app;
       GRANT SELECT ON dbo.tbAdmNewLastNumber TO housekeeping_app;
       GRANT EXECUTE ON dbo.ReplaceCharsAsterisks TO housekeeping_app;
       IF OBJECT_ID(N''dbo.sp_Adm_LoadRooms'', N''P'') IS NOT NULL GRANT EXECUTE ON dbo.sp_Adm_LoadRooms TO housekeeping_app;
       IF OBJECT_ID(N''dbo.sp_adm_RoomStatus'', N''P'') IS NOT NULL GRANT EXECUTE ON dbo.sp_adm_RoomStatus TO housekeeping_app;'),
    (N'Build_File',
     N'GRANT SELECT, UPDATE ON dbo.tbCoRoom TO housekeeping_signer; GRANT SELECT ON dbo.tbCoStation TO housekeeping_signer;
       GRANT SELECT ON dbo.tbCoAccomodation TO housekeeping_signer; GRANT SELECT ON dbo.tbCoDoctor TO housekeeping_signer;',
     N'REVOKE INSERT, UPDATE, DELETE ON dbo.tbCoRoom FROM housekeeping_app;
       GRANT SELECT ON dbo.tbCoRoom TO housekeeping_app; GRANT SELECT ON dbo.tbCoStation TO housekeeping_app;
       GRANT SELECT ON dbo.tbCoAccomodation TO housekeeping_app; GRANT SELECT ON dbo.tbCoDoctor TO housekeeping_app;
       GRANT SELECT ON dbo.tbCoService TO housekeeping_app;'),
    (N'Password',
     N'GRANT SELECT ON dbo.tbPasswordMain TO housekeeping_signer;',
     N'REVOKE INSERT, UPDATE, DELETE, SELECT ON dbo.tbPasswordMain FROM housekeeping_app;
       GRANT SELECT ON dbo.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Status)
           TO housekeeping_app;');

DECLARE @Database sysname, @Signer nvarchar(max), @Role nvarchar(max), @Run nvarchar(300);
DECLARE databases CURSOR LOCAL FAST_FORWARD FOR SELECT Name, Signer, Role FROM @Databases;
OPEN databases;
FETCH NEXT FROM databases INTO @Database, @Signer, @Role;
WHILE @@FETCH_STATUS = 0
BEGIN
    SET @Run = QUOTENAME(@Database) + N'.sys.sp_executesql';
    SET @Sql = N'IF USER_ID(N''housekeeping_signer'') IS NOT NULL DROP USER housekeeping_signer;
        IF CERT_ID(N''housekeeping_signer'') IS NOT NULL DROP CERTIFICATE housekeeping_signer;
        CREATE CERTIFICATE housekeeping_signer FROM BINARY = ' + @Certificate + N';
        CREATE USER housekeeping_signer FROM CERTIFICATE housekeeping_signer;
        IF DATABASE_PRINCIPAL_ID(N''housekeeping_app'') IS NULL CREATE ROLE housekeeping_app;';
    EXEC @Run @Sql;
    EXEC @Run @Signer;
    EXEC @Run @Role;
    FETCH NEXT FROM databases INTO @Database, @Signer, @Role;
END;
CLOSE databases;
DEALLOCATE databases;

-- Here: the procedures, and reading what the screens list; no write, and no earlier write right.
REVOKE INSERT, UPDATE, DELETE ON dbo.tbHousekeeping FROM housekeeping_app;
REVOKE INSERT, UPDATE, DELETE ON dbo.tbHouseRoomCleaned FROM housekeeping_app;
REVOKE INSERT, UPDATE, DELETE ON dbo.tbHouseDefectiveRoom FROM housekeeping_app;
REVOKE INSERT, UPDATE, DELETE ON dbo.tbHouseChargeSlip FROM housekeeping_app;
GRANT SELECT ON dbo.tbHousekeeping TO housekeeping_app;
GRANT SELECT ON dbo.tbHouseDefectiveRoom TO housekeeping_app;
GRANT SELECT ON dbo.tbHouseChargeSlip TO housekeeping_app;
GRANT SELECT ON dbo.tbHouseCharges TO housekeeping_app;
GRANT SELECT ON dbo.tbHouseExtraBed TO housekeeping_app;
GRANT SELECT ON dbo.tbHouse_BuildCheckList TO housekeeping_app;
GRANT SELECT ON dbo.tbHouse_shift TO housekeeping_app;
GRANT SELECT ON dbo.tbhousekeepers TO housekeeping_app;
GRANT SELECT ON dbo.tbHouseKeepingSetup TO housekeeping_app;
GRANT SELECT ON dbo.tbHouseSupervisor TO housekeeping_app;
GRANT SELECT ON dbo.tbUserSettings TO housekeeping_app;
GRANT EXECUTE ON dbo.spHouse_SaveRoomChkListRemarks TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_UpdateCharging TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_ClaimRoomState TO housekeeping_app;
GRANT EXECUTE ON dbo.spHouse_SaveRoomCheckList TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_DrawChargeSlip TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_GetChargedItem TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_Update_Nurse_Logbook TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_GetCharges TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_GetLinenCharges TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_RequestCancellation TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_SearchPatientWithChargeSlip TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_LoadDischargeNotice TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_LoadDischargeNoticePatient TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_ClearPatientForDischarge TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_SearchExtraBedCharge TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_UpdateBedCharging TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_GetNewAdmission TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_CancelNurseRequest TO housekeeping_app;
GRANT EXECUTE ON dbo.spSave_UserSettings TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_Housekeeping_SearchUserUpdates TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_EndRoomForCleaning TO housekeeping_app;
GRANT EXECUTE ON dbo.Save_Housekeepers TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_Load_HouseKeepers TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_RptRoomAvailability TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_RptRoomsCleaned TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_RptDefectiveRooms TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_RptDischargeWithDiagnosis TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_RptExtraLinenIncome TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_RoomTimeline TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_StationTurnaround TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_RoomBoard TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_SaveHoldDates TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_SaveClosedBy TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_SaveRoomLeft TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_SaveRoomStatus TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_CheckAccessCode TO housekeeping_app;
GRANT EXECUTE ON dbo.sp_House_CheckSupervisor TO housekeeping_app;
GO

-- A refusal above stopped every later batch (SET NOEXEC ON); the session runs statements again.
SET NOEXEC OFF;
GO
