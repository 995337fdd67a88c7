/*
 * Writes a range of a QTextDocument as RTF. Writer walks the blocks and their fragments, resolves
 * each format into RunFormat or ParaFormat and sends control words and escaped text to RtfOut.
 * Fonts and colours get their table indices as they are first met, so the body is built before the
 * header, and Run puts the two together at the end. Writer remembers the formats already in force
 * and mostly writes differences, which holds only while m_written and m_paragraph match what a
 * reader has at that point.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/Codepage.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfField.h"
#include "platform/richtext/RtfPicture.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>
#include <optional>

namespace
{
using namespace RtfBlockProps;

// The private-use range RtfTextDecoder gives to symbol bytes above 0x20, so such characters go
// back out as the same bytes.
bool IsSymbolChar(QChar c)
{
    return c.unicode() > 0xF020 && c.unicode() <= 0xF0FF;
}

int Twips(double pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel));
}

const char* UnderlineWord(QTextCharFormat::UnderlineStyle style)
{
    switch (style)
    {
    case QTextCharFormat::NoUnderline:
        return "ulnone";
    case QTextCharFormat::DashUnderline:
        return "uldash";
    case QTextCharFormat::DotLine:
        return "uld";
    case QTextCharFormat::DashDotLine:
        return "uldashd";
    case QTextCharFormat::DashDotDotLine:
        return "uldashdd";
    case QTextCharFormat::WaveUnderline:
        return "ulwave";
    // Single underlines and styles without a word of their own share the plain one.
    default:
        return "ul";
    }
}

// The defaults are the state a reader starts in, because m_written begins with them and
// WriteRunFormat leaves out what has not changed. A new default here has to agree with RTF's own.
struct RunFormat
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QFont::Capitalization caps = QFont::MixedCase;
    bool strike = false;
    int vertical = 0;
    int foreground = 0;
    int background = 0;
};

// Two paragraphs that compare equal share one \pard sequence, so whatever WriteParagraphFormat
// writes must be a field here, or a change in it would go unnoticed.
struct ParaFormat
{
    int align = 0;
    int left = 0;
    int first = 0;
    int right = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    QList<QTextOption::Tab> tabs; // positions in twips
    int background = 0;
    int listStyle = ListNone;
    int listStart = 1;
    int listTab = 0;
    QString listBefore;
    QString listAfter;
    QString listBullet; // empty: the black bullet

    bool operator==(const ParaFormat&) const = default;
};

// RTF text being written, with what decides its spelling: whether the last
// control word still needs a delimiter before literal text, and whether any
// text gets one.
struct RtfOut
{
    QByteArray bytes;
    bool needDelimiter = false;
    bool delimitAll = false;

    void Raw(const char* text)
    {
        bytes += text;
        needDelimiter = false;
    }
    void Word(const char* word)
    {
        bytes += '\\';
        bytes += word;
        needDelimiter = true;
    }
    void Word(const char* word, int param)
    {
        Word(word);
        bytes += QByteArray::number(param);
    }
    // A character written as itself.
    void Char(char c)
    {
        // These characters would be taken as part of the control word, its number or its
        // delimiter. After \b an "a" is written as "\b a", while "(" can follow directly as "\b(".
        // With delimitAll every character after a word gets the space.
        const bool extendsWord = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == ' ' || c == '-';
        if (needDelimiter && (extendsWord || delimitAll))
            bytes += ' ';
        bytes += c;
        needDelimiter = false;
    }
    void Literal(const QString& text, bool symbol);
};

void RtfOut::Literal(const QString& text, bool symbol)
{
    for (QChar ch : text)
    {
        const char16_t c = ch.unicode();
        if (symbol)
        {
            // The low byte is the glyph's code in the font: U+F0B7 is written as \'b7.
            bytes += "\\'" + QByteArray::number(c & 0xFF, 16).rightJustified(2, '0');
            needDelimiter = false;
            continue;
        }
        if (c >= 0x20 && c < 0x7F)
        {
            // These three have a meaning in RTF syntax and need a backslash to stand as text.
            if (c == '\\' || c == '{' || c == '}')
            {
                bytes += '\\';
                bytes += char(c);
                needDelimiter = false;
                continue;
            }
            Char(char(c));
            continue;
        }
        switch (c)
        {
        case '\t':
            Word("tab");
            continue;
        case QChar::LineSeparator:
            Word("line");
            continue;
        case 0x00A0:
            Raw("\\~");
            continue;
        case 0x00AD:
            Raw("\\-");
            continue;
        case 0x2011:
            Raw("\\_");
            continue;
        default:
            break;
        }
        // Controls, image placeholders and paragraph separators have no text form; WriteImage and
        // WriteBlock write what the latter two stand for.
        if (c < 0x20 || c == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator)
            continue;
        // Only results from 0x80 up are used, so the hex number has two digits without padding:
        // U+00E9 becomes \'e9.
        const int cp = c >= 0x80 ? Codepage::UnicodeToCp1252(ch) : -1;
        if (cp >= 0x80)
        {
            bytes += "\\'" + QByteArray::number(cp, 16);
            needDelimiter = false;
        }
        else
        {
            Word("u", qint16(c));
            Char('?');
        }
    }
}

class Writer
{
public:
    // The range is half open: the character at from is written, the one at to is not.
    Writer(const QTextDocument& document, int from, int to, RtfWriter::Form form)
        : m_doc(document), m_from(from), m_to(to)
    {
        m_defaultFont = document.defaultFont();
        m_out.delimitAll = form == RtfWriter::Form::Delimited;
    }

    QByteArray Run();

private:
    void WriteBlock(const QTextBlock& block, int& listNumber, std::optional<QTextBlockFormat>& previousList);
    void WriteParagraphFormat(const ParaFormat& p);
    void WriteListText(const QTextBlock& block, const ParaFormat& p, int number);
    void WriteText(const QString& text, const QTextCharFormat& format);
    void WriteImage(const QTextImageFormat& format);
    void SetLink(const QString& address);
    void WriteRunFormat(const RunFormat& run);
    RunFormat Resolve(const QTextCharFormat& format, bool symbol);
    ParaFormat ParaOf(const QTextBlockFormat& format);
    int FontIndex(const QString& family, bool symbol);
    int ColorIndex(const QColor& color);
    int BrushIndex(const QTextFormat& format, int property);

    const QTextDocument& m_doc;
    const int m_from;
    const int m_to;
    QFont m_defaultFont;
    QList<QPair<QString, bool>> m_fonts; // family, symbol charset
    QHash<QPair<QString, bool>, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    RtfOut m_out;
    RunFormat m_written;
    std::optional<ParaFormat> m_paragraph;
    QString m_link;             // the address of the field being written; empty: none
    RunFormat m_writtenOutside; // what holds again once that field's group closes
};

int Writer::FontIndex(const QString& family, bool symbol)
{
    // One family can hold two entries, since its symbol characters need a different \fcharset from
    // its ordinary text. Entries are only appended, so an index already written into the body
    // stays valid.
    const QPair<QString, bool> key(family, symbol);
    auto it = m_fontIndex.constFind(key);
    if (it != m_fontIndex.constEnd())
        return *it;
    m_fonts.append(key);
    m_fontIndex.insert(key, int(m_fonts.size()) - 1);
    return int(m_fonts.size()) - 1;
}

int Writer::ColorIndex(const QColor& color)
{
    // Alpha is masked off, so colours that differ only in opacity share an entry.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.constEnd())
        return *it;
    m_colors.append(rgb);
    // The size after the append is the index: the first colour gets 1.
    m_colorIndex.insert(rgb, int(m_colors.size())); // entry 0 is the automatic colour
    return int(m_colors.size());
}

// The colour table entry of a format's brush; 0 for none.
int Writer::BrushIndex(const QTextFormat& f, int property)
{
    if (!f.hasProperty(property))
        return 0;
    const QBrush brush = f.brushProperty(property);
    return brush.style() == Qt::NoBrush ? 0 : ColorIndex(brush.color());
}

// Fills what the format leaves open, such as family, size and weight, from the document's default
// font. It also registers the font and colours it meets, so each call can add to the tables in the
// header.
RunFormat Writer::Resolve(const QTextCharFormat& f, bool symbol)
{
    RunFormat r;
    QString family;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        family = families.first();
    else if (f.hasProperty(QTextFormat::FontFamily))
        family = f.stringProperty(QTextFormat::FontFamily);
    if (family.isEmpty())
        family = m_defaultFont.family();
    r.font = FontIndex(family, symbol);
    // An explicit point size wins over a pixel size, and both over the default font. Pixels count
    // as 1/96 inch: 16 pixels give 12 points.
    double points = 0;
    if (f.hasProperty(QTextFormat::FontPointSize))
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize))
        points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    else if (m_defaultFont.pointSizeF() > 0)
        points = m_defaultFont.pointSizeF();
    else if (m_defaultFont.pixelSize() > 0)
        points = m_defaultFont.pixelSize() * 0.75;
    if (!f.hasProperty(QTextFormat::FontPointSize) && !f.hasProperty(QTextFormat::FontPixelSize) &&
        f.hasProperty(QTextFormat::FontSizeAdjustment))
    {
        // Pasted web pages size their headings relative to the text, as Qt shows them.
        static const double kScale[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
        // Adjustments from -2 to 4 map to indices 0 to 6. An adjustment of 1 scales 12 points by
        // 1.2 to 14.4, which rounds to 29 half-points.
        points *= kScale[qBound(0, f.intProperty(QTextFormat::FontSizeAdjustment) + 2, 6)];
    }
    // RTF counts font sizes in half-points, so 10.5 points become 21. When no size is known at
    // all, 24 stands for 12 points.
    r.halfPoints = points > 0 ? qBound(2, int(std::lround(points * 2)), 3276) : 24;
    r.bold =
        (f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : m_defaultFont.weight()) >= QFont::DemiBold;
    r.italic = f.fontItalic();
    r.underline = f.underlineStyle();
    if (r.underline == QTextCharFormat::NoUnderline && f.fontUnderline())
        r.underline = QTextCharFormat::SingleUnderline;
    r.caps = f.fontCapitalization();
    r.strike = f.fontStrikeOut();
    r.vertical = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                 : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? 2
                                                                            : 0;
    r.foreground = BrushIndex(f, QTextFormat::ForegroundBrush);
    r.background = BrushIndex(f, QTextFormat::BackgroundBrush);
    return r;
}

// Lengths turn from pixels into twips here, so that paragraphs are compared in the units that are
// written.
ParaFormat Writer::ParaOf(const QTextBlockFormat& f)
{
    ParaFormat p;
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    p.align = h & Qt::AlignHCenter                       ? 1
              : h & (Qt::AlignRight | Qt::AlignTrailing) ? 2
              : h & Qt::AlignJustify                     ? 3
                                                         : 0;
    p.left = Twips(f.leftMargin());
    p.first = Twips(f.textIndent());
    p.right = Twips(f.rightMargin());
    p.before = Twips(f.topMargin());
    p.after = Twips(f.bottomMargin());
    switch (f.lineHeightType())
    {
    case QTextBlockFormat::ProportionalHeight:
        // A height of 100 percent stays 0, meaning single spacing. Otherwise 240 is one line: 150
        // percent becomes 360 with lineMultiple set.
        if (std::lround(f.lineHeight()) != 100)
        {
            p.lineSpacing = int(std::lround(f.lineHeight() * 240.0 / 100.0));
            p.lineMultiple = true;
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        p.lineSpacing = Twips(f.lineHeight());
        break;
    case QTextBlockFormat::FixedHeight:
        // The negative sign marks an exact height in \sl; a positive one is a minimum.
        p.lineSpacing = -Twips(f.lineHeight());
        break;
    default:
        break;
    }
    for (QTextOption::Tab t : f.tabPositions())
    {
        t.position = Twips(t.position);
        p.tabs.append(t);
    }
    p.background = BrushIndex(f, QTextFormat::BackgroundBrush);
    p.listStyle = Style(f);
    if (p.listStyle != ListNone)
    {
        // The numbering properties decide where a list paragraph stands.
        p.listStart = Start(f);
        p.listTab = Tab(f);
        // The text hangs behind its marker: with an indent of 360 and a tab of 360, left is 720
        // and first is -360, which puts the marker at 360.
        p.left = Indent(f) + p.listTab;
        p.first = -p.listTab;
        // Only numbered styles carry texts around the marker. For bullets, U+2022 leaves
        // listBullet empty, which the writing methods take as the sign for the Symbol font's
        // glyph.
        if (p.listStyle != ListBullet)
        {
            p.listBefore = TextBefore(f);
            p.listAfter = TextAfter(f);
        }
        else if (const QString bullet = BulletText(f); bullet != QChar(0x2022))
            p.listBullet = bullet;
    }
    return p;
}

// Font and size are repeated for each run, other properties only when they differ from m_written.
// \pard does not reset character formatting, so m_written carries over from one paragraph to the
// next.
void Writer::WriteRunFormat(const RunFormat& r)
{
    m_out.Word("f", r.font);
    m_out.Word("fs", r.halfPoints);
    if (r.bold != m_written.bold)
        r.bold ? m_out.Word("b") : m_out.Word("b", 0);
    if (r.italic != m_written.italic)
        r.italic ? m_out.Word("i") : m_out.Word("i", 0);
    if (r.underline != m_written.underline)
        m_out.Word(UnderlineWord(r.underline));
    if (r.caps != m_written.caps)
    {
        // The old capitals are switched off before the new ones go on: small capitals to capitals
        // gives \scaps0\caps. Other capitalization styles have no word and count as normal.
        if (m_written.caps == QFont::SmallCaps || m_written.caps == QFont::AllUppercase)
            m_out.Word(m_written.caps == QFont::SmallCaps ? "scaps" : "caps", 0);
        if (r.caps == QFont::SmallCaps || r.caps == QFont::AllUppercase)
            m_out.Word(r.caps == QFont::SmallCaps ? "scaps" : "caps");
    }
    if (r.strike != m_written.strike)
        r.strike ? m_out.Word("strike") : m_out.Word("strike", 0);
    // One word ends both positions, so returning to the baseline needs no look at which of them
    // was active.
    if (r.vertical != m_written.vertical)
        m_out.Word(r.vertical == 1 ? "super" : r.vertical == 2 ? "sub" : "nosupersub");
    if (r.foreground != m_written.foreground)
        m_out.Word("cf", r.foreground);
    if (r.background != m_written.background)
        m_out.Word("highlight", r.background);
    m_written = r;
}

void Writer::WriteText(const QString& text, const QTextCharFormat& format)
{
    // Symbol-font characters go out in a \fcharset2 entry of the same family.
    qsizetype start = 0;
    while (start < text.size())
    {
        // The text is cut wherever the kind of character changes, because the two kinds use
        // different font entries. "a", U+F0B7, "b" makes three runs, each with its own font word.
        const bool symbol = IsSymbolChar(text[start]);
        qsizetype end = start + 1;
        while (end < text.size() && IsSymbolChar(text[end]) == symbol)
            ++end;
        WriteRunFormat(Resolve(format, symbol));
        m_out.Literal(text.mid(start, end - start), symbol);
        start = end;
    }
}

void Writer::WriteImage(const QTextImageFormat& format)
{
    // The resource may be held as an image, a pixmap or the bytes of an image file. Where none of
    // these gives a picture, nothing is written.
    const QVariant resource = m_doc.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.typeId() == QMetaType::QByteArray)
        image = QImage::fromData(resource.toByteArray());
    if (image.isNull())
        return;
    double w = format.width();
    double h = format.height();
    // A missing side follows from the image's proportions: a 200 by 100 image with only a width of
    // 50 gets a height of 25. With neither given, the image's own size is used.
    if (w <= 0 && h <= 0)
    {
        w = image.width();
        h = image.height();
    }
    else if (w <= 0)
        w = h * image.width() / image.height();
    else if (h <= 0)
        h = w * image.height() / image.width();
    const QByteArray pict = RtfPicture::EncodePng(image, Twips(w), Twips(h));
    if (pict.isEmpty())
        return;
    m_out.Raw(pict.constData());
}

// Links are written as HYPERLINK fields, so other programs and the next read
// still find the address; the result's formats end with the field's group.
void Writer::SetLink(const QString& address)
{
    // Neighbouring fragments with the same address stay in one field, even where their formats
    // differ.
    if (address == m_link)
        return;
    if (!m_link.isEmpty())
    {
        // Closes the inner result group, \fldrslt and \field. The reader drops the formats set
        // inside them, so m_written has to go back to what held before the field.
        m_out.Raw("}}}");
        m_written = m_writtenOutside;
    }
    m_link = address;
    if (m_link.isEmpty())
        return;
    // Saved before the first brace, while m_written still describes the text around the field.
    m_writtenOutside = m_written;
    m_out.Raw("{\\field{\\*\\fldinst{");
    m_out.Literal(RtfField::HyperlinkInstruction(m_link), false);
    m_out.Raw("}}{\\fldrslt{");
}

void Writer::WriteParagraphFormat(const ParaFormat& p)
{
    // \pard returns the paragraph to its defaults, which is why zero and default values can be
    // left out below.
    m_out.Word("pard");
    if (p.align)
        m_out.Word(p.align == 1 ? "qc" : p.align == 2 ? "qr" : "qj");
    if (p.listStyle != ListNone)
    {
        m_out.Raw("{\\*\\pn");
        if (p.listStyle == ListBullet && p.listBullet.isEmpty())
        {
            m_out.Word("pnlvlblt");
            m_out.Word("pnf", FontIndex(QStringLiteral("Symbol"), true));
            m_out.Word("pnindent", p.listTab);
            // The two braces end the marker text and the \pn group opened above.
            m_out.Raw("{\\pntxtb\\'b7}}");
        }
        else if (p.listStyle == ListBullet)
        {
            // Any other bullet as its character, in a font that has it.
            m_out.Word("pnlvlblt");
            m_out.Word("pnf", FontIndex(m_defaultFont.family(), false));
            m_out.Word("pnindent", p.listTab);
            m_out.Raw("{\\pntxtb");
            m_out.Literal(p.listBullet, false);
            m_out.Raw("}}");
        }
        else
        {
            static const char* const kTypes[] = {"pndec", "pnlcltr", "pnucltr", "pnlcrm", "pnucrm"};
            m_out.Word("pnlvlbody");
            m_out.Word("pnindent", p.listTab);
            m_out.Word("pnstart", p.listStart);
            // The order of kTypes must follow the list style values from ListArabic on, since the
            // difference is the index.
            m_out.Word(kTypes[p.listStyle - ListArabic]);
            for (const auto& [word, text] :
                 {std::pair("pntxtb", &p.listBefore), std::pair("pntxta", &p.listAfter)})
            {
                if (text->isEmpty())
                    continue;
                m_out.Raw("{");
                m_out.Word(word);
                m_out.Literal(*text, false);
                m_out.Raw("}");
            }
            m_out.Raw("}");
        }
    }
    const std::pair<const char*, int> lengths[] = {{"fi", p.first},  {"li", p.left},  {"ri", p.right},
                                                   {"sb", p.before}, {"sa", p.after}, {"sl", p.lineSpacing}};
    for (const auto& [word, value] : lengths)
        if (value)
            m_out.Word(word, value);
    // Has to go with \sl: 1 makes the value a multiple of a line, 0 a height in twips.
    if (p.lineSpacing)
        m_out.Word("slmult", p.lineMultiple ? 1 : 0);
    for (const QTextOption::Tab& t : p.tabs)
    {
        // The kind of a tab comes before its position and applies to the next \tx only; a left tab
        // has no word.
        if (t.type == QTextOption::CenterTab)
            m_out.Word("tqc");
        else if (t.type == QTextOption::RightTab)
            m_out.Word("tqr");
        else if (t.type == QTextOption::DelimiterTab)
            m_out.Word("tqdec");
        m_out.Word("tx", int(t.position));
    }
    if (p.background)
        m_out.Word("cbpat", p.background);
}

// The marker as plain text before the paragraph, for readers without numbering.
void Writer::WriteListText(const QTextBlock& block, const ParaFormat& p, int number)
{
    // The marker takes the font and size of the paragraph's first fragment, or the block's own
    // format when there is no text.
    QTextCharFormat first = block.charFormat();
    if (block.begin() != block.end())
        first = block.begin().fragment().charFormat();
    const RunFormat run = Resolve(first, false);
    // The words in this group bypass WriteRunFormat on purpose of state: a reader restores its
    // format at the closing brace, so m_written must stay as it is.
    m_out.Raw("{\\pntext");
    if (p.listStyle == ListBullet && p.listBullet.isEmpty())
    {
        m_out.Word("f", FontIndex(QStringLiteral("Symbol"), true));
        m_out.Word("fs", run.halfPoints);
        m_out.Raw("\\'b7");
    }
    else
    {
        m_out.Word("f", run.font);
        m_out.Word("fs", run.halfPoints);
        m_out.Literal(MarkerText(block.blockFormat(), number), false);
    }
    m_out.Word("tab");
    m_out.Raw("}");
}

void Writer::WriteBlock(const QTextBlock& block, int& listNumber,
                        std::optional<QTextBlockFormat>& previousList)
{
    const QTextBlockFormat blockFormat = block.blockFormat();
    const ParaFormat para = ParaOf(blockFormat);
    // A following paragraph inherits the format across \par, so an equal one needs no new \pard.
    if (!m_paragraph || !(*m_paragraph == para))
    {
        WriteParagraphFormat(para);
        m_paragraph = para;
    }
    if (para.listStyle != ListNone)
    {
        // An item that continues the previous one adds one to the running number; ItemNumber is
        // asked only where a sequence starts in the written range, which may be the middle of a
        // list.
        if (previousList && ContinuesList(*previousList, blockFormat))
            ++listNumber;
        else
            listNumber = ItemNumber(block);
        previousList = blockFormat;
        WriteListText(block, para, listNumber);
    }
    else
        previousList.reset();

    const int blockStart = block.position();
    bool wroteContent = false;
    for (auto it = block.begin(); !it.atEnd(); ++it)
    {
        const QTextFragment fragment = it.fragment();
        // Clips the fragment to the range. A fragment at 10 of length 5 in a range from 12 to 20
        // gives 12 to 15, the last three characters of its text.
        const int start = qMax(fragment.position(), m_from);
        const int end = qMin(fragment.position() + fragment.length(), m_to);
        if (start >= end)
            continue;
        const QString text = fragment.text().mid(start - fragment.position(), end - start);
        const QTextCharFormat format = fragment.charFormat();
        wroteContent = true;
        // Called before any content, so that a field opens ahead of its first run, and text
        // without an address closes the one before it.
        SetLink(format.isAnchor() ? format.anchorHref() : QString());
        if (format.isImageFormat())
        {
            // Adjacent images of equal format can share a fragment, with one placeholder character
            // for each.
            for (QChar c : text)
                if (c == QChar::ObjectReplacementCharacter)
                    WriteImage(format.toImageFormat());
            continue;
        }
        WriteText(text, format);
    }
    // A field still open must close before \par, so none reaches into the next paragraph.
    SetLink(QString());
    // The block's length includes its separator: a block at 0 holding "abc" has length 4 and its
    // separator at 3.
    const int separator = blockStart + block.length() - 1;
    if (!wroteContent && separator >= m_from && separator < m_to)
        WriteRunFormat(Resolve(block.charFormat(), false)); // an empty paragraph keeps its height
    // A range that stops inside a paragraph gets no \par, so the partial text does not end in a
    // paragraph break.
    if (separator < m_to)
    {
        m_out.Word("par");
        m_out.Raw("\n");
    }
}

QByteArray Writer::Run()
{
    int listNumber = 0;
    std::optional<QTextBlockFormat> previousList;
    if (m_from < m_to)
    {
        // The first block is the one that contains m_from, which may lie well past its start;
        // WriteBlock does the clipping.
        for (QTextBlock block = m_doc.findBlock(m_from); block.isValid() && block.position() < m_to;
             block = block.next())
            WriteBlock(block, listNumber, previousList);
    }
    // \deff0 in the header names font 0, so an empty range still needs one entry.
    if (m_fonts.isEmpty())
        FontIndex(m_defaultFont.family(), false);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i)
    {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (m_fonts[i].second ? "2" : "0");
        QString name = m_fonts[i].first;
        // A semicolon ends the name in the font table and cannot be part of it.
        name.remove(u';');
        RtfOut escaped;
        // The name comes right after the number of \fcharset, so a leading letter or digit needs a
        // space, as in "\fcharset0 Arial;".
        escaped.needDelimiter = true;
        escaped.delimitAll = m_out.delimitAll;
        escaped.Literal(name, false);
        out += escaped.bytes + ";}";
    }
    out += '}';
    if (!m_colors.isEmpty())
    {
        // The lone semicolon is entry 0, the automatic colour, and makes the indices from
        // ColorIndex start at 1.
        out += "{\\colortbl ;";
        for (QRgb c : m_colors)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
                   "\\blue" + QByteArray::number(qBlue(c)) + ';';
        out += '}';
    }
    out += "\n\\viewkind4\\uc1";
    out += m_out.bytes;
    out += "}\n";
    return out;
}
} // namespace

QByteArray RtfWriter::Write(const QTextDocument& document, Form form)
{
    // The character count includes the last paragraph's separator, so that paragraph ends in \par
    // too.
    return Writer(document, 0, document.characterCount(), form).Run();
}

QByteArray RtfWriter::Write(const QTextDocument& document, int from, int to, Form form)
{
    from = qBound(0, from, document.characterCount());
    // Bounded below by from, so a reversed range turns into an empty one.
    to = qBound(from, to, document.characterCount());
    return Writer(document, from, to, form).Run();
}

QByteArray RtfWriter::Write(const QTextCursor& selection, Form form)
{
    // A cursor without a document gives the RTF of an empty document, which still has a header and
    // one paragraph.
    if (!selection.document())
        return Write(QTextDocument(), form);
    return Write(*selection.document(), selection.selectionStart(), selection.selectionEnd(), form);
}

QString RtfWriter::WriteString(const QTextDocument& document)
{
    // Literal escapes whatever lies outside ASCII, so the conversion to Latin-1 loses none of the
    // text.
    return QString::fromLatin1(Write(document));
}
