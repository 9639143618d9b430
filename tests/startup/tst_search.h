#pragma once

#include <QObject>

// The search components: the room search window, admissions and the room object.
class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void roomSearchChoosesOccupiedRoom();
    void vacantRoomCannotBeChosen();
    void cancelledRoomSearchFindsNothing();
    void confidentialNameIsMasked();
    void admissionByNumber_data();
    void admissionByNumber();
    void roomObjectLoadsAndStores();
};
