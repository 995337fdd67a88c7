/*
 * Builds the printed notes or bibliography by driving one text cursor through a document. The
 * caret is the shared state: a step starts where the one before it left the caret and inherits its
 * paragraph and character format, so steps that change a format save and restore it or leave that
 * to their caller. A composition starts with a Begin call, which sets the font, width and options,
 * takes its entries in order and ends with Finish. A note passes through RenderToDocument as body,
 * pictures, file list, source and categories; notes and bibliography entries share RenderCitation.
 */
#include "printing/DocumentComposer.h"

#include "notesdb/AttachmentList.h"
#include "notesdb/Note.h"
#include "notesdb/NoteCategories.h"
#include "notesdb/NoteList.h"
#include "notesdb/Source.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfReader.h"
#include "widgets/LogFont.h"
#include "widgets/SymbolArrow.h"

#include <QAtomicInteger>
#include <QFontMetrics>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>
#include <numeric>

namespace
{
// In twentieths of a point, so the spacer lines around pictures are 75 / 20 = 3.75 points high.
constexpr int kSpacerTwips = 75;
constexpr double kTwipsPerPoint = 20.0;

bool IsShownPicture(const CAttachment& a)
{
    return a.GetType() == CAttachment::TypeImage && a.m_bShowAsImage;
}

// A range test, so it relies on the type values from TypeImage to TypeCompressed being contiguous.
// Items outside the range are neither counted nor listed.
bool HasKnownType(const CAttachment& a)
{
    return a.GetType() >= CAttachment::TypeImage && a.GetType() <= CAttachment::TypeCompressed;
}

// Holds the size and nothing else, so merging it at the caret keeps the family, colour and style
// already there.
QTextCharFormat SizeOnly(int twips)
{
    QTextCharFormat format;
    format.setFontPointSize(twips / kTwipsPerPoint);
    return format;
}

// Every picture gets a resource name of its own, so one never shows another's
// pixels, whatever the document held before.
QString NextPictureName()
{
    // One counter for the whole process, shared by all composers. Only uniqueness matters, not
    // order against other memory, so the relaxed atomic step is enough.
    static QAtomicInteger<int> counter;
    return QStringLiteral("folvane-picture:%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}
} // namespace

CDocumentComposer::CDocumentComposer(const QTextCursor& cursor, const CFontInfo& baseFont,
                                     const CFontInfo& captionFont, TextMeasure measure)
    : m_cursor(cursor), m_fontCaption(captionFont), m_measure(std::move(measure))
{
    // A width of 0 means that no column is known yet: pictures keep their own size until a Begin
    // call sets a width.
    Start(baseFont, 0);
}

void CDocumentComposer::Start(const CFontInfo& font, int width)
{
    m_fontBase = font;
    m_default = DefaultFormat(font);
    m_nTextWidth = width;
}

QTextCharFormat CDocumentComposer::DefaultFormat(const CFontInfo& base)
{
    QTextCharFormat format;
    // Only what the font sets: every property more costs each run of text its
    // time in the document's format table.
    format.setFont(LogFont::ToPointQFont(base.m_lf), QTextCharFormat::FontPropertiesSpecifiedOnly);
    format.setForeground(ColorFromColorref(base.m_crText));
    return format;
}

int CDocumentComposer::SizeInTwips(const QTextCharFormat& format)
{
    // Rounded, not truncated, so a product that lands just under a whole twip in floating point
    // does not lose one. A format without a point size gives 0.
    return int(std::lround(format.fontPointSize() * kTwipsPerPoint));
}

QColor CDocumentComposer::Navy()
{
    // A COLORREF holds blue in its high byte, so 0x800000 is blue 128 with no red or green.
    return ColorFromColorref(0x800000);
}

void CDocumentComposer::Insert(const QString& text)
{
    // Splitting gives one piece more than there are line ends: "a\nb" writes a, opens a paragraph
    // and writes b, while "\n" alone gives two empty pieces and so just one new paragraph. The new
    // paragraph takes over the caret's paragraph format, which is why callers reset alignment
    // after a line end.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
        {
            // A paragraph mark carries the format at the caret, and an empty
            // paragraph is as high as its mark: spacer lines rely on that.
            if (m_cursor.block().length() == 1)
                m_cursor.setBlockCharFormat(m_cursor.charFormat());
            m_cursor.insertBlock();
        }
        if (!lines[i].isEmpty())
            m_cursor.insertText(lines[i]);
    }
}

int CDocumentComposer::Measure(const CFontInfo& font, const QString& text) const
{
    if (m_measure)
        return m_measure(font, text);
    // Measured in the font the document is drawn in.
    return QFontMetrics(LogFont::ToPointQFont(font.m_lf)).horizontalAdvance(text);
}

QTextBlockFormat CDocumentComposer::Centred() const
{
    // Starts from the caret's paragraph format, so margins and indents survive and only the
    // alignment changes.
    QTextBlockFormat format = m_cursor.blockFormat();
    format.setAlignment(Qt::AlignHCenter);
    return format;
}

QTextCharFormat CDocumentComposer::Heading() const
{
    // Meant for merging: family and size are left unset, so the heading keeps those of the text
    // around it.
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontUnderline(true);
    format.setForeground(m_default.foreground());
    return format;
}

QTextCharFormat CDocumentComposer::Banner(double factor) const
{
    QTextCharFormat format = m_default;
    // The size is cut to whole twips before it becomes points again: 8.25 points are 165 twips,
    // times 1.25 is 206.25, cut to 206, which gives 10.3 points.
    format.setFontPointSize(int(SizeInTwips(m_default) * factor) / kTwipsPerPoint);
    format.setFontWeight(QFont::Bold);
    format.setFontUnderline(true);
    format.setForeground(Navy());
    return format;
}

QTextCharFormat CDocumentComposer::Caption() const
{
    // Builds on the caret's format, so underline, italic or bold already set there stays on even
    // when the caption font lacks it.
    QTextCharFormat format = m_cursor.charFormat();
    const LOGFONT& caption = m_fontCaption.m_lf;
    format.setFontFamilies({LogFont::FamilyForFace(caption.lfFaceName)});
    // The height counts pixels at 15 twips each and its sign is dropped: -12 gives 180 twips, or 9
    // points.
    format.setFontPointSize(std::abs(caption.lfHeight) * 15 / kTwipsPerPoint);
    format.setForeground(ColorFromColorref(m_fontCaption.m_crText));
    if (caption.lfUnderline)
        format.setFontUnderline(true);
    if (caption.lfItalic)
        format.setFontItalic(true);
    if (caption.lfWeight > 400)
        format.setFontWeight(QFont::Bold);
    return format;
}

void CDocumentComposer::Heading(const QString& text, const QTextBlockFormat& paragraph)
{
    // The default goes on first, so the merge starts from a known format, and again before the
    // colon, so that only the text itself is bold and underlined. The caret ends on a new line in
    // the default format.
    ApplyDefault();
    ApplyParagraph(paragraph);
    m_cursor.mergeCharFormat(Heading());
    Insert(text);
    ApplyDefault();
    Insert(QStringLiteral(":\n"));
    ApplyDefault();
}

void CDocumentComposer::ComposeNotesDocument(const CNoteList& notes, const CFontInfo& font, int width,
                                             bool sources, bool categories, bool attachedFiles)
{
    BeginNotes(font, width, sources, categories, attachedFiles);
    // The batch opens after BeginNotes and closes before the caret is moved home, so it covers
    // just the notes. Callers that add notes one at a time open and close their own.
    BeginBatch();
    for (int i = 0; i < notes.GetCount(); ++i)
        AddNote(*notes.GetAt(i));
    EndBatch();
    Finish();
}

void CDocumentComposer::BeginNotes(const CFontInfo& font, int width, bool sources, bool categories,
                                   bool attachedFiles)
{
    Start(font, width);
    m_bSources = sources;
    m_bCategories = categories;
    m_bAttachedFiles = attachedFiles;
    m_nAdded = 0;
    // The rule is drawn in Banner(1.75), so its character is measured in the font enlarged by the
    // same factor, underlined and heavy.
    CFontInfo measuring = font;
    measuring.m_lf.lfHeight = int(font.m_lf.lfHeight * 1.75);
    measuring.m_lf.lfUnderline = 1;
    measuring.m_lf.lfWeight = 900;
    const int w = Measure(measuring, QStringLiteral("_"));
    // Taking one pixel off keeps the rule narrower than the column, so that it does not wrap: at
    // width 600 and 10 pixels a character, 599 / 10 gives 59 characters, not the 60 that would
    // fill the line. A zero character width or a column too narrow gives an empty rule, and
    // AddNote then draws none.
    const int count = w > 0 ? (width - 1) / w : 0;
    m_strRule = count > 0 ? QString(count, u'_') : QString();
    Insert(QStringLiteral("\n"));
}

// Needs BeginNotes first, which sets the options, the rule and the count used here. The count puts
// an extra line end before each note but the first.
void CDocumentComposer::AddNote(const CNote& note)
{
    if (m_nAdded++ > 0)
        Insert(QStringLiteral("\n"));
    RenderToDocument(note, m_bSources, m_bCategories, m_bAttachedFiles);
    if (m_strRule.isEmpty())
        return;
    // Saved because the line end after the rule would carry the centring into the next note.
    const QTextBlockFormat before = m_cursor.blockFormat();
    ApplyParagraph(Centred());
    m_cursor.setCharFormat(Banner(1.75));
    Insert(m_strRule);
    ApplyDefault();
    Insert(QStringLiteral("\n"));
    ApplyParagraph(before);
}

void CDocumentComposer::Finish()
{
    m_cursor.setPosition(0);
}

// The printed document carries its numbers and bullets as text: the marker
// hangs at the list's indent and a tab stop sets the text after it.
void CDocumentComposer::WriteListMarkers(int from, int to)
{
    QTextDocument* document = m_cursor.document();
    struct Marker
    {
        int position;
        QString text;
        int indent;
        int tab;
    };
    QList<Marker> markers;
    // Works in two passes, since inserting while walking would shift the positions still to be
    // visited. The walk starts at the paragraph that holds from, even if it begins earlier, and
    // includes one that begins exactly at to.
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next())
    {
        const QString text = RtfBlockProps::MarkerText(block);
        if (!text.isEmpty())
            markers.append({block.position(), text, RtfBlockProps::Indent(block.blockFormat()),
                            RtfBlockProps::Tab(block.blockFormat())});
    }
    // From the end, so earlier positions stay valid.
    for (auto it = markers.crbegin(); it != markers.crend(); ++it)
    {
        QTextCursor cursor(document);
        cursor.setPosition(it->position);
        QTextBlockFormat format = cursor.blockFormat();
        RtfBlockProps::ClearList(format);
        // With an indent and a tab of 360 twips each, the left margin lies at 720 and the first
        // line is pulled back by 360, so the marker starts at 360 and wrapped lines align at 720.
        const double textAt = (it->indent + it->tab) / RtfBlockProps::kTwipsPerPixel;
        format.setLeftMargin(textAt);
        format.setTextIndent(-it->tab / RtfBlockProps::kTwipsPerPixel);
        format.setTabPositions({QTextOption::Tab(0, QTextOption::LeftTab)});
        cursor.setBlockFormat(format);
        cursor.insertText(it->text + u'\t');
    }
    // Puts the caret behind the body again, moved on by each marker and its tab: two markers "1."
    // and "2." after a body ending at 100 give 100 + 3 + 3 = 106.
    m_cursor.setPosition(
        to + int(std::accumulate(markers.cbegin(), markers.cend(), qsizetype(0),
                                 [](qsizetype n, const Marker& m) { return n + m.text.size() + 1; })));
}

void CDocumentComposer::RenderToDocument(const CNote& note, bool sources, bool categories, bool attachedFiles)
{
    ApplyDefault();
    // The format before the body is kept because the RTF and the centred pictures can leave
    // another one at the caret. The sections below go back to it.
    const QTextBlockFormat paragraph = m_cursor.blockFormat();
    const int bodyStart = m_cursor.position();
    // A body held as ASCII is RTF as it stands, with nothing to convert.
    const QByteArray ascii = note.m_strRtf.AsciiBytes();
    RtfReader::Result body;
    // The arrow is stored as byte 0xE0 of a symbol face that readers of the
    // output may not have: they get the arrow itself.
    bool arrows = false;
    // Tests for null, not empty: an array that is empty but not null still takes the byte path.
    if (ascii.isNull())
    {
        const QString rtf = note.m_strRtf.ToString();
        body = RtfReader::InsertFragment(rtf, m_cursor);
        arrows = rtf.contains(QLatin1String("\\'e0"), Qt::CaseInsensitive);
    }
    else
    {
        body = RtfReader::InsertFragment(ascii, m_cursor);
        // Hex digits in RTF may be of either case, and QByteArray has no search that ignores case,
        // so both spellings are tried.
        arrows = ascii.contains("\\'e0") || ascii.contains("\\'E0");
    }
    if (arrows && m_cursor.document())
        SymbolArrow::ReplaceForOutput(*m_cursor.document(), bodyStart, m_cursor.position());
    // Walking the body's paragraphs for markers is only worth it where a list can be.
    if (body.lists || RtfBlockProps::Style(paragraph) != RtfBlockProps::ListNone)
        WriteListMarkers(bodyStart, m_cursor.position());
    InsertImages(note.m_Attachments);

    if (attachedFiles && CountListed(note.m_Attachments, false) > 0)
    {
        // The first line end closes the last line of text or pictures, the second leaves an empty
        // line above the heading. The format is reset between them so that the empty line is not
        // centred.
        Insert(QStringLiteral("\n"));
        ApplyParagraph(paragraph);
        Insert(QStringLiteral("\n"));
        Heading(QStringLiteral("Attached Files"), paragraph);
        WriteFileList(note.m_Attachments);
    }

    const int sourceId = note.m_Source.m_nId;
    const bool withCategories = categories && note.m_Categories.GetAssignedLevelCount() > 0;
    if (sources && sourceId > 0)
    {
        Insert(QStringLiteral("\n"));
        ApplyParagraph(paragraph);
        Insert(QStringLiteral("\n"));
        Heading(QStringLiteral("Source"), paragraph);
        RenderCitation(note.m_Source);
    }
    else if (withCategories)
    {
        // A citation ends with its own line end. Without one, this closes the line instead, so the
        // next line end leaves one empty line above the categories either way.
        Insert(QStringLiteral("\n"));
    }

    if (withCategories)
    {
        Insert(QStringLiteral("\n"));
        Heading(QStringLiteral("Categories"), paragraph);
        WriteCategoryLines(note.m_Categories);
        Insert(QStringLiteral("\n"));
    }
    else if (!(sources && sourceId >= 0))
    {
        Insert(QStringLiteral("\n"));
        ApplyDefault();
        ApplyParagraph(paragraph);
    }
}

// For a picture shown in the text, a hidden picture and a file, the count is 3 with
// includeShownImages and 2 without.
int CDocumentComposer::CountListed(const CAttachmentList& attachments, bool includeShownImages)
{
    int count = 0;
    for (const CAttachment& a : attachments.m_Items)
        if (HasKnownType(a) && (includeShownImages || !IsShownPicture(a)))
            ++count;
    return count;
}

// Leaves the caret in a centred paragraph with the caption font at spacer size if a picture was
// shown, so the caller must set its own formats before writing on.
void CDocumentComposer::InsertImages(const CAttachmentList& attachments)
{
    if (CountListed(attachments, true) <= 0)
        return;
    // All three formats are taken before the loop, so the spacer size merged for one picture does
    // not reach the caption of the next.
    const QTextBlockFormat centred = Centred();
    const QTextCharFormat caption = Caption();
    const QTextCharFormat spacer = SizeOnly(kSpacerTwips);
    for (const CAttachment& a : attachments.m_Items)
    {
        if (!IsShownPicture(a))
            continue;
        Insert(QStringLiteral("\n"));
        ApplyParagraph(centred);
        m_cursor.setCharFormat(caption);
        if (!a.m_strTitle.isEmpty())
        {
            Insert(a.m_strTitle);
            Insert(QStringLiteral("\n"));
            // Shrinks only the empty line between title and picture: the title's paragraph is
            // already closed.
            m_cursor.mergeCharFormat(spacer);
            Insert(QStringLiteral("\n"));
        }
        InsertPicture(a.m_Picture);
        m_cursor.mergeCharFormat(spacer);
        Insert(QStringLiteral("\n"));
        m_cursor.mergeCharFormat(spacer);
        Insert(QStringLiteral("\n"));
    }
}

void CDocumentComposer::InsertPicture(const QImage& picture)
{
    // A picture without pixels leaves its title and spacer lines in place and adds no image.
    if (picture.isNull() || !m_cursor.document())
        return;
    const QString name = NextPictureName();
    m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat format;
    format.setName(name);
    double width = picture.width();
    double height = picture.height();
    // A picture wider than the text column is shown at the column's width.
    if (m_nTextWidth > 0 && width > m_nTextWidth)
    {
        // The height is worked out first because it needs the old width: 1200 by 800 in a column
        // of 600 becomes 600 by 400. Smaller pictures are not enlarged.
        height = height * m_nTextWidth / width;
        width = m_nTextWidth;
    }
    format.setWidth(width);
    format.setHeight(height);
    m_cursor.insertImage(format);
}

void CDocumentComposer::WriteFileList(const CAttachmentList& attachments)
{
    // The count tells which line is the last, so that no line end follows it and the caret stays
    // on that line. The test in the loop must therefore match CountListed, or the line ends go
    // wrong.
    const int n = CountListed(attachments, false);
    if (n == 0)
        return;
    int line = 0;
    for (const CAttachment& a : attachments.m_Items)
    {
        if (!HasKnownType(a) || IsShownPicture(a))
            continue;
        ++line;
        QString text = a.m_strTitle;
        // The file name is added only where it differs: "Plan" for plan.pdf gives "Plan
        // (plan.pdf)", while equal names are written once.
        if (a.m_strTitle != a.m_strAttachedFileName)
            text += QStringLiteral("  (") + a.m_strAttachedFileName + u')';
        if (line != n)
            text += u'\n';
        Insert(text);
        ApplyDefault();
    }
}

void CDocumentComposer::WriteCategoryLines(const CNoteCategories& categories)
{
    // The first record of each level number, found once: a damaged file may
    // hold any number of records.
    QHash<int, const CCategoryLevel*> levels;
    for (const CCategoryLevel& record : categories.m_Levels)
        if (!levels.contains(record.m_nLevel))
            levels.insert(record.m_nLevel, &record);
    bool first = true;
    // Goes by level number, not by the order of the records, and numbers from 1 for the reader. A
    // level that is missing or unassigned is left out without renumbering the rest: levels 0 and 2
    // give "Category 1" and "Category 3".
    for (int i = 0; i < categories.GetLevelCount(); ++i)
    {
        const CCategoryLevel* level = levels.value(i);
        if (!level || !level->IsAssigned())
            continue;
        if (!first)
            Insert(QStringLiteral("\n"));
        Insert(QStringLiteral("Category ") + QString::number(i + 1) + QStringLiteral(": ") +
               level->m_strName);
        first = false;
    }
}

void CDocumentComposer::ApplyHangingIndent(int indent)
{
    const int x = Measure(m_fontBase, QStringLiteral("X"));
    const int n = std::clamp(indent, 0, 10);
    // An X of 8 pixels and an indent of 2 give 8 * 3 * 10 = 240 twips. An indent of 0 or less
    // gives no hang, and one above 10 counts as 10.
    const int offsetTwips = n > 0 ? x * (n + 1) * 10 : 0;
    const double offset = offsetTwips / RtfBlockProps::kTwipsPerPixel;
    QTextBlockFormat format = m_cursor.blockFormat();
    // Where the first line starts now, which is kept: the margin grows by the offset and the
    // negative text indent takes it back. Applying an indent again therefore replaces the hang and
    // does not add to it.
    const double firstLine = format.leftMargin() + format.textIndent();
    format.setLeftMargin(firstLine + offset);
    format.setTextIndent(-offset);
    ApplyParagraph(format);
}

void CDocumentComposer::RenderCitation(const CSource& source)
{
    const QTextBlockFormat paragraph = m_cursor.blockFormat();
    ApplyHangingIndent(source.m_nIndent);

    const QString& citation = source.m_strCitation;
    const int runs = source.m_RunStarts.GetCount();
    // Starts and ends are paired by index, so if their counts differ the citation is written
    // without any formatting.
    if (runs > 0 && runs == source.m_RunEnds.GetCount())
    {
        // Runs count from the citation's start, and each character, line ends included, takes one
        // position in the document, so adding c turns a run offset into a position.
        const int c = m_cursor.position();
        Insert(citation);
        const int after = m_cursor.position();
        for (int i = 0; i < runs; ++i)
        {
            const int start = int(source.m_RunStarts.GetAt(i));
            const int end = int(source.m_RunEnds.GetAt(i));
            // A run outside the citation would format whatever follows it.
            if (start < 0 || end < start || end >= citation.size())
                continue;
            // Carries a single property and is merged, so overlapping runs add up: bold over
            // italic shows both.
            QTextCharFormat run;
            switch (int(source.m_RunKinds.GetAt(i)))
            {
            case 1:
                run.setFontItalic(true);
                break;
            case 2:
                run.setFontWeight(QFont::Bold);
                break;
            case 3:
                run.setFontUnderline(true);
                break;
            default:
                continue;
            }
            m_cursor.setPosition(c + start);
            // The end is inclusive, hence the 1: a run from 0 to 4 selects five characters.
            m_cursor.setPosition(c + end + 1, QTextCursor::KeepAnchor);
            m_cursor.mergeCharFormat(run);
        }
        // Drops the last selection, which the next insertion would overwrite. The default format
        // follows because the caret takes on the format of the text before it, which may be a run.
        m_cursor.setPosition(after);
        ApplyDefault();
    }
    else
    {
        Insert(citation);
    }
    Insert(QStringLiteral("\n"));
    // The paragraph just opened inherited the hanging indent, so the saved format is put back for
    // what follows.
    ApplyParagraph(paragraph);
}

void CDocumentComposer::ComposeBibliography(const CNoteList& entries, const CFontInfo& font, int width)
{
    BeginBibliography(font, width);
    for (int i = 0; i < entries.GetCount(); ++i)
        AddEntry(entries.GetAt(i)->m_Source);
    Finish();
}

void CDocumentComposer::BeginBibliography(const CFontInfo& font, int width)
{
    Start(font, width);
    m_nAdded = 0;
    ApplyDefault();
    // Saved before the title is centred and put back after the empty line below it, so the entries
    // start in the original alignment.
    const QTextBlockFormat paragraph = m_cursor.blockFormat();
    ApplyParagraph(Centred());
    m_cursor.setCharFormat(Banner(1.25));
    Insert(QStringLiteral("Bibliography\n"));
    ApplyDefault();
    Insert(QStringLiteral("\n"));
    ApplyParagraph(paragraph);
}

void CDocumentComposer::AddEntry(const CSource& source)
{
    // The entry before has closed its own line, so this leaves one empty line between entries and
    // none above the first.
    if (m_nAdded++ > 0)
        Insert(QStringLiteral("\n"));
    RenderCitation(source);
}
