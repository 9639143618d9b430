-- Rooms: 96 rooms over the stations, numbered by station, with their present state code.
-- Every state appears: active (vacant or occupied), inactive, out of order, on hold, closed.
-- The records behind the 'D', 'H' and 'C' rooms are made in 06_room_states.sql.

WITH RECURSIVE
  grp (StationID, FirstRoom, Rooms, AccomodationID, Beds) AS (
    VALUES ('10', 101, 8, 'ICU', 1),
           ('20', 201, 6, 'WRD', 6), ('20', 207, 6, 'SPV', 2), ('20', 213, 6, 'PRV', 1),
           ('21', 221, 4, 'WRD', 4), ('21', 225, 4, 'SPV', 2), ('21', 229, 4, 'PRV', 1),
           ('30', 301, 6, 'WRD', 6), ('30', 307, 6, 'SPV', 2), ('30', 313, 6, 'PRV', 1),
           ('31', 321, 4, 'WRD', 4), ('31', 325, 6, 'SPV', 2), ('31', 331, 4, 'PRV', 1),
           ('40', 401, 4, 'SUI', 1), ('40', 405, 6, 'DLX', 1), ('40', 411, 6, 'PRV', 1),
           ('50', 501, 6, 'ISO', 1),
           ('90', 901, 4, 'OLD', 8)),
  seq (k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM seq WHERE k < 7)
INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, AdditionalBeds, LocalNumber, Status, Remarks)
SELECT CAST(g.FirstRoom + s.k AS TEXT),
       a.Accomodation || ' Room ' || (g.FirstRoom + s.k),
       g.StationID, g.AccomodationID, g.Beds,
       CASE WHEN g.AccomodationID IN ('SUI', 'DLX') THEN 1 ELSE 0 END,
       '2' || (g.FirstRoom + s.k),
       CASE WHEN g.StationID = '90' THEN 'I' ELSE 'A' END,
       CASE WHEN g.StationID = '90' THEN 'In-Active' ELSE 'Active' END
FROM grp AS g
JOIN seq AS s ON s.k < g.Rooms
JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = g.AccomodationID;

-- Present states other than active.
UPDATE Build_File.tbCoRoom SET Status = 'I', Remarks = 'In-Active' WHERE RoomID IN ('218', '506');
UPDATE Build_File.tbCoRoom SET Status = 'D', Remarks = 'Out Of Order' WHERE RoomID IN ('108', '206', '316', '411');
UPDATE Build_File.tbCoRoom SET Status = 'H', Remarks = 'On-Hold' WHERE RoomID IN ('232', '334', '405');
UPDATE Build_File.tbCoRoom SET Status = 'C', Remarks = 'Closed' WHERE RoomID IN ('228', '312', '415', '504');
