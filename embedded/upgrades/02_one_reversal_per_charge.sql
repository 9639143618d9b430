-- A data folder made before a charge could be reversed only once by the data itself: the
-- unique index on the charge a reversal names takes the place of the plain one.
DROP INDEX IF EXISTS Housekeeping.ixHouseCharges_Ref;

CREATE UNIQUE INDEX Housekeeping.uxHouseCharges_OneReversal ON tbHouseCharges (RefChargeID) WHERE RefChargeID IS NOT NULL;
