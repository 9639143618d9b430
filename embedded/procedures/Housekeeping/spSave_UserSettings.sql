-- params: @EmployeeID, @SR, @CL, @CR, @RO, @DN, @RoomAvail, @RoomStat, @RecentAdm, @Cancellation, @Reprint, @UpdateRoom, @RA, @RC, @RoomsCleaned, @Defective, @Income, @Cleaning, @Engineering, @Activateroom, @RoomLog, @CheckList, @SignedBy, @SignedCode
-- Stores one employee's rights row, made when the employee has none. Each right arrives as
-- '1' or '0', or as 'True' or 'False', and is kept as the flag 1 or 0, so that no word is
-- ever read as a granted right. An empty employee code stores nothing.
-- Only a supervisor changes rights: @SignedBy and @SignedCode (the enciphered access code given
-- at the administration gate) must name an active employee listed as a supervisor, or the call
-- is refused and stores nothing; a call without them is refused too.
SELECT hk_raise('Only a supervisor may change users'' rights.')
WHERE NOT EXISTS (SELECT 1
                  FROM Housekeeping.tbHouseSupervisor AS s
                  INNER JOIN Password.tbPasswordMain AS p ON p.EmployeeID = s.EmployeeID
                  WHERE p.EmployeeID = trim(ifnull(@SignedBy, ''))
                    AND p.Password = @SignedCode
                    AND p.Status = 'A');

WITH arg AS (
    SELECT trim(ifnull(@EmployeeID, '')) AS EmployeeID,
           CASE WHEN lower(trim(CAST(@SR AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS SR,
           CASE WHEN lower(trim(CAST(@CL AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS CL,
           CASE WHEN lower(trim(CAST(@CR AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS CR,
           CASE WHEN lower(trim(CAST(@RO AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RO,
           CASE WHEN lower(trim(CAST(@DN AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS DN,
           CASE WHEN lower(trim(CAST(@RoomAvail AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RoomAvail,
           CASE WHEN lower(trim(CAST(@RoomStat AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RoomStat,
           CASE WHEN lower(trim(CAST(@RecentAdm AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RecentAdm,
           CASE WHEN lower(trim(CAST(@Cancellation AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Cancellation,
           CASE WHEN lower(trim(CAST(@Reprint AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Reprint,
           CASE WHEN lower(trim(CAST(@UpdateRoom AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS UpdateRoom,
           CASE WHEN lower(trim(CAST(@RA AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RA,
           CASE WHEN lower(trim(CAST(@RC AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RC,
           CASE WHEN lower(trim(CAST(@RoomsCleaned AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RoomsCleaned,
           CASE WHEN lower(trim(CAST(@Defective AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Defective,
           CASE WHEN lower(trim(CAST(@Income AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Income,
           CASE WHEN lower(trim(CAST(@Cleaning AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Cleaning,
           CASE WHEN lower(trim(CAST(@Engineering AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Engineering,
           CASE WHEN lower(trim(CAST(@Activateroom AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS Activateroom,
           CASE WHEN lower(trim(CAST(@RoomLog AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS RoomLog,
           CASE WHEN lower(trim(CAST(@CheckList AS TEXT))) IN ('1', 'true', '-1') THEN 1 ELSE 0 END AS CheckList
)
INSERT INTO Housekeeping.tbUserSettings (EmployeeID, SR, CL, CR, RO, DN, RoomAvail, RoomStat, RecentAdm, Cancellation, Reprint, UpdateRoom, RA, RC, RoomsCleaned, Defective, Income, Cleaning, Engineering, Activateroom, RoomLog, CheckList, DateUpdated)
SELECT EmployeeID, SR, CL, CR, RO, DN, RoomAvail, RoomStat, RecentAdm, Cancellation, Reprint, UpdateRoom, RA, RC, RoomsCleaned, Defective, Income, Cleaning, Engineering, Activateroom, RoomLog, CheckList, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
FROM arg
WHERE EmployeeID <> ''
ON CONFLICT (EmployeeID) DO UPDATE SET
    SR = excluded.SR,
    CL = excluded.CL,
    CR = excluded.CR,
    RO = excluded.RO,
    DN = excluded.DN,
    RoomAvail = excluded.RoomAvail,
    RoomStat = excluded.RoomStat,
    RecentAdm = excluded.RecentAdm,
    Cancellation = excluded.Cancellation,
    Reprint = excluded.Reprint,
    UpdateRoom = excluded.UpdateRoom,
    RA = excluded.RA,
    RC = excluded.RC,
    RoomsCleaned = excluded.RoomsCleaned,
    Defective = excluded.Defective,
    Income = excluded.Income,
    Cleaning = excluded.Cleaning,
    Engineering = excluded.Engineering,
    Activateroom = excluded.Activateroom,
    RoomLog = excluded.RoomLog,
    CheckList = excluded.CheckList,
    DateUpdated = excluded.DateUpdated;
