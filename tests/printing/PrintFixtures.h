#pragma once

#include "notesdb/Attachment.h"
#include "notesdb/AuthorList.h"
#include "notesdb/Note.h"
#include "notesdb/NoteList.h"
#include "notesdb/Source.h"
#include "widgets/FontInfo.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Records and helpers shared by the print/save program's tests.
namespace PrintFixtures
{
// A note body as the note editor stores it: one paragraph.
inline QString BodyRtf(const QString& text)
{
    return QStringLiteral(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 ") +
           text + QStringLiteral("\\par\n}");
}

inline CNote MakeNote(int id, const QString& text, int sourceId = -1)
{
    CNote note;
    note.m_nId = id;
    note.m_strRtf = BodyRtf(text);
    note.m_strPlainText = text;
    note.m_Source.m_nId = sourceId;
    return note;
}

// A Book in the default style (Generic by Author) with a title only: its
// citation is the title, ". " and an italic run over the title.
inline CSource TitledBook(int id, const QString& title, int indent = 3)
{
    CSource source;
    source.m_nId = id;
    source.m_Fields.SetAt(0, title);
    source.m_bDateValid = false;
    source.m_nIndent = indent;
    return source;
}

inline CAttachment Picture(const QString& title, const QString& storedName)
{
    CAttachment a;
    a.m_strTitle = title;
    a.m_strStoredFileName = storedName;
    a.m_strAttachedFileName = storedName;
    a.m_nType = CAttachment::TypeImage;
    a.m_bShowAsImage = true;
    return a;
}

inline CAttachment AttachedFile(const QString& title, const QString& original, int type)
{
    CAttachment a;
    a.m_strTitle = title;
    a.m_strAttachedFileName = original;
    a.m_strStoredFileName = QStringLiteral("0000099.") + original.section(u'.', -1);
    a.m_nType = type;
    a.m_bShowAsImage = false;
    return a;
}

inline void Assign(CNote& note, int level, const QString& name)
{
    note.m_Categories.SetLevel(CCategoryLevel(level, name, QStringLiteral("<UNASSIGNED>")));
}

inline QImage SamplePicture(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The base font with a character height of 16 pixels: 12 points, 240 twips.
inline CFontInfo BaseFont()
{
    CFontInfo font;
    font.Create(-16, 400, QStringLiteral("Times New Roman"), 0);
    return font;
}

inline CFontInfo CaptionFont()
{
    CFontInfo font;
    font.Create(20, 700, QStringLiteral("Times New Roman"), 0);
    font.m_lf.lfUnderline = 1;
    return font;
}

// The paragraphs of the worked example's note: a body, a picture titled Chart,
// a PDF titled Report (report.pdf), a source and categories at levels 1 and 2,
// then the rule.
inline QStringList ChartNoteParagraphs(const QString& body, const QString& citation, const QString& rule)
{
    return {body,
            "",
            "Chart",
            "",
            QString(QChar::ObjectReplacementCharacter),
            "",
            "",
            "",
            "Attached Files:",
            "Report  (report.pdf)",
            "",
            "Source:",
            citation,
            "",
            "Categories:",
            "Category 1: Science",
            "Category 2: Physics",
            rule,
            ""};
}

inline QStringList Paragraphs(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        texts.append(b.text());
    return texts;
}

inline QTextBlock BlockAt(const QTextDocument& document, int index)
{
    return document.findBlockByNumber(index);
}

// The character format of the character at the offset within the block.
inline QTextCharFormat FormatAt(const QTextBlock& block, int offset)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
    {
        const QTextFragment f = it.fragment();
        if (offset >= f.position() - block.position() &&
            offset < f.position() - block.position() + f.length())
            return f.charFormat();
    }
    return QTextCharFormat();
}

inline bool HasImage(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            return true;
    return false;
}
// The print hand-off of one plain note in the data root's folder "Data Files".
inline bool WriteOneNoteHandOff(const QString& dataFiles)
{
    CNoteList notes;
    notes.AddNote(MakeNote(1, QStringLiteral("A note")));
    return notes.WritePrintPreviewFile(dataFiles + QStringLiteral("/PrintPreview.rkf"), CAuthorList());
}
} // namespace PrintFixtures
