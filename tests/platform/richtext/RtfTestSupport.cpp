/*
 * Renders a QTextDocument as text that tests can compare, and loads fixtures and RTF for them.
 * Dump walks the blocks and their fragments, and the helpers above it turn block formats,
 * character formats and pictures into short tokens. Tests treat two documents as equal when their
 * dumps match, so a property that no helper prints can differ unnoticed.
 */
#include "RtfTestSupport.h"

#include "common/TestSupport.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfReader.h"

#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

namespace RtfTest
{
namespace
{
int Tw(double px)
{
    // At 96 pixels an inch a pixel is 15 twips, so 17.4 px gives 261. Rounding instead of
    // truncating brings a margin set as 250 / 15.0 back to exactly 250.
    return int(std::lround(px * 15));
}

QString CharDump(const QTextCharFormat& f, const QFont& base)
{
    QStringList families = f.fontFamilies().toStringList();
    // A missing family or size comes from the document's default font, so a run that leaves them
    // unset dumps like one that names that font outright.
    const QString family = families.isEmpty() ? base.family() : families.first();
    const double pt = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
    QString s = QStringLiteral("%1 %2").arg(family).arg(pt);
    if (f.fontWeight() >= QFont::DemiBold)
        s += " b";
    if (f.fontItalic())
        s += " i";
    // Indexed by QTextCharFormat::UnderlineStyle, so the order must follow that enum, where the
    // dashed line (2) comes before the dotted one (3).
    static const char* const kUnderlines[] = {
        "", " u", " u-dash", " u-dot", " u-dashdot", " u-dashdotdot", " u-wave"};
    const int underline = f.underlineStyle();
    if (underline > 0 && underline < int(std::size(kUnderlines)))
        s += kUnderlines[underline];
    else if (f.fontUnderline())
        s += " u";
    if (f.fontCapitalization() == QFont::SmallCaps)
        s += " smallcaps";
    if (f.fontCapitalization() == QFont::AllUppercase)
        s += " caps";
    if (f.fontStrikeOut())
        s += " s";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s += " sup";
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s += " sub";
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        s += " fg" + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        s += " bg" + f.background().color().name();
    if (f.isAnchor() && !f.anchorHref().isEmpty())
        s += " link=" + f.anchorHref();
    return s;
}

QString BlockDump(const QTextBlockFormat& f)
{
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    // Left is the fallback when none of the other flags is set.
    QString s = a & Qt::AlignHCenter ? "c" : a & Qt::AlignRight ? "r" : a & Qt::AlignJustify ? "j" : "l";
    s += QStringLiteral(" li%1 fi%2 ri%3 sb%4 sa%5")
             .arg(Tw(f.leftMargin()))
             .arg(Tw(f.textIndent()))
             .arg(Tw(f.rightMargin()))
             .arg(Tw(f.topMargin()))
             .arg(Tw(f.bottomMargin()));
    switch (f.lineHeightType())
    {
    case QTextBlockFormat::ProportionalHeight:
        // Single spacing prints nothing, like a format without a line height. Other values are in
        // 240ths of a line: 150 percent gives lh360%.
        if (std::lround(f.lineHeight()) != 100)
            s += QStringLiteral(" lh%1%").arg(std::lround(f.lineHeight() * 240 / 100));
        break;
    case QTextBlockFormat::FixedHeight:
        s += QStringLiteral(" lh=%1").arg(Tw(f.lineHeight()));
        break;
    case QTextBlockFormat::MinimumHeight:
        s += QStringLiteral(" lh>%1").arg(Tw(f.lineHeight()));
        break;
    default:
        break;
    }
    for (const auto& t : f.tabPositions())
        s += QStringLiteral(" tx%1").arg(Tw(t.position)) + (t.type == QTextOption::CenterTab      ? "c"
                                                            : t.type == QTextOption::RightTab     ? "r"
                                                            : t.type == QTextOption::DelimiterTab ? "d"
                                                                                                  : "");
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        s += " bg" + f.background().color().name();
    const int style = RtfBlockProps::Style(f);
    if (style != RtfBlockProps::ListNone)
    {
        s += QStringLiteral(" list%1 start%2 indent%3 tab%4")
                 .arg(style)
                 .arg(RtfBlockProps::Start(f))
                 .arg(RtfBlockProps::Indent(f))
                 .arg(RtfBlockProps::Tab(f));
        // A bullet has no number to put texts around, so its marker is shown instead.
        if (style != RtfBlockProps::ListBullet)
            s += " [" + RtfBlockProps::TextBefore(f) + "|" + RtfBlockProps::TextAfter(f) + "]";
        else
            s += " " + RtfBlockProps::MarkerText(f, 1);
    }
    return s;
}

QString ImageDump(const QTextDocument& doc, const QTextImageFormat& f)
{
    const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    // ARGB32 gives pictures of different pixel formats comparable bytes, and its four bytes a
    // pixel leave no row padding to disturb the hash.
    const QByteArray pixels(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes());
    return QStringLiteral("<image %1x%2 shown %3x%4 %5>")
        .arg(image.width())
        .arg(image.height())
        .arg(Tw(f.width()))
        .arg(Tw(f.height()))
        .arg(QString::fromLatin1(QCryptographicHash::hash(pixels, QCryptographicHash::Md5).toHex().left(8)));
}
} // namespace

QByteArray Fixture(const QString& name)
{
    return TestSupport::ReadAll(TestSupport::SourceDir() + "/tests/fixtures/rtf/" + name);
}

QString Dump(const QTextDocument& document)
{
    const QFont base = document.defaultFont();
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        QString line = "{" + BlockDump(block.blockFormat()) + "}";
        // The length counts the paragraph separator, so 1 means an empty block. It has no fragment
        // to carry a font, hence the block's own character format.
        if (block.length() == 1)
            line += " (" + CharDump(block.charFormat(), base) + ")";
        QString runText;
        QString runFormat;
        // Leaves runFormat alone, because the loop sets it again before it adds more text.
        auto flush = [&]
        {
            if (!runText.isEmpty())
                line += " \"" + runText + "\"(" + runFormat + ")";
            runText.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
            {
                flush();
                // Equal pictures side by side share one fragment with one object character each,
                // so its length is the number of pictures.
                for (int i = 0; i < fragment.length(); ++i)
                    line += " " + ImageDump(document, fragment.charFormat().toImageFormat());
                continue;
            }
            const QString format = CharDump(fragment.charFormat(), base);
            // Compares the dumped formats and not the fragments, so a run that Qt has split
            // without a visible difference still prints as one.
            if (format != runFormat)
                flush();
            runFormat = format;
            runText += fragment.text();
        }
        flush();
        lines << line;
    }
    return lines.join('\n');
}

std::string CaseName(const char* name)
{
    QString s = QString::fromLatin1(name);
    // "paragraphs, empty ones included" becomes paragraphs__empty_ones_included.
    s.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return s.toStdString();
}

void Read(const QByteArray& rtf, QTextDocument& document)
{
    const RtfReader::Result result = RtfReader::ReadDocument(rtf, document);
    // EXPECT lets the caller go on with whatever was read. A warning fails the test too, even when
    // the status is Ok.
    EXPECT_EQ(result.status, RtfReader::Status::Ok);
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join("; ").toStdString();
}
} // namespace RtfTest
