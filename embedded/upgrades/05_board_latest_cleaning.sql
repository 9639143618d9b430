-- A data folder made before the ward board read a room's latest cleaning off its own index.
CREATE INDEX IF NOT EXISTS Housekeeping.ixHouseRoomCleaned_RoomDate ON tbHouseRoomCleaned (RoomID, DateCleaned);
