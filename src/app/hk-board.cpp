// hk-board: the room board as a web page, read-only and live, for ward displays and any
// workstation's browser. It reads the same databases through the same gateway as the program.

#include "board/BoardServer.h"
#include "board/BoardSnapshot.h"
#include "board/GuardedTcpServer.h"
#include "db/DatabaseSettings.h"
#include "db/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSettings>
#include <QTextStream>

#include <cstdio>

using namespace hk;

namespace {

void log(const QString &line)
{
    QTextStream err(stderr);
    // Every line goes to stderr with the program's name in front; endl flushes it at once.
    err << "hk-board: " << line << Qt::endl;
}

// The first line of a file, without its line end; a secret never goes into a log.
bool readSecret(const QString &path, QByteArray *secret, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    *secret = file.readLine(4096).trimmed();
    if (secret->isEmpty()) {
        *error = QStringLiteral("it is empty");
        return false;
    }
    return true;
}

// "127.0.0.1:8080", "[::1]:8080", "0.0.0.0:80".
bool parseListen(const QString &text, QHostAddress *address, quint16 *port)
{
    // The last colon separates the port, so colons inside an IPv6 host stay with the host:
    // "[::1]:8080" splits into "[::1]" and "8080", and the host then loses its brackets.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // With no colon (-1), or a colon in first place (0), there is no host, and the text is
    // refused.
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    // toUInt fails on an empty or non-numeric port. A number above 65535, or a host that
    // setAddress cannot read, is refused as well.
    const uint number = text.mid(colon + 1).toUInt(&ok);
    if (!ok || number > 65535 || !address->setAddress(host))
        return false;
    *port = quint16(number);
    return true;
}

QString urlOf(const QHostAddress &address, quint16 port)
{
    // An IPv6 address goes in brackets in a URL, so its own colons stay apart from the port's
    // colon.
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                                                                            : address.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(port);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The program's names, so the default data folder and settings are the program's own.
    QCoreApplication::setOrganizationName(QStringLiteral("Housekeeping"));
    QCoreApplication::setApplicationName(QStringLiteral("housekeeping"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves the housekeeping room board as a read-only, live web page."));
    parser.addHelpOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The embedded data folder (default: the program's)."),
                                  QStringLiteral("folder"));
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("The settings file: [Database] as the program's, [Board] for this server "
                                                   "(default: the program's settings)."),
                                    QStringLiteral("file"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address and port (default 127.0.0.1:8080)."),
                                    QStringLiteral("address:port"));
    const QCommandLineOption tokenFile(QStringLiteral("token-file"),
                                       QStringLiteral("Every request must carry the token in this file's first line."),
                                       QStringLiteral("file"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("SQL Server without a data source: the database password's file."),
                                          QStringLiteral("file"));
    const QCommandLineOption refresh(QStringLiteral("refresh"), QStringLiteral("Seconds between reads of the board (default 2)."),
                                     QStringLiteral("seconds"));
    const QCommandLineOption target(QStringLiteral("waiting-target"),
                                    QStringLiteral("Minutes after which a room waiting for cleaning is marked (default 120)."),
                                    QStringLiteral("minutes"));
    parser.addOptions({data, config, listen, tokenFile, passwordFile, refresh, target});
    parser.process(app);

    // With --config the given INI file is read; otherwise QSettings finds the program's own
    // settings through the names set above.
    std::unique_ptr<QSettings> settings = parser.isSet(config)
                                              ? std::make_unique<QSettings>(parser.value(config), QSettings::IniFormat)
                                              : std::make_unique<QSettings>();
    db::DatabaseSettings database = db::DatabaseSettings::load(*settings);
    // --data always selects the embedded database, whatever kind the settings name.
    if (parser.isSet(data)) {
        database.kind = db::DatabaseSettings::Kind::Embedded;
        database.dataFolder = parser.value(data);
    }
    settings->beginGroup(QStringLiteral("Board"));
    // Each value comes from the command line first, then from the [Board] group opened just above,
    // then from the fallback.
    const auto option = [&](const QCommandLineOption &o, const QString &key, const QString &fallback) {
        return parser.isSet(o) ? parser.value(o) : settings->value(key, fallback).toString();
    };
    const QString listenText = option(listen, QStringLiteral("Listen"), QStringLiteral("127.0.0.1:8080"));
    const QString tokenPath = option(tokenFile, QStringLiteral("TokenFile"), QString());
    const QString passwordPath = option(passwordFile, QStringLiteral("PasswordFile"), QString());
    const double refreshSeconds = option(refresh, QStringLiteral("RefreshSeconds"), QStringLiteral("2")).toDouble();
    const int targetMinutes = option(target, QStringLiteral("WaitingTargetMinutes"), QStringLiteral("120")).toInt();
    settings->endGroup();

    QHostAddress address;
    quint16 port = 0;
    if (!parseListen(listenText, &address, &port)) {
        log(QStringLiteral("cannot listen on \"%1\": give an address and a port, e.g. 127.0.0.1:8080").arg(listenText));
        return 2;
    }
    // A text that is not a number converts to 0 and fails here: "abc" as the refresh gives 0.0,
    // which is below 0.2. Exit code 2 marks a configuration the server cannot start with.
    if (refreshSeconds < 0.2 || refreshSeconds > 3600 || targetMinutes < 1) {
        log(QStringLiteral("the refresh must lie between 0.2 and 3600 seconds and the waiting target be at least a minute"));
        return 2;
    }
    QByteArray token;
    QString error;
    // A token is read only when a token file is named; with no file the token stays empty and the
    // server asks for none.
    if (!tokenPath.isEmpty() && !readSecret(tokenPath, &token, &error)) {
        log(QStringLiteral("cannot read the token file %1: %2").arg(tokenPath, error));
        return 2;
    }
    // tokenProblem is called even without a file, but its answer counts only when a file was
    // named, since an empty token means that no token is required.
    if (const QString problem = board::BoardServer::tokenProblem(token); !tokenPath.isEmpty() && !problem.isEmpty()) {
        log(QStringLiteral("cannot use the token in %1: %2").arg(tokenPath, problem));
        return 2;
    }
    QByteArray password;
    // The password is read the same way, and it is used only inside the connection lambda below.
    if (!passwordPath.isEmpty() && !readSecret(passwordPath, &password, &error)) {
        log(QStringLiteral("cannot read the password file %1: %2").arg(passwordPath, error));
        return 2;
    }

    // Seconds become whole milliseconds: 2 gives 2000 ms, and 0.25 gives 250 ms.
    const auto interval = std::chrono::milliseconds(qRound64(refreshSeconds * 1000));
    // The lambda captures the settings and the password by value and opens a new connection
    // whenever the snapshot calls it.
    board::BoardSnapshot snapshot(
        [database, password = QString::fromUtf8(password)] { return db::openConnection(database, password); }, interval,
        targetMinutes);
    // Database failures and recoveries are only logged; main goes on serving.
    QObject::connect(&snapshot, &board::BoardSnapshot::failed, &app,
                     [](const QString &description) { log(QStringLiteral("the database did not answer: %1").arg(description)); });
    QObject::connect(&snapshot, &board::BoardSnapshot::recovered, &app, [] { log(QStringLiteral("the database answers again")); });
    // Only an embedded database has a folder to watch.
    if (database.kind == db::DatabaseSettings::Kind::Embedded)
        snapshot.watchDataFolder(database.embeddedFolder());

    board::BoardServer server(snapshot, token);
    board::GuardedTcpServer front(board::GuardedTcpServer::Limits{});
    // Listening happens before bind and snapshot.start, so a busy address ends the program with 1
    // before the board is ever read.
    if (!front.listen(address, port)) {
        log(QStringLiteral("cannot listen on %1: %2").arg(listenText, front.errorString()));
        return 1;
    }
    server.bind(&front);
    snapshot.start();

    const QString source = database.kind == db::DatabaseSettings::Kind::Embedded
                               ? QStringLiteral("the embedded database in %1").arg(database.embeddedFolder())
                               : QStringLiteral("SQL Server %1").arg(database.serverName());
    log(QStringLiteral("serving the room board on %1 from %2, read every %3 s%4")
            .arg(urlOf(address, front.serverPort()), source)
            .arg(refreshSeconds)
            .arg(token.isEmpty() ? QString() : QStringLiteral(", token required")));
    return app.exec();
}
