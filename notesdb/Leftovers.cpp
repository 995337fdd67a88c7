#include "notesdb/Leftovers.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{
// The six letters Qt's temporary files and folders end in.
const QString kRandom = QStringLiteral("\\.[A-Za-z]{6}");

// Each data folder with the names of the files written there.
struct WrittenFiles
{
    const char* folder;
    QString names;
};

const WrittenFiles kWritten[] = {
    {"", QStringLiteral("Sources\\.dat|Authors\\.dat|LastViewList\\.dat|PrintPreview\\.rkf|Bib\\.dat")},
    {"Notes", QStringLiteral("DAY[0-9]{8}\\.dat|SRC[0-9]{10}\\.dat")},
    {"Images", QStringLiteral("[0-9]{7}\\.[^./\\\\]*|\\.counter")},
};

bool Remove(const QFileInfo& entry, bool folder)
{
    if (entry.isSymLink())
        return false;
    if (folder)
        return entry.isDir() && QDir(entry.filePath()).removeRecursively();
    return entry.isFile() && QFile::remove(entry.filePath());
}
} // namespace

namespace Leftovers
{
QStringList RemoveStale(const QString& dataFiles)
{
    QStringList removed;
    const QDir root(dataFiles);
    static const QRegularExpression importFolder(QStringLiteral("^ImportTemp-[A-Za-z]{6}$"));
    for (const QFileInfo& entry : root.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (importFolder.match(entry.fileName()).hasMatch() && Remove(entry, true))
            removed << entry.filePath();

    for (const WrittenFiles& written : kWritten)
    {
        const QRegularExpression temporary(QStringLiteral("^(%1)%2$").arg(written.names, kRandom));
        const QDir folder(AppPaths::JoinPath(dataFiles, QLatin1String(written.folder)));
        for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (temporary.match(entry.fileName()).hasMatch() && Remove(entry, false))
                removed << entry.filePath();
    }
    return removed;
}
} // namespace Leftovers
