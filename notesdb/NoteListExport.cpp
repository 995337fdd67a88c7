// Writing an export archive: "_ExpNotes.dat" with every note followed by its
// source's export record, and the notes' attached files, zipped together.
#include "notesdb/NoteList.h"

#include "notesdb/AuthorList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/Progress.h"
#include "platform/zip/ZipHelper.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

int CNoteList::ExportNotes(const QString& archivePath, const CAuthorList& authors, IProgress* progress) const
{
    NullProgress none;
    IProgress& p = progress ? *progress : none;

    // A folder of its own for every export, so two exports never mix their files.
    QTemporaryDir temp(AppPaths::JoinPath(AppPaths::GetFullPath(QStringLiteral("Data Files")), "ExportTemp-XXXXXX"));
    if (!temp.isValid())
        return -1;

    p.SetRange(0, GetCount() + 2);
    p.ShowProgress(true);
    p.SetMessage(QStringLiteral("Exporting notes..."));
    p.StepIt();

    CSourceList sources;
    sources.LoadFile(QStringLiteral("Data Files/Sources.dat"), authors);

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
            CSource source = found ? *found : CSource();
            source.WriteExportRecord(&stream, authors);
            for (const CAttachment& a : note->m_Attachments.m_Items)
            {
                if (a.IsNotStored())
                    continue;
                const QString target = AppPaths::JoinPath(temp.path(), a.m_strStoredFileName);
                QFile::remove(target);
                QFile::copy(a.GetStoredFilePath(), target); // a missing stored file is left out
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
    temp.remove();
    p.ShowProgress(false);
    if (progress)
    {
        QThread::msleep(500);
        p.ShowProgress(false);
    }
    return result;
}
