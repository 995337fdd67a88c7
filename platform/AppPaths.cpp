/*
 * Works out the program folder and the data root and resolves relative paths against them.
 * GetFullPath tries to create the data folder, picks the base and joins the pieces with JoinPath.
 * The override of the program folder is the only state kept; both folders are computed afresh on
 * each call.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace AppPaths
{
namespace
{
QString g_programOverride;

QString ComputeDataRoot()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.local/share";
    return JoinPath(base, "Brassfeld Software/Tallowin");
}
} // namespace

QString NormalizeSeparators(const QString& path)
{
    QString out;
    out.reserve(path.size());
    for (QChar c : path)
    {
        // Converted before the test below, so that a mixed pair such as \/ collapses too. A double
        // separator at the start also becomes one.
        if (c == u'\\')
            c = u'/';
        if (c == u'/' && out.endsWith(u'/'))
            continue;
        out.append(c);
    }
    return out;
}

QString JoinPath(const QString& base, const QString& relative)
{
    QString b = NormalizeSeparators(base);
    QString r = NormalizeSeparators(relative);
    // The size test keeps a lone '/', the root, from turning into an empty base.
    while (b.size() > 1 && b.endsWith(u'/'))
        b.chop(1);
    while (r.startsWith(u'/'))
        r.remove(0, 1);
    if (b.isEmpty())
        return r;
    if (b == u"/")
        return b + r;
    return b + u'/' + r;
}

QString FileNameOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QString ProgramFolder()
{
    QString folder = g_programOverride;
    // applicationDirPath needs an application object; before there is one, the current folder
    // serves.
    if (folder.isEmpty())
        folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    folder = NormalizeSeparators(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString DataRoot()
{
    return ComputeDataRoot();
}

void SetProgramFolderOverride(const QString& folder)
{
    g_programOverride = folder;
}

void SetUpFolders()
{
    QDir().mkpath(JoinPath(ComputeDataRoot(), "Data Files"));
}

void SetUpFolders(QString& programFolder, QString& dataRoot)
{
    SetUpFolders();
    programFolder = ProgramFolder();
    dataRoot = DataRoot();
}

QString GetFullPath(const QString& relative)
{
    SetUpFolders();
    // The name counts wherever it stands in the path, in exactly this case: "Data Files\a.dat"
    // goes under the data root, "data files\a.dat" under the program folder.
    const QString base = relative.contains(QLatin1String("Data Files")) ? DataRoot() : ProgramFolder();
    if (relative.isEmpty())
        return ProgramFolder();
    return JoinPath(base, relative);
}
} // namespace AppPaths
