-- A data folder made before the guards' index of a slip's lines: the index, as the schema has it.
CREATE INDEX Housekeeping.ixHouseCharges_Slip ON tbHouseCharges (CSNumber, IDNum, ItemID);
