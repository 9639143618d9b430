#pragma once

#include <QObject>

// The close-rooms screen: its tree, its room list, its closed-rooms list and the way to the
// room tagging screen.
class TestCloseRooms : public QObject
{
    Q_OBJECT
private slots:
    void opensWithClosedRoomsAndTree();
    void treeNodeShowsItsRooms_data();
    void treeNodeShowsItsRooms();
    void emptyListsShowNoRows();
    void failingBranchIsReported();
    void occupiedRoomIsNotOpened();
    void searchRowFindsRooms_data();
    void searchRowFindsRooms();
    void taggingClosesTheRoom();
    void closedRoomOpensItsUpdate();
    void splitterKeepsBothPanes();
};
