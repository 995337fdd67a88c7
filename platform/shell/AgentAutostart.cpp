/*
 * Keeps one autostart file whose presence is the whole state: IsSet looks for it, Set writes or
 * deletes it, and all go through EntryPath so they agree on the place. Set builds the entry text
 * around ExecLine and reports failure in words for the user.
 */
#include "platform/shell/AgentAutostart.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace AgentAutostart
{
QString EntryPath()
{
    return AppPaths::JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                              QStringLiteral("autostart/Mirrick.desktop"));
}

bool IsSet()
{
    return QFileInfo::exists(EntryPath());
}

// Two layers of escaping build up: a $ in the path becomes \$ in the first pass and \\$ in the
// last, and a backslash ends as four.
QString ExecLine(const QString& program)
{
    // Quoted as one argument: inside the quotes \, ", ` and $ are escaped; a
    // literal % is doubled. The file format then escapes every backslash again.
    QString quoted;
    for (const QChar c : program)
    {
        if (c == u'\\' || c == u'"' || c == u'`' || c == u'$')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    QString line = u'"' + quoted + u'"';
    // Must stay last, as it also doubles the backslashes added in the loop.
    return line.replace(u'\\', QStringLiteral("\\\\"));
}

bool Set(bool on, const QString& programFolder, QString* error)
{
    const QString path = EntryPath();
    if (!on)
    {
        // An entry that is already gone counts as removed.
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return true;
        if (error)
            *error = QStringLiteral("The start-up entry %1 could not be removed.").arg(path);
        return false;
    }
    const QString program = AppPaths::JoinPath(programFolder, QStringLiteral("Mirrick"));
    const QByteArray entry = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Tallowin Agent\n"
                                            "Comment=Copies the selected text into Tallowin on a hot key\n"
                                            "Exec=%1\n"
                                            "Terminal=false\n"
                                            "NoDisplay=true\n")
                                 .arg(ExecLine(program))
                                 .toUtf8();
    // QSaveFile puts the new text in place only on commit, so a failed write leaves an earlier
    // entry as it was.
    QSaveFile file(path);
    // Stands when mkpath fails; a later failure replaces it with the file's own error.
    QString reason = QStringLiteral("its folder could not be made");
    if (QDir().mkpath(QFileInfo(path).absolutePath()))
    {
        if (file.open(QIODevice::WriteOnly) && file.write(entry) == entry.size() && file.commit())
            return true;
        reason = file.errorString();
    }
    if (error)
        *error = QStringLiteral("The start-up entry %1 could not be written: %2.\n\n"
                                "Tallowin Agent will not start when you log in.")
                     .arg(path, reason);
    return false;
}
} // namespace AgentAutostart
