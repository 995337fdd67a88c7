/*
 * Reads the character formatting of a range of text and changes it where a plain format merge
 * would not do. Read and ClearProperty both cut the range into runs of one format with RunsIn;
 * Read resolves the runs against the document's default font and compares them with the first,
 * while ClearProperty writes each run's own format back without one property. CarryEditProperties
 * works on two formats alone and touches no document.
 */
#include "mainwnd/NoteCharFormats.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace NoteCharFormats
{
namespace
{
// The character properties the editor reads, resolved against the defaults.
struct ResolvedChar
{
    bool bold;
    bool italic;
    bool underline;
    QString face;
    int twips;
    bool autoColor;
    QColor color;
    bool autoBack;
    QColor back;
};

// Fills in from the default font what the format leaves unset, so that a run with an inherited
// value and one with the same value set outright compare equal.
ResolvedChar Resolve(const QTextCharFormat& f, const QFont& defaultFont)
{
    ResolvedChar r;
    r.bold =
        (f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : defaultFont.weight()) >= QFont::DemiBold;
    r.italic = f.fontItalic();
    // Dotted, dashed and wavy lines count as underlined, as they do for the Underline button.
    r.underline = f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
    // The list of families goes before the single-family property; the default font counts when
    // neither is there.
    const QStringList families = f.fontFamilies().toStringList();
    r.face = !families.isEmpty()                      ? families.first()
             : f.hasProperty(QTextFormat::FontFamily) ? f.stringProperty(QTextFormat::FontFamily)
                                                      : defaultFont.family();
    const double points =
        f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultFont.pointSizeF();
    // A twip is a twentieth of a point, so 10.5 points give 210.
    r.twips = int(std::lround(points * 20));
    // A brush without a style counts as automatic, like a missing one. The colour is then left
    // invalid, so two automatic runs compare equal.
    r.autoColor = !f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush;
    r.color = r.autoColor ? QColor() : f.foreground().color();
    r.autoBack = !f.hasProperty(QTextFormat::BackgroundBrush) || f.background().style() == Qt::NoBrush;
    r.back = r.autoBack ? QColor() : f.background().color();
    return r;
}

struct FormatRun
{
    int start;
    int end;
    QTextCharFormat format;
};

// Clips the fragments to [from, to): a fragment at 10 of length 5 gives 12 to 15 for the range 12
// to 20. Empty paragraphs hold no fragments and add no run.
QList<FormatRun> RunsIn(const QTextDocument& document, int from, int to)
{
    QList<FormatRun> runs;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next())
    {
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment fragment = it.fragment();
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start < end)
                runs.append({start, end, fragment.charFormat()});
        }
    }
    return runs;
}
} // namespace

CNoteCharFormat Read(const QTextDocument& document, int from, int to, const QTextCharFormat& insertion,
                     unsigned mask)
{
    QList<FormatRun> runs = from < to ? RunsIn(document, from, to) : QList<FormatRun>();
    if (runs.isEmpty())
        runs.append({from, from, insertion});

    const QFont defaultFont = document.defaultFont();
    const ResolvedChar first = Resolve(runs.first().format, defaultFont);
    CNoteCharFormat out;
    out.mask = mask;
    for (const FormatRun& run : runs)
    {
        const ResolvedChar r = Resolve(run.format, defaultFont);
        const std::pair<bool, unsigned> differences[] = {
            {r.bold != first.bold, CNoteCharFormat::CFM_BOLD},
            {r.italic != first.italic, CNoteCharFormat::CFM_ITALIC},
            {r.underline != first.underline, CNoteCharFormat::CFM_UNDERLINE},
            {r.face != first.face, CNoteCharFormat::CFM_FACE},
            {r.twips != first.twips, CNoteCharFormat::CFM_SIZE},
            {r.autoColor != first.autoColor || r.color != first.color, CNoteCharFormat::CFM_COLOR},
            {r.autoBack != first.autoBack || r.back != first.back, CNoteCharFormat::CFM_BACKCOLOR}};
        // A bit once cleared stays cleared, so bold, plain, bold ends without CFM_BOLD. The values
        // returned are the first run's, so a caller must look at mask before relying on them.
        for (const auto& [differs, bit] : differences)
            if (differs)
                out.mask &= ~bit;
    }
    out.bold = first.bold;
    out.italic = first.italic;
    out.underline = first.underline;
    out.face = first.face;
    out.heightTwips = first.twips;
    out.autoColor = first.autoColor;
    out.textColor = first.autoColor ? 0 : ColorrefFromColor(first.color);
    out.autoBackColor = first.autoBack;
    out.backColor = first.autoBack ? 0xFFFFFF : ColorrefFromColor(first.back);
    return out;
}

void ClearProperty(QTextDocument& document, int from, int to, int property)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    // RunsIn returns a finished list, so the changes do not disturb the walk, and a format change
    // moves no text. Each run needs its own format because setCharFormat replaces the whole of it.
    for (FormatRun run : RunsIn(document, from, to))
    {
        QTextCursor part(&document);
        part.setPosition(run.start);
        part.setPosition(run.end, QTextCursor::KeepAnchor);
        run.format.clearProperty(property);
        part.setCharFormat(run.format);
    }
    edit.endEditBlock();
}

QTextCharFormat CarryEditProperties(const QTextCharFormat& into, const QTextCharFormat& source)
{
    QTextCharFormat format = into;
    // Underline and font family each have two properties here, as Resolve looks at both; copying
    // one alone could leave an old value of the other in effect.
    for (int property :
         {int(QTextFormat::FontWeight), int(QTextFormat::FontItalic), int(QTextFormat::TextUnderlineStyle),
          int(QTextFormat::FontUnderline), int(QTextFormat::ForegroundBrush), int(QTextFormat::FontFamilies),
          int(QTextFormat::FontFamily), int(QTextFormat::FontPointSize)})
    {
        if (source.hasProperty(property))
            format.setProperty(property, source.property(property));
        else
            format.clearProperty(property);
    }
    return format;
}
} // namespace NoteCharFormats
