#pragma once

#include <QObject>

// The frame's child windows and the lists of every screen, as a new user meets them: the
// Window menu, closing a report viewer, what an empty list says, the keys that close a list,
// columns that fit their window.
class TestChildWindows : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void windowMenuArrangesTheViewers();
    void viewerCloses_data();
    void viewerCloses();
    void emptyListsSaySo_data();
    void emptyListsSaySo();
    void escapeClosesLists_data();
    void escapeClosesLists();
    void nurseRequestColumnsFitTheWindow();
    void userUpdatesNoteShowsWhole();
    void listsOpenWithNothingPicked_data();
    void listsOpenWithNothingPicked();
    void rightsWaitForAnEmployee();
    void roomStatusFormFollowsThePick();
    void enterOpensTheRoomToClean();
    void roomsForCleaningShowTheirTimes();
    void headingsShowWhole_data();
    void headingsShowWhole();
    void windowMenuChecksTheWindowInFront();
    void everyMenuOpensByItsAltLetter();
};
