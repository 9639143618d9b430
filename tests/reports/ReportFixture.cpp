/*
 * Sets up a logged-in program whose program folder is a temporary directory with a Reports
 * subfolder, and writes report definitions there for tests. It also flattens a rendered report
 * body into plain strings that tests compare. The constructor fixes the hospital name and address
 * that report headers print.
 */
#include "ReportFixture.h"

#include "reports/ReportBody.h"

#include <QDir>
#include <QFile>
#include <QTest>

using hk::test::TestDatabase;

ReportFixture::ReportFixture(TestDatabase::Seed seed) : m_program(seed)
{
    // The Reports subfolder must exist before write() opens a file in it, or the open fails.
    QDir(m_folder.path()).mkpath(QStringLiteral("Reports"));
    values().programFolder = m_folder.path();
    values().HospitalInfo.Company = QStringLiteral("Elmbriar General Hospital");
    values().HospitalInfo.Address1 = QStringLiteral("Varnock Road, Elmbriar City");
    // Drops the statements sent while seeding and logging in, so a test's later takeSent() sees
    // only what its own steps send.
    database().takeSent();
}

QString ReportFixture::write(const QString &name, const QByteArray &definition)
{
    QFile file(m_folder.path() + QStringLiteral("/Reports/") + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(definition) != definition.size())
        QTest::qFail("cannot write the report file", __FILE__, __LINE__);
    return path(name);
}

QString ReportFixture::path(const QString &name) const
{
    return m_folder.path() + QStringLiteral("\\Reports\\") + name;
}

QString ReportFixture::nativePath(const QString &name) const
{
    return QDir::toNativeSeparators(m_folder.path() + QStringLiteral("/Reports/") + name);
}

QStringList headerLines(const hk::reports::ReportBody &body)
{
    QStringList lines;
    for (const auto &line : body.header())
        lines << line.text;
    return lines;
}

QStringList tableRows(const hk::reports::ReportBody &body)
{
    QStringList rows;
    for (const auto &row : body.rows())
        rows << (row.labelSpan > 0 ? QStringList{row.label} + row.cells : row.cells).join(QLatin1Char('|'));
    return rows;
}
