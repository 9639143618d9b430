-- The objects the housekeeping program adds to the hospital's databases; everything else it
-- reads and calls belongs to the hospital system. Run it once on the database server, as a
-- login that may create tables and procedures in Housekeeping (SQL Server 2016 SP1 or later):
--
--     sqlcmd -S dbserver.hospital.local -E -b -i sqlserver/housekeeping-objects.sql
--
-- Running it again changes nothing: each object is created only when it is missing, and the
-- procedure is replaced by the same text. Keep it in step with embedded/schema/Housekeeping.sql
-- and embedded/procedures/Housekeeping/ (the test of the embedded database compares them).

USE Housekeeping;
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

-- The remarks of one item of a room's checklist, sent right after the item itself was saved
-- (spHouse_SaveRoomChkList). An unknown room or item changes nothing.
CREATE OR ALTER PROCEDURE dbo.spHouse_SaveRoomChkListRemarks
    @RoomID  varchar(20),
    @ItemID  varchar(20),
    @Remarks varchar(255) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    UPDATE dbo.tbHouseRoomChkList
    SET Remarks = ISNULL(@Remarks, '')
    WHERE RoomID = LTRIM(RTRIM(@RoomID))
      AND CAST(ItemID AS varchar(20)) = LTRIM(RTRIM(@ItemID));
END;
GO
