-- params: @RoomID, @HoldDateStart, @HoldDateEnd
-- The dates of the room's out-of-order or on-hold record: from and to of a defect, or the day a
-- held room is held until (in both). The dates arrive month-first; the record's trigger keeps
-- them as pure ISO dates.
UPDATE Housekeeping.tbHouseDefectiveRoom
SET HoldDateStart = @HoldDateStart,
    HoldDateEnd = @HoldDateEnd
WHERE RoomID = trim(ifnull(@RoomID, ''));
