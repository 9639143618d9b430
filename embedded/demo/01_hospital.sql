-- Demo hospital: Elmbriar General Hospital, a small general hospital of about a hundred rooms.
-- Dates throughout the demo are relative to the day the data folder is made, so that the
-- lists of the room and patient screens show current rows.

INSERT INTO PATIENT_DATA.tbhospitalinfo (HospitalID, Company, Address1, Address2, Telephone, MTSServerName)
VALUES (1, 'Elmbriar General Hospital', 'Varnock Road, Elmbriar City', 'Province of Elmbriar', '(044) 791-2200', '');

-- BIR-registered slip numbers (used when the setup flag is on): prefix and next number.
INSERT INTO PATIENT_DATA.tbAdmNewLastNumber (ID, HouseKeeping, In_HKChargeslip, Out_HKChargeslip)
VALUES (1, 'HK', 2001, 2001);

-- The section numbers its own slips (flag off).
INSERT INTO Housekeeping.tbHouseKeepingSetup (SetupID, isAllowBIRChargeslipSetting) VALUES (1, 0);

INSERT INTO Billing.tbBillRevenue (RevenueID, Revenue) VALUES
    ('HK', 'Housekeeping - Linen and Laundry'),
    ('RB', 'Room and Board'),
    ('PH', 'Pharmacy'),
    ('LB', 'Laboratory'),
    ('XR', 'Radiology');
