#include "mainwnd/NoteSaver.h"

#include "notesdb/CategoryTreeList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/KeyWordList.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/Prompts.h"

#include <QFile>

namespace
{
void Report(const QString& text, const QString& caption)
{
    Prompts().MessageBox(text, caption, PromptButtons::Ok, PromptIcon::Warning);
}

// Writes the note into the file its source or creation day names, and takes it
// out of the file it leaves. The new file is written first, so a failure never
// loses the note.
bool WriteNoteFiles(const CNote& note, const CNote* previous, bool isNew)
{
    const QString path = note.GetFilePath();
    const bool moved = !isNew && previous && previous->GetFilePath() != path;

    CNoteList file;
    if (!MayRewrite(file.ReadNoteFile(path)))
    {
        Report(QStringLiteral("The note file\n%1\ncould not be read completely or is of a newer version. "
                              "The note was not saved.")
                   .arg(path),
               QStringLiteral("Note Not Saved"));
        return false;
    }
    if (!isNew && !moved && file.FindNote(note.m_nId))
        file.ReplaceNote(note);
    else
        file.AddNote(note);
    QString error;
    if (!file.WriteNoteFile(path, &error))
    {
        Report(QStringLiteral("The note file\n%1\ncould not be written (%2). The note was not saved.")
                   .arg(path, error),
               QStringLiteral("Note Not Saved"));
        return false;
    }
    if (moved)
    {
        const QString oldPath = previous->GetFilePath();
        CNoteList old;
        const NoteFileStatus status = old.ReadNoteFile(oldPath);
        if (status != NoteFileStatus::Missing)
        {
            while (old.FindNote(note.m_nId))
                old.RemoveNote(note.m_nId);
            if (!MayRewrite(status))
                error = QString::fromLatin1(kNotReadWhole);
            if (!MayRewrite(status) || !old.WriteNoteFile(oldPath, &error))
                Report(QStringLiteral("The note was saved, but its old note file\n%1\ncould not be rewritten "
                                      "without it (%2).")
                           .arg(oldPath, error),
                       QStringLiteral("Note File Not Updated"));
        }
    }
    return true;
}
} // namespace

CNoteSaver::Result CNoteSaver::Save(CNote& note, CNote* previous, const NoteIndexes& indexes,
                                    const IdProvider& nextId, const BusyNotice& busy)
{
    const auto show = [&](const QString& text) {
        if (busy)
            busy(text);
    };
    if (note.m_strPlainText.isEmpty())
    {
        Prompts().MessageBox(QStringLiteral("Note must contain some text."), QStringLiteral("No Text In Note"),
                             PromptButtons::Ok, PromptIcon::Warning);
        return Result::NoText;
    }
    // A stored text holds at most 99,999 bytes; a longer note is refused, never cut.
    if (note.m_strRtf.toUtf8().size() > STRING_FIELD_LIMIT || note.m_strPlainText.toUtf8().size() > STRING_FIELD_LIMIT)
    {
        Report(QStringLiteral("This note is too large to be saved. Please shorten it or move some of its text "
                              "into another note."),
               QStringLiteral("Note Too Large"));
        return Result::TooLong;
    }

    show(QStringLiteral("Saving Information...."));
    const bool isNew = note.m_nId < 0;
    const OleDate now = OleDate::CurrentTime();
    if (isNew)
        note.m_dtCreated = now;
    note.m_dtModified = now;
    note.m_strKeyWords = note.m_strKeyWords.trimmed();
    if (isNew)
        note.m_nId = nextId();

    show(QStringLiteral("Saving Final Information...."));
    if (!WriteNoteFiles(note, previous, isNew))
    {
        show(QString());
        return Result::WriteFailed;
    }

    const auto id = CIdList::Id(note.m_nId);
    if (!isNew && previous)
    {
        indexes.forest.RemoveNote(previous->m_Categories, previous->m_nId);
        indexes.sources.RemoveNoteLink(previous->GetSourceId(), previous->m_nId);
        indexes.keyWords.RemoveNote(CIdList::Id(previous->m_nId));
    }
    if (note.m_Categories.GetAssignedLevelCount() == 0 || !indexes.forest.AddNote(note.m_Categories, note.m_nId))
        indexes.unassigned.AddUnique(id);
    else
        indexes.unassigned.Remove(id);
    if (note.GetSourceId() > 0)
    {
        indexes.sources.AddNoteLink(note.GetSourceId(), note.m_nId);
        indexes.noSource.Remove(id);
    }
    else
    {
        indexes.noSource.AddUnique(id);
    }
    indexes.keyWords.AddNote(note.m_strKeyWords, id);
    indexes.fileIndex.RemoveNoteId(id);
    CIdList ids;
    ids.AddTail(id);
    indexes.fileIndex.Add(CNoteFileEntry(note.GetFilePath(), ids));

    if (previous)
        *previous = note;
    show(QString());
    return Result::Saved;
}
