-- Master files: nursing stations, room classes, accommodations, services and doctors.

INSERT INTO Build_File.tbCoStation (StationID, Station, Location, LocalNumber, Status) VALUES
    ('10', 'Intensive Care Unit',  '1st Floor, Main Building',  '110', 'A'),
    ('20', 'Medical Ward Station', '2nd Floor, Main Building',  '120', 'A'),
    ('21', 'Pediatric Station',    '2nd Floor, North Wing',     '121', 'A'),
    ('30', 'Surgical Station',     '3rd Floor, Main Building',  '130', 'A'),
    ('31', 'OB-Gyne Station',      '3rd Floor, North Wing',     '131', 'A'),
    ('40', 'Private Wing Station', '4th Floor, Main Building',  '140', 'A'),
    ('50', 'Isolation Station',    '5th Floor, South Wing',     '150', 'A'),
    ('90', 'East Wing (Old)',      'East Wing, under renovation', '190', 'I');

INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES
    ('A', 'Class A - Suite'),
    ('B', 'Class B - Deluxe'),
    ('C', 'Class C - Private'),
    ('D', 'Class D - Semi-Private'),
    ('E', 'Class E - Ward'),
    ('F', 'Class F - Special Care');

INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID, RoomRate, Status) VALUES
    ('SUI', 'Suite',          'A', 6500, 'A'),
    ('DLX', 'Deluxe Private', 'B', 4200, 'A'),
    ('PRV', 'Private',        'C', 2800, 'A'),
    ('SPV', 'Semi-Private',   'D', 1800, 'A'),
    ('WRD', 'Ward',           'E',  900, 'A'),
    ('ICU', 'Intensive Care', 'F', 7500, 'A'),
    ('ISO', 'Isolation',      'F', 3500, 'A'),
    ('OLD', 'Old Ward',       'E',  700, 'I');

INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES
    ('MED', 'Internal Medicine', 'A'),
    ('SUR', 'General Surgery', 'A'),
    ('ORT', 'Orthopedics', 'A'),
    ('OBG', 'Obstetrics and Gynecology', 'A'),
    ('PED', 'Pediatrics', 'A'),
    ('FMD', 'Family Medicine', 'A'),
    ('ENT', 'Ear, Nose and Throat', 'I');

INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status) VALUES
    ('D001', 'ALCANTARA',  'RAMON',     'B.', 'Internal Medicine', 'A'),
    ('D002', 'BELMONTE',   'CECILIA',   'R.', 'Internal Medicine', 'A'),
    ('D003', 'CASTILLO',   'FERNANDO',  'M.', 'General Surgery', 'A'),
    ('D004', 'DIMAANO',    'LORNA',     'S.', 'General Surgery', 'A'),
    ('D005', 'ESCUDERO',   'VICTOR',    'A.', 'Orthopedics', 'A'),
    ('D006', 'FAJARDO',    'TERESITA',  'L.', 'Obstetrics and Gynecology', 'A'),
    ('D007', 'GATCHALIAN', 'MARIBEL',   'C.', 'Obstetrics and Gynecology', 'A'),
    ('D008', 'HIZON',      'ARNOLD',    'P.', 'Pediatrics', 'A'),
    ('D009', 'IBARRA',     'JOSEFINA',  'T.', 'Pediatrics', 'A'),
    ('D010', 'JAVELLANA',  'ROBERTO',   'D.', 'Family Medicine', 'A'),
    ('D011', 'KALAW',      'EDUARDO',   'V.', 'Pulmonology', 'A'),
    ('D012', 'LAUREL',     'PATRICIA',  'G.', 'Cardiology', 'A');
