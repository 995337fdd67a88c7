/*
 * Runs one input through the code that would read it in the program, then through what follows:
 * writing back, formatting or composing. A table ties each target to its name and to the file it
 * is read from. RTF is passed in memory; for the other targets RunInput reads the file at
 * TargetPath, so the input has to be stored there before the call. Only the RTF run compares
 * results and returns disagreements; the others return an empty list. What the runs save goes
 * below Data Files/Written, away from the files they read.
 */
#include "mutate/Targets.h"

#include "notesdb/AuthorList.h"
#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/Progress.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "printing/DocumentComposer.h"
#include "printing/PrintNoteList.h"
#include "widgets/FontInfo.h"

#include <QTextCursor>
#include <QTextDocument>

namespace
{
struct TargetInfo
{
    Target target;
    const char* name;
    const char* path; // below the data root
};

// Info uses the enum value as the index, so the entries must stand in the order of Target, without
// gaps. An empty path marks a target that has no file.
const TargetInfo kTargets[] = {
    {Target::Rtf, "rtf", ""},
    {Target::NoteFile, "note-file", "Data Files/Notes/DAY01012000.dat"},
    {Target::Sources, "sources", "Data Files/Sources.dat"},
    {Target::Authors, "authors", "Data Files/Authors.dat"},
    {Target::LastView, "last-view", "Data Files/LastViewList.dat"},
    {Target::Export, "export", "Data Files/Mutate/_ExpNotes.dat"},
    {Target::PrintPreview, "print-preview", "Data Files/PrintPreview.rkf"},
    {Target::Bib, "bib", "Data Files/Bib.dat"},
};

const TargetInfo& Info(Target target)
{
    return kTargets[int(target)];
}

// Gives a full path. The SaveFile calls of the source and author lists take a path below the data
// root instead, and so spell the folder out.
QString Written(const QString& relative)
{
    return AppPaths::GetFullPath(QStringLiteral("Data Files/Written/") + relative);
}

// A note that text is pasted into: a paragraph, then a numbered item.
void PasteInto(const QByteArray& rtf, const QString& text)
{
    QTextDocument note;
    QTextCursor cursor(&note);
    cursor.insertText(QStringLiteral("before and after"));
    QTextBlockFormat item;
    RtfBlockProps::ApplyList(item, RtfBlockProps::ListArabic, 3, 300, RtfBlockProps::kDefaultListTab);
    cursor.insertBlock(item);
    cursor.insertText(QStringLiteral("item"));
    // The first paragraph is 16 characters long, so the item's text starts at 17. Positions 7 to
    // 19 select "and after", the paragraph break and "it": the first paste meets a selection that
    // runs from a plain paragraph into a numbered one.
    cursor.setPosition(7);
    cursor.setPosition(19, QTextCursor::KeepAnchor);
    RtfReader::InsertFragment(rtf, cursor);
    // Inside "before", ahead of the first paste, and with nothing selected.
    cursor.setPosition(3);
    RtfReader::InsertFragment(text, cursor);
    cursor.setPosition(2);
    // The count includes the final paragraph mark, so the last cursor position is the count less
    // 1. This stops one short of it, and the selection begins and ends inside text.
    cursor.setPosition(note.characterCount() - 2, QTextCursor::KeepAnchor);
    // Both results are dropped; the calls are made only to run on this selection.
    RtfWriter::Write(cursor, RtfWriter::Form::Delimited);
    RtfPlainText::FromSelection(cursor);
}

// The RTF as bytes and as the text a note keeps (each byte a character, as a
// note file decodes Windows-1252), its plain text read straight and through a
// document, the document written in both forms and read back, and the RTF
// pasted into a note.
QStringList RunRtf(const QByteArray& rtf)
{
    // At most four disagreements: one for each way of reading the input and one for each written
    // form.
    QStringList disagreements;
    QTextDocument doc;
    RtfReader::ReadDocument(rtf, doc);
    const QString text = RtfPlainText::FromDocument(doc);
    if (RtfPlainText::FromRtf(rtf) != text)
        disagreements << QStringLiteral("the plain text read straight differs from the document's");

    // Each byte becomes the character of the same number. This form is checked against its own
    // document, not against the one read from bytes.
    const QString asText = QString::fromLatin1(rtf);
    QTextDocument fromText;
    RtfReader::ReadDocument(asText, fromText);
    if (RtfPlainText::FromRtf(asText) != RtfPlainText::FromDocument(fromText))
        disagreements << QStringLiteral(
            "the text form's plain text read straight differs from its document's");

    for (const RtfWriter::Form form : {RtfWriter::Form::Compact, RtfWriter::Form::Delimited})
    {
        const char* formName = form == RtfWriter::Form::Compact ? "compact" : "delimited";
        const QByteArray written = RtfWriter::Write(doc, form);
        QTextDocument back;
        // The status matters only here: mutated input may be broken, but what the writer made from
        // it has to be read back whole.
        if (RtfReader::ReadDocument(written, back).status != RtfReader::Status::Ok)
            disagreements << QStringLiteral("the %1 form written is not read back whole").arg(formName);
        else if (RtfPlainText::FromDocument(back) != text)
            disagreements << QStringLiteral("the %1 form written reads back as another text").arg(formName);
    }
    PasteInto(rtf, asText);
    return disagreements;
}

// Writes the notes back only after a complete read; with another status the run ends at the
// reader.
void RunNoteFile(const QString& path)
{
    CNoteList notes;
    if (notes.ReadNoteFile(path) == NoteFileStatus::Ok)
        notes.WriteNoteFile(Written(QStringLiteral("note.dat")));
}

void RunSources(const QString& relative)
{
    CAuthorList authors;
    // The authors come from the seed copy and are loaded first, because reading the sources needs
    // them.
    authors.LoadFile(QStringLiteral("Data Files/SeedAuthors.dat"));
    CSourceList sources;
    sources.LoadFile(relative, authors);
    // The list itself says whether what it read may replace a file. The bibliography is written in
    // either case.
    if (sources.MayRewriteFile())
        sources.SaveFile(QStringLiteral("Data Files/Written/Sources.dat"), authors);
    sources.WriteBibliographyFile(Written(QStringLiteral("Bib.dat")), authors);
}

// The sources formatted with the authors read.
void RunAuthors(const QString& relative)
{
    // The reverse of RunSources: the authors are the mutated file and the sources the seed copy.
    CAuthorList authors;
    authors.LoadFile(relative);
    CSourceList sources;
    sources.LoadFile(QStringLiteral("Data Files/SeedSources.dat"), authors);
    if (authors.IsComplete())
        authors.SaveFile(QStringLiteral("Data Files/Written/Authors.dat"));
}

void RunLastView(const QString& path)
{
    CIdList ids;
    ids.LoadFromFile(path);
    ids.SaveToFile(Written(QStringLiteral("LastViewList.dat")));
}

// As an import reads the notes file it unpacked from an archive.
void RunExport(const QString& path)
{
    CNoteList notes;
    NullProgress progress;
    QStringList skipped;
    QString why;
    // The notes, the skipped names and the reason are all discarded; the run is about reading the
    // file to its end.
    CNoteList::ReadArchiveNotes(path, notes, progress, skipped, why);
}

// As Folvane reads its hand-off, composes the document and saves it.
void Compose(CPrintNoteList& entries, bool bibliography)
{
    CFontInfo base;
    base.Create(-13, 400, QStringLiteral("Arial"), 0);
    CFontInfo caption;
    caption.Create(-11, 700, QStringLiteral("Arial"), 0x800000);
    QTextDocument document;
    // Text is measured as 7 units for each QChar, so "item" is 28 wide and line widths do not
    // depend on the fonts installed.
    CDocumentComposer composer(QTextCursor(&document), base, caption,
                               [](const CFontInfo&, const QString& text) { return 7 * int(text.size()); });
    if (bibliography)
        composer.ComposeBibliography(entries, base, 537);
    else
        composer.ComposeNotesDocument(entries, base, 537, true, true, true);
    RtfWriter::Write(document, RtfWriter::Form::Delimited);
}
} // namespace

const char* TargetName(Target target)
{
    return Info(target).name;
}

// The match is exact, case included; an unknown name gives no value rather than a default target.
std::optional<Target> TargetNamed(const QString& name)
{
    for (const TargetInfo& info : kTargets)
        if (name == QLatin1String(info.name))
            return info.target;
    return std::nullopt;
}

QString TargetPath(Target target)
{
    const char* path = Info(target).path;
    // An empty string for RTF, so a caller can tell that there is no file to write.
    return *path ? AppPaths::GetFullPath(QString::fromLatin1(path)) : QString();
}

// input is used for RTF alone. Sources and Authors get the path below the data root, as their
// LoadFile expects, and the others the full path.
QStringList RunInput(Target target, const QByteArray& input)
{
    const QString path = TargetPath(target);
    switch (target)
    {
    case Target::Rtf:
        return RunRtf(input);
    case Target::NoteFile:
        RunNoteFile(path);
        break;
    case Target::Sources:
        RunSources(QString::fromLatin1(Info(target).path));
        break;
    case Target::Authors:
        RunAuthors(QString::fromLatin1(Info(target).path));
        break;
    case Target::LastView:
        RunLastView(path);
        break;
    case Target::Export:
        RunExport(path);
        break;
    case Target::PrintPreview:
    {
        CPrintNoteList notes;
        notes.ReadPrintPreviewFile(path);
        // Needs the notes just read, and comes before Compose so that the document is built with
        // the pictures reloaded.
        notes.ReloadImages();
        Compose(notes, false);
        break;
    }
    case Target::Bib:
    {
        CPrintNoteList entries;
        entries.ReadBibliographyFile(path);
        Compose(entries, true);
        break;
    }
    }
    return QStringList();
}
