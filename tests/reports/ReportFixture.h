#pragma once

#include "support/TestProgram.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

namespace hk::reports {
class ReportBody;
}

// A program with a user logged in on a fresh hospital, whose program folder holds the report
// files that a test writes.
class ReportFixture
{
public:
    explicit ReportFixture(hk::test::TestDatabase::Seed seed = hk::test::TestDatabase::Seed::Empty);

    hk::startup::Program &values() { return m_program.values(); }
    hk::test::TestDatabase &database() { return m_program.database(); }

    // Writes Reports/<name> in the program folder; returns the path as the callers build it,
    // the program folder followed by "\Reports\<name>".
    QString write(const QString &name, const QByteArray &definition);
    QString path(const QString &name) const;
    // The same file as the platform names it, as error messages show it.
    QString nativePath(const QString &name) const;

private:
    hk::test::TestProgram m_program;
    QTemporaryDir m_folder;
};

// The lines of the report's header.
QStringList headerLines(const hk::reports::ReportBody &body);
// The rows of the report's table below its headings, one text per row with "|" between the
// cells; a label spanning several columns appears once.
QStringList tableRows(const hk::reports::ReportBody &body);
