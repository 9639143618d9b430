-- params: @RoomID, @UserID, @Remarks, @ModuleName, @Version
-- One entry of the housekeeping log, stamped now: which room, who, what changed, and the
-- program that wrote it. The room is kept under its number in the room master when it has one.
INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, UserID, Remarks, ModuleName, Version)
VALUES (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
        ifnull((SELECT r.RoomID FROM Build_File.tbCoRoom AS r WHERE r.RoomID = trim(@RoomID)), trim(@RoomID)),
        @UserID,
        @Remarks,
        @ModuleName,
        @Version);
