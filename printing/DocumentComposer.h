#pragma once

#include "widgets/FontInfo.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <functional>

class CAttachmentList;
class CNote;
class CNoteCategories;
class CNoteList;
class CSource;

// The width of a text in a font, in pixels. The program measures with the
// font's metrics; tests put in a fixed measure.
using TextMeasure = std::function<int(const CFontInfo& font, const QString& text)>;

// Writes the hand-off's notes or sources into a document at a cursor, the way
// a rich-text control is driven: text goes in at the caret, formats are set on
// the caret or on a selection, note bodies are read in as RTF and pictures
// become image resources of the document.
class CDocumentComposer
{
public:
    CDocumentComposer(const QTextCursor& cursor, const CFontInfo& baseFont, const CFontInfo& captionFont,
                      TextMeasure measure = TextMeasure());

    // Every note followed by a rule as wide as the text column; the caret ends
    // at 0.
    void ComposeNotesDocument(const CNoteList& notes, const CFontInfo& font, int width, bool sources,
                              bool categories, bool attachedFiles);
    // The title "Bibliography" and one citation per entry; the caret ends at 0.
    void ComposeBibliography(const CNoteList& entries, const CFontInfo& font, int width);

    // The same compositions an entry at a time, so that a caller can let its
    // window answer between entries: Begin..., then Add... for each entry in
    // order, then Finish.
    void BeginNotes(const CFontInfo& font, int width, bool sources, bool categories, bool attachedFiles);
    void AddNote(const CNote& note);
    void BeginBibliography(const CFontInfo& font, int width);
    void AddEntry(const CSource& source);
    // The caret back at 0.
    void Finish();
    // The document tells of the changes between these once, not once an insertion.
    void BeginBatch() { m_cursor.beginEditBlock(); }
    void EndBatch() { m_cursor.endEditBlock(); }

    void WriteListMarkers(int from, int to);

    void RenderToDocument(const CNote& note, bool sources, bool categories, bool attachedFiles);
    void InsertImages(const CAttachmentList& attachments);
    void WriteFileList(const CAttachmentList& attachments);
    void WriteCategoryLines(const CNoteCategories& categories);
    void RenderCitation(const CSource& source);

    // Attachments of a known type, without the pictures shown in the text
    // unless includeShownImages.
    static int CountListed(const CAttachmentList& attachments, bool includeShownImages);
    // The document's default character format: the base font in its colour.
    static QTextCharFormat DefaultFormat(const CFontInfo& base);
    // A format's character size in twips.
    static int SizeInTwips(const QTextCharFormat& format);
    // Navy, as the rule and the bibliography title are drawn.
    static QColor Navy();

    const QTextCursor& Cursor() const { return m_cursor; }

private:
    // Text at the caret; each "\n" ends the caret's paragraph.
    void Insert(const QString& text);
    void ApplyDefault() { m_cursor.setCharFormat(m_default); }
    void ApplyParagraph(const QTextBlockFormat& format) { m_cursor.setBlockFormat(format); }
    QTextBlockFormat Centred() const;
    QTextCharFormat Heading() const;
    // The default format grown by the factor (truncated in twips), bold,
    // underlined and navy.
    QTextCharFormat Banner(double factor) const;
    QTextCharFormat Caption() const;
    void Heading(const QString& text, const QTextBlockFormat& paragraph);
    void InsertPicture(const QImage& picture);
    void ApplyHangingIndent(int indent);
    int Measure(const CFontInfo& font, const QString& text) const;
    void Start(const CFontInfo& font, int width);

    QTextCursor m_cursor;
    CFontInfo m_fontBase;
    CFontInfo m_fontCaption;
    QTextCharFormat m_default;
    int m_nTextWidth = 0;
    TextMeasure m_measure;
    // Of the composition under way.
    QString m_strRule;
    bool m_bSources = false;
    bool m_bCategories = false;
    bool m_bAttachedFiles = false;
    int m_nAdded = 0;
};
