#pragma once

#include <QObject>

// What the room status boards read: every room with the one state it is in and since when,
// agreeing with the frame board's four lists; and no patient or person in what the ward board
// reads.
class TestRoomBoard : public QObject
{
    Q_OBJECT
private slots:
    void stateAndSince_data();
    void stateAndSince();
    void everyRoomOnceByStation();
    void agreesWithTheFrameBoardsLists();
    void sendsOneStatement();
};
