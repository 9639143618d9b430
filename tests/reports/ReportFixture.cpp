#include "ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using hk::test::TestDatabase;

ReportFixture::ReportFixture(TestDatabase::Seed seed) : m_program(seed)
{
    QDir(m_folder.path()).mkpath(QStringLiteral("Reports"));
    values().programFolder = m_folder.path();
    values().HospitalInfo.Company = QStringLiteral("Elmbriar General Hospital");
    values().HospitalInfo.Address1 = QStringLiteral("Varnock Road, Elmbriar City");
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

QStringList tableRows(const QTextDocument &document)
{
    QTextTable *table = nullptr;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(frame); t && t->format().headerRowCount() > 0)
            table = t;
    if (!table)
        return {};
    QStringList rows;
    for (int r = table->format().headerRowCount(); r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.column() != c)
                continue;
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cells << cursor.selectedText();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}
