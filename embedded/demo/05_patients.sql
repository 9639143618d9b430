-- Patients and admissions.
-- * Admitted now (admission numbers 0500001 up): about seven beds in ten of the rooms in
--   service are taken, patient k of hospital number 1000000 + k in the k-th taken bed, in room
--   order. Rooms that wait for cleaning or were cleaned today are left empty.
-- * Discharged lately (0499901 up): the patients who left the rooms that now wait for
--   cleaning or were cleaned today.
-- * Discharged earlier (0400001 up, in order of admission): 320 admissions of the last two
--   years.
-- Names are drawn from fixed lists by arithmetic on the patient number.

-- The rooms a discharge or transfer left empty (see 06_room_states.sql).
CREATE TEMP TABLE demo_vacated (RoomID TEXT PRIMARY KEY, PatientStatus TEXT, HoursAgo INTEGER, NewRoomID TEXT, CleanedHoursAgo INTEGER, CleanedAt TEXT);
INSERT INTO demo_vacated (RoomID, PatientStatus, HoursAgo, NewRoomID, CleanedHoursAgo) VALUES
    -- waiting for the cleaning crew
    ('213', 'D',  3, NULL, NULL), ('214', 'D',  7, NULL, NULL), ('229', 'D', 26, NULL, NULL),
    ('313', 'D',  5, NULL, NULL), ('314', 'D', 30, NULL, NULL), ('331', 'D',  2, NULL, NULL),
    ('406', 'D',  9, NULL, NULL),
    ('412', 'T',  4, '401', NULL), ('215', 'T', 20, '409', NULL), ('102', 'T', 6, '305', NULL),
    -- cleaned today (the patient left yesterday or early today)
    ('216', 'D', 27, NULL, 5), ('217', 'D', 22, NULL, 3), ('230', 'D', 30, NULL, 8),
    ('315', 'D', 19, NULL, 2), ('332', 'D', 25, NULL, 6), ('407', 'D', 12, NULL, 1),
    ('413', 'D', 16, NULL, 4), ('103', 'D', 20, NULL, 7);
-- Today's cleanings stay today whatever the hour the demo is made: shortly after midnight
-- they crowd into the first minutes of the day.
UPDATE demo_vacated
SET CleanedAt = max(strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || CleanedHoursAgo || ' hours'),
                    date('now', 'localtime') || ' 00:0'
                        || (SELECT count(*) FROM demo_vacated AS o WHERE o.CleanedHoursAgo >= demo_vacated.CleanedHoursAgo) || ':00')
WHERE CleanedHoursAgo IS NOT NULL;

-- Admitted patients, in the taken beds.
WITH RECURSIVE
  n (b) AS (SELECT 1 UNION ALL SELECT b + 1 FROM n WHERE b < 8),
  bed AS (
    SELECT r.RoomID, n.b AS Bed, r.StationID
    FROM Build_File.tbCoRoom AS r
    JOIN n ON n.b <= r.NoOfBeds
    WHERE r.Status = 'A'
      AND r.RoomID NOT IN (SELECT RoomID FROM demo_vacated)
      AND (CAST(r.RoomID AS INTEGER) * 7 + n.b * 3) % 10 < 7),
  adm AS (SELECT row_number() OVER (ORDER BY RoomID, Bed) AS k, RoomID, StationID FROM bed),
  svc AS (
    SELECT k, RoomID,
           CASE StationID
               WHEN '10' THEN CASE k % 2 WHEN 0 THEN 'MED' ELSE 'SUR' END
               WHEN '20' THEN CASE WHEN k % 5 = 0 THEN 'FMD' ELSE 'MED' END
               WHEN '21' THEN 'PED'
               WHEN '30' THEN CASE WHEN k % 3 = 0 THEN 'ORT' ELSE 'SUR' END
               WHEN '31' THEN 'OBG'
               WHEN '40' THEN CASE k % 4 WHEN 0 THEN 'MED' WHEN 1 THEN 'SUR' WHEN 2 THEN 'OBG' ELSE 'ORT' END
               ELSE 'MED' END AS ServiceID
    FROM adm)
INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, AttendingDr1, AdmType, BillingDate, Disposition)
SELECT printf('%07d', 500000 + k),
       printf('%07d', 1000000 + k),
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime',
                CASE WHEN k % 10 = 0 THEN '-' || (12 + k % 25) || ' days' ELSE '-' || ((k * 53) % 230 + 1) || ' hours' END,
                '-' || ((k * 17) % 60) || ' minutes'),
       NULL, RoomID, ServiceID,
       CASE ServiceID
           WHEN 'MED' THEN CASE k % 4 WHEN 0 THEN 'D001' WHEN 1 THEN 'D002' WHEN 2 THEN 'D011' ELSE 'D012' END
           WHEN 'SUR' THEN CASE k % 2 WHEN 0 THEN 'D003' ELSE 'D004' END
           WHEN 'ORT' THEN 'D005'
           WHEN 'OBG' THEN CASE k % 2 WHEN 0 THEN 'D006' ELSE 'D007' END
           WHEN 'PED' THEN CASE k % 2 WHEN 0 THEN 'D008' ELSE 'D009' END
           ELSE 'D010' END,
       CASE WHEN k % 6 = 0 THEN 'ER' ELSE 'IN' END,
       NULL, NULL
FROM svc;

-- Discharged lately: the patients who left the vacated rooms (patients 361 up).
INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, AttendingDr1, AdmType, BillingDate, Disposition)
SELECT printf('%07d', 499900 + k),
       printf('%07d', 1000360 + k),
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (HoursAgo + 24 * (2 + k % 5)) || ' hours'),
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || HoursAgo || ' hours'),
       RoomID,
       CASE substr(RoomID, 1, 1) WHEN '1' THEN 'MED' WHEN '2' THEN 'MED' WHEN '3' THEN 'SUR' ELSE 'FMD' END,
       CASE substr(RoomID, 1, 1) WHEN '3' THEN 'D003' WHEN '4' THEN 'D010' ELSE 'D001' END,
       'IN',
       strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (HoursAgo + 1) || ' hours'),
       CASE k % 3 WHEN 0 THEN 'Recovered' ELSE 'Improved' END
FROM (SELECT row_number() OVER (ORDER BY RoomID) AS k, RoomID, HoursAgo FROM demo_vacated WHERE PatientStatus = 'D');

-- Discharged earlier: 320 admissions over the last two years, none overlapping another
-- admission of the same patient.
WITH RECURSIVE
  j (j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM j WHERE j < 320),
  room AS (SELECT row_number() OVER (ORDER BY RoomID) - 1 AS i, RoomID, StationID FROM Build_File.tbCoRoom WHERE Status IN ('A', 'D', 'H', 'C')),
  past AS (
    SELECT j.j,
           strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', '-' || (50 + (j.j * 263) % 661) || ' days',
                    '-' || ((j.j * 131) % 720) || ' minutes') AS AdmDate,
           1 + j.j % 8 AS Days,
           (SELECT RoomID FROM room WHERE i = (j.j * 37) % (SELECT count(*) FROM room)) AS RoomID
    FROM j)
INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, ServiceID, AttendingDr1, AdmType, BillingDate, Disposition)
SELECT printf('%07d', 400000 + row_number() OVER (ORDER BY AdmDate, j)),
       printf('%07d', 1000000 + j),
       AdmDate,
       datetime(AdmDate, '+' || Days || ' days', '+' || ((j * 29) % 300) || ' minutes'),
       RoomID,
       CASE j % 6 WHEN 0 THEN 'MED' WHEN 1 THEN 'SUR' WHEN 2 THEN 'OBG' WHEN 3 THEN 'PED' WHEN 4 THEN 'ORT' ELSE 'FMD' END,
       CASE j % 6 WHEN 0 THEN 'D002' WHEN 1 THEN 'D004' WHEN 2 THEN 'D006' WHEN 3 THEN 'D009' WHEN 4 THEN 'D005' ELSE 'D010' END,
       CASE WHEN j % 5 = 0 THEN 'ER' ELSE 'IN' END,
       datetime(AdmDate, '+' || Days || ' days', '-2 hours'),
       CASE j % 10 WHEN 0 THEN 'Transferred' WHEN 1 THEN 'HAMA' WHEN 2 THEN 'Recovered' WHEN 3 THEN 'Recovered'
                   WHEN 4 THEN 'Recovered' WHEN 9 THEN CASE WHEN j % 30 = 9 THEN 'Expired' ELSE 'Improved' END
                   ELSE 'Improved' END
FROM past;

-- The people: 400 patients. Those admitted now get a sex and age that fit their station.
WITH RECURSIVE
  p (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM p WHERE n < 400),
  lastname (i, name) AS (SELECT key, value FROM json_each('["SANTOS","REYES","CRUZ","BAUTISTA","OCAMPO","GARCIA","MENDOZA","TORRES","TOMAS","ANDRADA","CASTILLO","FLORES","VILLANUEVA","RAMOS","CASTRO","RIVERA","AQUINO","NAVARRO","SALAZAR","MERCADO","DEL ROSARIO","DELA CRUZ","DE LEON","SORIANO","PASCUAL","MANALO","LOPEZ","GONZALES","HERNANDEZ","PEREZ","FERNANDEZ","ROMERO","SANCHEZ","VALDEZ","JIMENEZ","AGUILAR","DOMINGO","ESTRADA","LIM","TAN","GO","UY","CHUA","YAP","SY","ONG","ABELLA","BUENAVENTURA","CABRERA","DIZON","ENRIQUEZ","FRANCISCO","GUEVARA","IGNACIO","LACSON","MACARAIG","NATIVIDAD","PADILLA","QUIAMBAO","ROXAS"]')),
  male (i, name) AS (SELECT key, value FROM json_each('["JOSE","JUAN","ANTONIO","PEDRO","MANUEL","RICARDO","EDUARDO","ROBERTO","FERNANDO","RAMON","MARIO","ERNESTO","ROGELIO","DANILO","ARNEL","JOMAR","MARK ANTHONY","JOHN PAUL","CHRISTIAN","KEVIN","RENATO","ALFREDO","VICENTE","LEONARDO","ROMEO","NESTOR","ARTURO","REYNALDO","ELMER","GILBERT","RONALDO","BENJAMIN","FRANCISCO","ISIDRO","JERICHO","PAOLO","MIGUEL","RAFAEL","GABRIEL","ANGELO"]')),
  female (i, name) AS (SELECT key, value FROM json_each('["MARIA","ANA","ROSARIO","TERESITA","LOURDES","CORAZON","ELENA","JOSEFINA","CARMEN","GLORIA","MILAGROS","REMEDIOS","LETICIA","NORMA","ROSALIE","MARILOU","JENNIFER","MARY GRACE","KRISTINE","ANGELICA","PRECIOSA","LIGAYA","IMELDA","ESPERANZA","VIRGINIA","CRISTINA","PATRICIA","MICHELLE","JOANNA","CAMILLE","NICOLE","PAULINE","BEATRIZ","DOLORES","FELICIDAD","AURORA","CONSUELO","PILAR","SOLEDAD","TRINIDAD"]')),
  person AS (
    SELECT p.n,
           CASE WHEN r.StationID = '31' THEN 'F' WHEN p.n % 2 = 0 THEN 'F' ELSE 'M' END AS Sex,
           CASE WHEN r.StationID = '21' THEN 1 + p.n % 13
                WHEN r.StationID = '31' THEN 19 + p.n % 22
                ELSE 18 + (p.n * 7) % 68 END AS Age
    FROM p
    LEFT JOIN PATIENT_DATA.tbPatient AS a ON a.IDNum = printf('%07d', 500000 + p.n) AND a.DcrDate IS NULL
    LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = a.RoomID)
INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, Address, CardNumber, DateRegistered)
SELECT printf('%07d', 1000000 + x.n),
       (SELECT name FROM lastname WHERE i = (x.n * 7) % 60),
       CASE x.Sex WHEN 'M' THEN (SELECT name FROM male WHERE i = (x.n * 11) % 40)
                  ELSE (SELECT name FROM female WHERE i = (x.n * 13) % 40) END,
       CASE WHEN x.n % 23 = 0 THEN NULL ELSE (SELECT name FROM lastname WHERE i = (x.n * 17 + 3) % 60) END,
       date('now', 'localtime', '-' || x.Age || ' years', '-' || ((x.n * 97) % 365) || ' days'),
       x.Sex,
       CASE WHEN x.Age < 18 THEN 'Single' WHEN x.n % 3 = 0 THEN 'Single' ELSE 'Married' END,
       (1 + (x.n * 13) % 240) || ' ' ||
           CASE x.n % 6 WHEN 0 THEN 'Mabini St.' WHEN 1 THEN 'Rizal Ave.' WHEN 2 THEN 'Varnock Road'
                        WHEN 3 THEN 'Luna St.' WHEN 4 THEN 'Bonifacio Drive' ELSE 'Del Pilar St.' END || ', Elmbriar City',
       CASE WHEN x.n % 2 = 1 THEN 'C-' || printf('%07d', 1000000 + x.n) END,
       date('now', 'localtime', '-' || (30 + (x.n * 7919) % 2500) || ' days')
FROM person AS x;

-- More of each admission: about one in seventeen is confidential.
INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential, AdmittingDiagnosis, FinalDiagnosis)
SELECT a.IDNum,
       CASE WHEN CAST(a.IDNum AS INTEGER) % 17 = 5 THEN 1 ELSE 0 END,
       CASE a.ServiceID
           WHEN 'MED' THEN CASE CAST(a.IDNum AS INTEGER) % 4 WHEN 0 THEN 'Community-acquired pneumonia' WHEN 1 THEN 'Dengue fever' WHEN 2 THEN 'Hypertensive urgency' ELSE 'Acute gastroenteritis' END
           WHEN 'SUR' THEN CASE CAST(a.IDNum AS INTEGER) % 3 WHEN 0 THEN 'Acute appendicitis' WHEN 1 THEN 'Cholelithiasis' ELSE 'Inguinal hernia' END
           WHEN 'ORT' THEN 'Closed fracture, left radius'
           WHEN 'OBG' THEN CASE CAST(a.IDNum AS INTEGER) % 2 WHEN 0 THEN 'Pregnancy uterine, term, in labor' ELSE 'Myoma uteri' END
           WHEN 'PED' THEN CASE CAST(a.IDNum AS INTEGER) % 2 WHEN 0 THEN 'Bronchopneumonia' ELSE 'Acute gastroenteritis with moderate dehydration' END
           ELSE 'Urinary tract infection' END,
       CASE WHEN a.DcrDate IS NULL THEN NULL ELSE
       CASE a.ServiceID
           WHEN 'MED' THEN CASE CAST(a.IDNum AS INTEGER) % 4 WHEN 0 THEN 'Community-acquired pneumonia, moderate risk' WHEN 1 THEN 'Dengue fever without warning signs' WHEN 2 THEN 'Hypertension stage 2' ELSE 'Acute gastroenteritis, resolved' END
           WHEN 'SUR' THEN CASE CAST(a.IDNum AS INTEGER) % 3 WHEN 0 THEN 'Acute appendicitis, s/p appendectomy' WHEN 1 THEN 'Cholelithiasis, s/p cholecystectomy' ELSE 'Inguinal hernia, s/p herniorrhaphy' END
           WHEN 'ORT' THEN 'Closed fracture, left radius, s/p closed reduction'
           WHEN 'OBG' THEN CASE CAST(a.IDNum AS INTEGER) % 2 WHEN 0 THEN 'Term pregnancy delivered, NSD' ELSE 'Myoma uteri, s/p hysterectomy' END
           WHEN 'PED' THEN CASE CAST(a.IDNum AS INTEGER) % 2 WHEN 0 THEN 'Bronchopneumonia, resolved' ELSE 'Acute gastroenteritis, rehydrated' END
           ELSE 'Urinary tract infection, treated' END END
FROM PATIENT_DATA.tbPatient AS a;
