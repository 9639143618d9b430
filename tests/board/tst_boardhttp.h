#pragma once

#include <QObject>

// hk-board over HTTP, on a demo hospital, through a real socket: every route and method, the
// token, the headers every answer carries, that no answer names a patient or any person, that
// the database is read once per interval whatever the number of clients, and the limits on
// what one request may send and how long it may take.
class TestBoardHttp : public QObject
{
    Q_OBJECT
private slots:
    void routes_data();
    void routes();
    void otherMethodsAreRefused_data();
    void otherMethodsAreRefused();
    void headIsGetWithoutBody();
    void connectionCloseIsHonoured();
    void everyAnswerCarriesTheSecurityHeaders();
    void token_data();
    void token();
    void tokenInTheAddressSetsACookie();
    void boardIsEveryRoomAsJson();
    void noAnswerNamesAPatientOrPerson();
    void oneReadPerIntervalForAnyNumberOfClients();
    void changeShowsInTheNextSnapshot();
    void unansweredDatabase();
    void neverAnsweredDatabase();
    void oversizedRequestIsRefused();
    void slowRequestIsCutOffWhileOthersAreServed();
    void connectionsAreCapped();
    void oneAddressCannotTakeEverySlot();
    void httpDetails_data();
    void httpDetails();
    void pipelinedRequestsCountEachOnItsOwn();
    void wrongTokensSlowDown();
    void shortTokensAreRefused_data();
    void shortTokensAreRefused();
    void redirectsStayOnThisServer_data();
    void redirectsStayOnThisServer();
    void freshWhateverAReadTakes();
    void readsOnlyWhenTheDataChanged();
    void timeInAStateIsCountedOnTheDatabasesClock();
    void replacedDataFolderIsReadAfresh();
    void paletteStaysDistinctToColourBlindEyes();
};
