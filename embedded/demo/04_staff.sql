-- Employees and their log-ins, the section's users' rights, supervisors, the cleaning crew,
-- shifts, the room checklist and the linen and laundry items.
-- Access codes are stored enciphered with the client's cipher (key "LINENROOMKEYS", start
-- value 3C); the demo log-ins are listed in embedded/README.md.

INSERT INTO Password.tbPasswordDepartment (DepartmentID, Department) VALUES
    ('00', 'Information Systems (All Departments)'),
    ('HK', 'Housekeeping'),
    ('NS', 'Nursing Service'),
    ('BL', 'Billing'),
    ('AD', 'Admitting');

INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Position, Password, Status, DateCreated) VALUES
    ('HK001', 'VILLANUEVA',  'ROSALINDA',  'MERCADO',   'HK', 'Housekeeping Supervisor', '3C211A 372',   'A', '2019-06-03 08:00:00'),  -- 1234
    ('HK002', 'DELOS REYES', 'ANTONIO',    'BAUTISTA',  'HK', 'Linen Clerk',             '3C33363533CF', 'A', '2020-01-15 08:00:00'),  -- CLEAN
    ('HK003', 'GARCIA',      'JOCELYN',    'TAN',       'HK', 'Linen Clerk',             '3CC447DB64FC', 'A', '2021-09-01 08:00:00'),  -- LINEN
    ('HK004', 'PANGILINAN',  'ROMEO',      'ESTRADA',   'HK', 'Room Inspector',          '3CC25BE47784', 'A', '2018-02-12 08:00:00'),  -- ROOMS
    ('HK005', 'SORIANO',     'FELICIDAD',  'LUNA',      'HK', 'Linen Clerk',             '3CC447DB64FC', 'I', '2015-04-20 08:00:00'),  -- LINEN, no longer active
    ('HK006', 'DELA ROSA',   'MARVIN',     'QUIJANO',   'HK', 'Laundry Aide',            '3C3C2616 2',   'A', '2022-07-18 08:00:00'),  -- 4321
    ('ADM01', 'MACARAEG',    'ALBERTO',    'SISON',     '00', 'System Administrator',    '3C313CC754EC', 'A', '2012-01-02 08:00:00'),  -- ADMIN
    ('NS001', 'ROXAS',       'EVANGELINE', 'PEREZ',     'NS', 'Staff Nurse',             '3CC655E978F3', 'A', '2017-05-08 08:00:00'),  -- NURSE
    ('NS002', 'LUMBAO',      'GRACE ANN',  'TOLENTINO', 'NS', 'Head Nurse',              '3CC655E978F3', 'A', '2010-10-11 08:00:00'),  -- NURSE
    ('NS003', 'PADILLA',     'KRISTINE',   'YAP',       'NS', 'Staff Nurse',             '3CC655E978F3', 'A', '2023-03-01 08:00:00'),  -- NURSE
    ('BL001', 'ZAMORA',      'HENRY',      'ONG',       'BL', 'Billing Clerk',           '3C32323039C2', 'A', '2016-08-22 08:00:00'),  -- BILLS
    ('AD001', 'ABAD',        'NORMA',      'LIM',       'AD', 'Admitting Clerk',         '3C3D3A3F32',   'A', '2014-11-03 08:00:00');  -- 5678

-- Rights: the supervisor has every right; the clerks some; HK003 has no row at all (every
-- command stays as the main window opens it).
INSERT INTO Housekeeping.tbUserSettings (EmployeeID, SR, CL, CR, RO, DN, RoomAvail, RoomStat, RecentAdm, Cancellation, Reprint,
        UpdateRoom, RA, RC, RoomsCleaned, Defective, Income, Cleaning, Engineering, Activateroom, RoomLog, CheckList, UpdatedBy, DateUpdated) VALUES
    ('HK001', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'ADM01', '2024-01-08 09:00:00'),
    ('HK002', 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, NULL, 0, 'HK001', '2024-02-01 10:30:00'),
    ('HK004', 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 'HK001', '2024-02-01 10:35:00'),
    ('HK006', 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 'HK001', '2024-03-11 14:00:00'),
    ('ADM01', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'ADM01', '2024-01-08 09:00:00');

-- Only the supervisor passes the gate of the administration screens.
INSERT INTO Housekeeping.tbHouseSupervisor (EmployeeID) VALUES ('HK001');

-- The cleaning crew; the last two no longer active.
INSERT INTO Housekeeping.tbhousekeepers (RecCount, LastName, FirstName, MiddleName, Status) VALUES
    (1,  'DELA CRUZ', 'JUAN',     'RIVERA',  1),
    (2,  'SANTIAGO',  'LOURDES',  'MANALO',  1),
    (3,  'BAUTISTA',  'ROGELIO',  'SALAZAR', 1),
    (4,  'DELA PAZ',  'CORAZON',  'VILLAR',  1),
    (5,  'MENDOZA',   'ERNESTO',  'CRUZ',    1),
    (6,  'AQUINO',    'MARILOU',  'DIZON',   1),
    (7,  'FLORES',    'DANILO',   'PASCUAL', 1),
    (8,  'RAMOS',     'ELVIRA',   'CASTRO',  1),
    (9,  'TORRES',    'BENJAMIN', 'LIM',     1),
    (10, 'NAVARRO',   'GLORIA',   'UY',      1),
    (11, 'DELGADO',   'PABLO',    'REYES',   0),
    (12, 'OCAMPO',    'NENITA',   'GO',      0);

INSERT INTO Housekeeping.tbHouse_shift (ShiftID, Shift, TimeStart, TimeEnd) VALUES
    (1, 'Morning Shift',   '06:00', '14:00'),
    (2, 'Afternoon Shift', '14:00', '22:00'),
    (3, 'Night Shift',     '22:00', '06:00');

INSERT INTO Housekeeping.tbHouse_BuildCheckList (ItemID, Description, Section, Status) VALUES
    (1,  'Bed linen changed',             '1', 'A'),
    (2,  'Mattress and bed frame wiped',  '1', 'A'),
    (3,  'Pillows and blankets replaced', '1', 'A'),
    (4,  'Floor swept and mopped',        '1', 'A'),
    (5,  'Windows and ledges wiped',      '1', 'A'),
    (6,  'Curtains checked',              '1', 'A'),
    (7,  'Trash bins emptied',            '1', 'A'),
    (8,  'Air-conditioner filter cleaned', '1', 'A'),
    (9,  'Toilet bowl disinfected',       '2', 'A'),
    (10, 'Sink and faucet cleaned',       '2', 'A'),
    (11, 'Soap and tissue replenished',   '2', 'A'),
    (12, 'Television dusted',             '',  'I');

-- Linen and laundry items. The rate of a room class is the base price (the ward rate) times
-- the class factor, to the centavo.
WITH
  item (ItemID, Description, ItemType, Base, Status) AS (
    VALUES ('BS01', 'BED SHEET, FLAT',          'L',  45, 'A'),
           ('BS02', 'BED SHEET, FITTED',        'L',  55, 'A'),
           ('BS03', 'BED SHEET, CRIB',          'L',  35, 'A'),
           ('PC01', 'PILLOW CASE',              'L',  20, 'A'),
           ('PL01', 'PILLOW',                   'L', 120, 'A'),
           ('BL01', 'BLANKET, WOOLEN',          'L',  90, 'A'),
           ('BL02', 'BLANKET, THERMAL',         'L', 110, 'A'),
           ('TW01', 'TOWEL, BATH',              'L',  40, 'A'),
           ('TW02', 'TOWEL, FACE',              'L',  15, 'A'),
           ('HG01', 'HOSPITAL GOWN',            'L',  60, 'A'),
           ('DR01', 'DRAW SHEET',               'L',  30, 'A'),
           ('MC01', 'MATTRESS COVER',           'L',  75, 'A'),
           ('CU01', 'CUBICLE CURTAIN',          'L', 150, 'A'),
           ('RB01', 'BATH ROBE',                'L',  85, 'A'),
           ('UP01', 'UNDERPAD, DISPOSABLE',     'S',  25, 'A'),
           ('DI01', 'ADULT DIAPER',             'S',  28, 'A'),
           ('TT01', 'TOILET TISSUE',            'S',  12, 'A'),
           ('SP01', 'BATH SOAP',                'S',  18, 'A'),
           ('SL01', 'SLIPPERS, DISPOSABLE',     'S',  35, 'A'),
           ('LB01', 'LAUNDRY BAG',              'S',  10, 'A'),
           ('EB01', 'EXTRA BED (PER DAY)',      'B', 350, 'A'),
           ('EB02', 'FOLDING COT (PER DAY)',    'B', 250, 'A'),
           ('LP01', 'LINEN PACK, OLD ISSUE',    'L',  95, 'I'))
INSERT INTO Housekeeping.tbHouseItems (ItemID, Description, ItemType, UnitPrice, RateA, RateB, RateC, RateD, RateE, RateF, RevenueID, Status)
SELECT ItemID, Description, ItemType, Base,
       round(Base * 2.0, 2), round(Base * 1.6, 2), round(Base * 1.3, 2),
       round(Base * 1.15, 2), Base, round(Base * 1.25, 2), 'HK', Status
FROM item;
