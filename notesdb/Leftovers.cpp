#include "notesdb/Leftovers.h"

#include "notesdb/AttachmentStore.h"
#include "notesdb/NoteList.h"
#include "notesdb/StoreRecord.h"
#include "platform/AppPaths.h"
#include "platform/WorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <signal.h>
#include <vector>

namespace
{
struct NoteFile
{
    QString path;
    bool gains = false;
    CNoteList notes;
    bool changed = false;
};

// A note (one id, one GUID or creation) that an interrupted operation left
// in two of its files stays in one: the copy changed last, or on a tie the one
// in a file the operation was writing it into.
void KeepOneCopy(std::vector<std::unique_ptr<NoteFile>>& files)
{
    QHash<int, QList<NoteFile*>> holders;
    for (auto& file : files)
        for (int i = 0; i < file->notes.GetCount(); ++i)
            if (QList<NoteFile*>& held = holders[file->notes.GetAt(i)->m_nId]; !held.contains(file.get()))
                held.append(file.get());
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
    {
        if (it->size() < 2)
            continue;
        // Two notes that only share an id are not copies of one: left alone.
        // (A file too old to store GUIDs gives new ones at every reading; its
        // notes are known by their creation.)
        const CNote* first = it->first()->notes.FindNote(it.key());
        if (std::any_of(it->begin(), it->end(),
                        [&](NoteFile* file)
                        {
                            const CNote* copy = file->notes.FindNote(it.key());
                            return copy->m_strGuid != first->m_strGuid &&
                                   copy->m_dtCreated != first->m_dtCreated;
                        }))
            continue;
        NoteFile* keep = it->first();
        for (NoteFile* file : *it)
        {
            const OleDate& modified = file->notes.FindNote(it.key())->m_dtModified;
            const OleDate& kept = keep->notes.FindNote(it.key())->m_dtModified;
            if (modified > kept || (modified == kept && file->gains && !keep->gains))
                keep = file;
        }
        for (NoteFile* file : *it)
        {
            if (file == keep)
                continue;
            while (file->notes.FindNote(it.key()))
                file->notes.RemoveNote(it.key());
            file->changed = true;
        }
    }
}

// Finishes what a save or an import recorded and a kill stopped.
void FinishStoreRecord(const QString& dataFiles, const CStoreRecord::Contents& record, QStringList& removed)
{
    const QString notesFolder = QDir::cleanPath(AppPaths::JoinPath(dataFiles, QStringLiteral("Notes")));
    std::vector<std::unique_ptr<NoteFile>> files;
    QHash<QString, NoteFile*> byPath;
    for (const QString& path : record.gaining + record.losing)
    {
        // A record names the program's own note files and nothing else.
        if (QDir::cleanPath(QFileInfo(path).absolutePath()) != notesFolder ||
            !path.endsWith(QLatin1String("dat")))
            return;
        if (NoteFile* known = byPath.value(path))
        {
            known->gains = known->gains || record.gaining.contains(path);
            continue;
        }
        auto file = std::make_unique<NoteFile>();
        file->path = path;
        file->gains = record.gaining.contains(path);
        // What cannot be read whole may name any stored file: nothing is touched.
        if (!MayRewrite(file->notes.ReadNoteFile(path)))
            return;
        byPath.insert(path, file.get());
        files.push_back(std::move(file));
    }
    KeepOneCopy(files);
    for (const auto& file : files)
        if (file->changed && !file->notes.WriteNoteFile(file->path))
            return;

    QSet<QString> named;
    for (const auto& file : files)
        for (int i = 0; i < file->notes.GetCount(); ++i)
            for (const CAttachment& a : file->notes.GetAt(i)->m_Attachments.m_Items)
                named.insert(a.m_strStoredFileName);
    const CAttachmentStore store(AppPaths::JoinPath(dataFiles, QStringLiteral("Images")));
    for (const QString& name : record.reserved + record.toDelete)
    {
        const QString path = store.PathOf(name);
        if (!path.isEmpty() && !named.contains(name) && WorkFolder::RemoveRegularFile(path))
            removed << path;
    }
}

// The lock file an earlier version kept beside the store's counter: gone
// when it names this program on this machine and a process that no longer runs.
void RemoveDeadCounterLock(const QString& dataFiles, QStringList& removed)
{
    const QString path = AppPaths::JoinPath(dataFiles, QStringLiteral("Images/.counter.lock"));
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile() || file.size() > 1024)
        return;
    qint64 pid = 0;
    QString hostName;
    QString appName;
    QLockFile lock(path);
    // The lock names the program by the file it runs from.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!lock.getLockInfo(&pid, &hostName, &appName) || pid <= 0 || appName != program ||
        hostName != QSysInfo::machineHostName())
        return;
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH && WorkFolder::RemoveRegularFile(path))
        removed << path;
}
} // namespace

namespace Leftovers
{
QStringList RemoveStale(const QString& dataFiles)
{
    QStringList removed = WorkFolder::RemoveStale(dataFiles);
    WorkFolder::FinishStaleRecords(
        dataFiles, QString::fromLatin1(CStoreRecord::kKind),
        [&](const QList<QByteArray>& entries)
        { FinishStoreRecord(dataFiles, CStoreRecord::Read(dataFiles, entries), removed); });
    RemoveDeadCounterLock(dataFiles, removed);
    return removed;
}
} // namespace Leftovers
