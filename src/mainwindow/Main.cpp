#include "Main.h"

#include "MDIHousekeeping.h"

#include "core/Hospital.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "startup/Program.h"
#include "startup/ProgramFolder.h"
#include "startup/clsCodeSearch.h"
#include "startup/clsCurrentUser.h"
#include "startup/clsPatientSearch.h"
#include "startup/modFunctions.h"
#include "ui/Application.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QSettings>

namespace hk::mainwindow {

using namespace startup;

namespace {

// The steps after the log-in: hospital record, search components, the frame window.
std::unique_ptr<MDIHousekeeping> StartFrame(Program &p)
{
    db::Connection &connection = p.CurrentUser->sqlconnection();
    core::Hospital::checkOwnObjects(connection);
    // 3. The hospital record.
    const core::HospitalRecord hospital = core::Hospital::record(connection);
    p.HospitalInfo.MTSServerName = hospital.MTSServerName;
    p.HospitalInfo.Company = hospital.Company;
    p.HospitalInfo.Address1 = hospital.Address1;
    // 4, 5. The search components, on the server the hospital names (here: in the program).
    p.PatientSearch = std::make_unique<clsPatientSearch>();
    p.CodeSearch = std::make_unique<clsCodeSearch>();
    p.CodeSearch->MTS_Server = p.HospitalInfo.MTSServerName;
    p.CodeSearch->SearchMode = true;
    p.CodeSearch->Initialize_Classes();
    p.CodeSearch->Connection = &connection;
    p.CodeSearch->CompanyName = p.HospitalInfo.Company;
    // 6. The frame window, once the patient search is ready. Its load (the rights among it)
    // runs before it shows, so no command can be used before its right is applied.
    QString server = p.HospitalInfo.MTSServerName;
    if (!p.PatientSearch->InitConnection(connection, server))
        return nullptr;
    auto frame = std::make_unique<MDIHousekeeping>();
    p.mdiArea = frame->mdiArea();
    p.PatientSearch->setParentWidget(frame.get());
    frame->Load();
    frame->showMaximized();
    p.PatientClass = p.PatientSearch->patientclass();
    return frame;
}

} // namespace

std::unique_ptr<MDIHousekeeping> StartUp(Program &p)
{
    // Every access code is enciphered with the key, so a key of the wrong form would make each
    // log-in and sign-off fail without a word.
    if (!modFunctions::isValidCipherKey(modFunctions::cipherKey())) {
        ui::MsgBox(QStringLiteral("The setting %1 must be exactly 13 letters from A to Z. Correct it in %2, "
                                  "or remove it to use the default key.")
                       .arg(modFunctions::CipherKeySetting, QSettings().fileName()),
                   ui::MsgIcon::Critical);
        return nullptr;
    }
    // 1. The log-in.
    p.CurrentUser->PasswordDeptCode = QStringLiteral("HK");
    p.CurrentUser->ShowMain();
    // 2. No log-in, no program.
    if (!p.CurrentUser->Connected()) {
        ui::MsgBox(QStringLiteral("Connection Failed"), ui::MsgIcon::Information);
        return nullptr;
    }
    std::unique_ptr<MDIHousekeeping> frame;
    // A failing step ends start-up with its message instead of leaving the program.
    ui::runCatching([&] { frame = StartFrame(p); }, [](const QString &description) {
        ui::MsgBox(QStringLiteral("The program cannot start.\n\n") + description, ui::MsgIcon::Critical);
    });
    return frame;
}

int Run(Program &p)
{
    const auto frame = StartUp(p);
    // Start-up that ends before the frame shows is a failure to start, whatever the cause.
    if (!frame)
        return 1;
    return QApplication::exec();
}

int Main(int argc, char *argv[])
{
    ui::useOnlyTheDesktopsBus();
    ui::Application app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Housekeeping"));
    QCoreApplication::setApplicationName(QStringLiteral("housekeeping"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(HK_VERSION_MAJOR).arg(HK_VERSION_MINOR).arg(HK_VERSION_PATCH));
    // The program's own picture, from its resources: no search through the desktop's icon theme.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/housekeeping-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // Ties the windows to the installed desktop entry, whose name and icon the desktop shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("housekeeping"));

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
    if (parser.isSet(data)) {
        database.kind = db::DatabaseSettings::Kind::Embedded;
        database.dataFolder = QDir(parser.value(data)).absolutePath();
    }

    Program p;
    ProgramScope scope(p);
    p.programFolder = ProgramFolder(QCoreApplication::applicationDirPath());
    p.CurrentUser = std::make_unique<clsCurrentUser>(database);
    return Run(p);
}

} // namespace hk::mainwindow
