/*
 * Picks the report folder. It takes the executable's folder when a Reports subfolder lies beside
 * it, otherwise the cleaned HK_DATA_FROM_BIN-relative folder when that one has Reports, and
 * otherwise the executable's folder.
 */
#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace hk::startup {

QString ProgramFolder(const QString &executableFolder)
{
    const QDir beside(executableFolder);
    if (QFileInfo(beside.filePath(QStringLiteral("Reports"))).isDir())
        return executableFolder;
    const QString installed = QDir::cleanPath(beside.filePath(QStringLiteral(HK_DATA_FROM_BIN)));
    if (QFileInfo(installed + QStringLiteral("/Reports")).isDir())
        return installed;
    return executableFolder;
}

} // namespace hk::startup
