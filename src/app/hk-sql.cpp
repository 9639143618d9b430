// hk-sql: runs statement texts through the program's gateway and prints the rows as
// tab-separated text, so support staff see what the program's statements return.

#include "db/DatabaseSettings.h"
#include "db/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "db/LargeHospital.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <cstdio>

using namespace hk::db;

namespace {

QString askPassword()
{
    QTextStream err(stderr);
    err << "Database password: " << Qt::flush;
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    // Echo is turned off only when stdin is a terminal whose settings could be read, and those
    // settings are put back after the line; piped input is read as it comes.
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    const QString password = QTextStream(stdin).readLine();
    if (tty)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // The user's Enter was not echoed, so a line end is written to keep later output off the
    // prompt line.
    err << "\n";
    return password;
}

QString cellText(const QVariant &v)
{
    // Database nulls print as NULL, so they can be told apart from an empty text.
    if (v.isNull())
        return QStringLiteral("NULL");
    QString s = ResultSet::textOf(v);
    // Tabs and line breaks inside a value become spaces, so each row stays on one line with as
    // many tab-separated cells as the header.
    s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

void print(QTextStream &out, const ResultSet &rs)
{
    // A statement that returns no columns prints nothing, not even a header.
    if (rs.columnCount() == 0)
        return;
    out << rs.columns().join(QLatin1Char('\t')) << '\n';
    for (const QVariantList &row : rs.rows()) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant &v : row)
            cells << cellText(v);
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Housekeeping"));
    QCoreApplication::setApplicationName(QStringLiteral("housekeeping"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs statement texts through the housekeeping program's gateway."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("statement"), QStringLiteral("The statement text to run."));
    const QCommandLineOption data({QStringLiteral("d"), QStringLiteral("data")},
                                  QStringLiteral("The embedded data folder (created with the demo data when new)."),
                                  QStringLiteral("folder"));
    const QCommandLineOption server(QStringLiteral("sqlserver"), QStringLiteral("Use the SQL Server of the settings."));
    const QCommandLineOption file({QStringLiteral("f"), QStringLiteral("file")},
                                  QStringLiteral("Run each line of the file."), QStringLiteral("file"));
    const QCommandLineOption large(QStringLiteral("generate-large"),
                                   QStringLiteral("Add a large generated hospital to the embedded data folder."));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Size of the large hospital, 1 = 3,000 rooms and 40,000 patients."),
                                   QStringLiteral("factor"), QStringLiteral("1"));
    parser.addOptions({data, server, file, large, scale});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QSettings settings;
    DatabaseSettings config = DatabaseSettings::load(settings);
    // The kind comes from --sqlserver alone; the kind in the settings is not used, while the rest
    // of the settings are.
    config.kind = parser.isSet(server) ? DatabaseSettings::Kind::SqlServer : DatabaseSettings::Kind::Embedded;
    if (parser.isSet(data))
        config.dataFolder = parser.value(data);

    QStringList statements = parser.positionalArguments();
    if (parser.isSet(file)) {
        QFile f(parser.value(file));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            err << "Cannot read " << f.fileName() << ": " << f.errorString() << '\n';
            return 2;
        }
        // Each non-blank line of the file is one statement, kept untrimmed, and it runs after the
        // statements given on the command line.
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                statements << line;
    }
    // With no statement and no --generate-large there is nothing to do; showHelp prints the help
    // and exits with 2.
    if (statements.isEmpty() && !parser.isSet(large)) {
        parser.showHelp(2);
    }

    try {
        // The password is asked for only when using SQL Server without a data source.
        const QString password = config.kind == DatabaseSettings::Kind::SqlServer && config.dataSource.isEmpty()
                                     ? askPassword()
                                     : QString();
        auto connection = openConnection(config, password);
        if (parser.isSet(large)) {
            // Generation needs the embedded backend; with --sqlserver the cast gives null and the
            // tool stops with 2.
            auto *embedded = dynamic_cast<EmbeddedDatabase *>(&connection->backend());
            if (!embedded) {
                err << "The large hospital is generated into an embedded data folder only.\n";
                return 2;
            }
            const LargeHospital size = LargeHospital::scaled(parser.value(scale).toDouble());
            // Generation runs before any statement, so the statements already see the new rows.
            size.generate(*embedded);
            err << "Generated " << size.rooms << " rooms, " << size.patients << " patients and " << size.admissions
                << " admissions in " << embedded->dataFolder() << '\n';
        }
        for (const QString &statement : statements) {
            // Each result is printed and flushed at once, so the output of earlier statements is
            // out before a later one fails.
            print(out, connection->open(Sql(statement)));
            out.flush();
        }
    } catch (const DbError &e) {
        // Standard output is flushed before the error goes to stderr, so on a shared terminal the
        // error appears after the rows printed before it.
        out.flush();
        err << e.description() << '\n';
        // The failing statement's text is added when the error carries one.
        if (!e.statement().isEmpty())
            err << "Statement: " << e.statement() << '\n';
        return 1;
    }
    return 0;
}
