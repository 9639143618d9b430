/*
 * Starts the program. Main builds the application and reads the saved database settings and any -d
 * data folder. StartUp then logs the user in, reads the hospital record, sets up the search
 * components and shows the frame window. StartUp returns null when the log-in or the patient
 * search's connection fails, and Main then exits without running the event loop.
 */
#include "Main.h"

#include "Program.h"
#include "clsCodeSearch.h"
#include "clsCurrentUser.h"
#include "clsPatientSearch.h"

#include "db/Connection.h"
#include "mainwindow/MDIHousekeeping.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QSettings>
#include <QStyle>

namespace hk::startup {

std::unique_ptr<mainwindow::MDIHousekeeping> StartUp(Program &p)
{
    // 1. The log-in.
    p.CurrentUser->PasswordDeptCode = QStringLiteral("HK");
    p.CurrentUser->ShowMain();
    // 2. No log-in, no program.
    if (!p.CurrentUser->Connected()) {
        ui::MsgBox(QStringLiteral("Connection Failed"), ui::MsgIcon::Information);
        return nullptr;
    }
    db::Connection &connection = p.CurrentUser->sqlconnection();
    // 3. The hospital record.
    {
        db::ResultSet rs = connection.open(db::Sql(QStringLiteral("Select * from PATIENT_DATA..tbhospitalinfo")),
                                           db::OpenMode::ReadForward);
        // With no hospital row, the HospitalInfo values stay as they were, and the search
        // components receive them unchanged.
        if (!rs.isEmpty()) {
            p.HospitalInfo.MTSServerName = rs.text("MTSServerName");
            p.HospitalInfo.Company = rs.text("Company");
            p.HospitalInfo.Address1 = rs.text("Address1");
        }
        rs.close();
    }
    // 4, 5. The search components, on the server the hospital names (here: in the program).
    p.PatientSearch = std::make_unique<clsPatientSearch>();
    p.CodeSearch = std::make_unique<clsCodeSearch>();
    p.CodeSearch->MTS_Server = p.HospitalInfo.MTSServerName;
    p.CodeSearch->SearchMode = true;
    p.CodeSearch->Initialize_Classes();
    p.CodeSearch->Connection = &connection;
    p.CodeSearch->CompanyName = p.HospitalInfo.Company;
    // 6. The frame window, once the patient search is ready.
    QString server = p.HospitalInfo.MTSServerName;
    if (!p.PatientSearch->InitConnection(connection, server))
        return nullptr;
    auto frame = std::make_unique<mainwindow::MDIHousekeeping>();
    p.mdiArea = frame->mdiArea();
    p.PatientSearch->setParentWidget(frame.get());
    frame->showMaximized();
    frame->Load();
    // PatientClass is taken only after the frame has loaded. Its room object is the one the room
    // screens load rooms into.
    p.PatientClass = p.PatientSearch->patientclass();
    return frame;
}

int Main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Housekeeping"));
    QCoreApplication::setApplicationName(QStringLiteral("housekeeping"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(HK_VERSION_MAJOR).arg(HK_VERSION_MINOR).arg(HK_VERSION_PATCH));
    QApplication::setWindowIcon(app.style()->standardIcon(QStyle::SP_ComputerIcon));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption data({QStringLiteral("d"), QStringLiteral("data")},
                                  QStringLiteral("The embedded data folder (created with the demo data when new)."),
                                  QStringLiteral("folder"));
    parser.addOption(data);
    parser.process(app);

    QSettings settings;
    db::DatabaseSettings database = db::DatabaseSettings::load(settings);
    // -d overrides the saved settings for this run only: the kind becomes Embedded, with the
    // folder made absolute. Nothing here writes the change back to the settings.
    if (parser.isSet(data)) {
        database.kind = db::DatabaseSettings::Kind::Embedded;
        database.dataFolder = QDir(parser.value(data)).absolutePath();
    }

    Program p;
    ProgramScope scope(p);
    p.programFolder = QCoreApplication::applicationDirPath();
    p.CurrentUser = std::make_unique<clsCurrentUser>(database);
    // frame keeps the frame window alive through app.exec(), so the window is destroyed only after
    // the event loop ends.
    const auto frame = StartUp(p);
    if (!frame)
        return 0;
    return app.exec();
}

} // namespace hk::startup
