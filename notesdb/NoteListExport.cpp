// Writing an export archive: "_ExpNotes.dat" with every note followed by its
// source's export record, and the notes' attached files, zipped together.
#include "notesdb/NoteList.h"

#include "notesdb/AuthorList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Progress.h"
#include "platform/WorkFolder.h"
#include "platform/zip/ZipHelper.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

int CNoteList::ExportNotes(const QString& archivePath, const CAuthorList& authors, IProgress* progress,
                           QStringList* leftOut) const
{
    NullProgress none;
    IProgress& p = progress ? *progress : none;

    // A folder of its own for every export, so two exports never mix their
    // files; one a kill leaves goes at the next start.
    QString tempError;
    const std::unique_ptr<QTemporaryDir> tempFolder =
        WorkFolder::NewFolder(QStringLiteral("Export"), tempError);
    if (!tempFolder)
        return -1;
    QTemporaryDir& temp = *tempFolder;

    p.SetRange(0, GetCount() + 2);
    p.ShowProgress(true);
    p.SetMessage(QStringLiteral("Exporting notes..."));
    p.StepIt();

    CSourceList sources;
    const QString sourcesFile = QStringLiteral("Data Files/Sources.dat");
    // A source missing from a file not read whole may exist: say it is left out.
    const NoteFileStatus sourcesRead = sources.LoadFile(sourcesFile, authors);
    const bool sourcesWhole = sourcesRead == NoteFileStatus::Ok || sourcesRead == NoteFileStatus::Missing;
    int sourcesLeftOut = 0;
    QStringList lines;

    int result = -1;
    if (!m_Notes.empty())
    {
        DatStream stream;
        stream.OpenWrite(AppPaths::JoinPath(temp.path(), QStringLiteral("_ExpNotes.dat")));
        WriteDoubleField(DATA_VERSION, &stream);
        WriteTimeField(OleDate::CurrentTime(), &stream);
        WriteIntField(GetCount(), &stream);
        int count = 0;
        for (const auto& note : m_Notes)
        {
            note->Write(&stream);
            const CSource* found = sources.GetSource(note->GetSourceId());
            if (!found && note->GetSourceId() >= 1 && !sourcesWhole)
                ++sourcesLeftOut;
            CSource source = found ? *found : CSource();
            source.WriteExportRecord(&stream, authors);
            for (const CAttachment& a : note->m_Attachments.m_Items)
            {
                if (a.IsNotStored())
                    continue;
                // A stored file that is missing is left out as it is; one that
                // exists but cannot be copied whole is said.
                QFile stored(a.GetStoredFilePath());
                if (!stored.exists())
                    continue;
                QString error;
                const QString target = AppPaths::JoinPath(temp.path(), a.m_strStoredFileName);
                const bool read = stored.open(QIODevice::ReadOnly);
                const QByteArray bytes = read ? stored.readAll() : QByteArray();
                if (!read || stored.error() != QFileDevice::NoError)
                    error = stored.errorString();
                else
                    AtomicFile::Write(target, bytes, &error);
                if (!error.isEmpty())
                    lines << QStringLiteral("The attached file %1 (%2)").arg(stored.fileName(), error);
            }
            p.StepIt();
            ++count;
        }
        if (stream.Commit())
        {
            p.SetMessage(QStringLiteral("Compressing export file..."));
            result = CZipHelper().ZipDirectory(archivePath, temp.path(), false) ? count : -1;
            p.StepIt();
        }
    }
    if (sourcesLeftOut > 0)
        lines.prepend(QStringLiteral("The sources of %1 notes: %2 could not be read completely")
                          .arg(sourcesLeftOut)
                          .arg(AppPaths::GetFullPath(sourcesFile)));
    if (leftOut && result > 0)
        *leftOut += lines;
    temp.remove();
    p.ShowProgress(false);
    if (progress)
    {
        QThread::msleep(500);
        p.ShowProgress(false);
    }
    return result;
}
