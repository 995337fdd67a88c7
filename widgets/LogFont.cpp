/*
 * Turns Windows font descriptions into Qt fonts. ToQFont maps the face to a family, derives the
 * pixel size from the height and copies weight and style; ToPointQFont builds on it. Positive
 * heights need the family's metrics, which CellPerEm measures once and then keeps for the rest of
 * the run.
 */
#include "widgets/LogFont.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>

namespace
{
// Measured at a size where one pixel is one font unit of the usual 2048-unit
// fonts, so hinting cannot round the metrics.
constexpr int kReferenceSize = 2048;

double CellPerEm(const QString& family)
{
    static QHash<QString, double> cache;
    const auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return it.value();
    QFont font(family);
    font.setPixelSize(kReferenceSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    double ratio = (metrics.ascent() + metrics.descent()) / kReferenceSize;
    // A family without usable metrics counts as one em per cell, which keeps the division in
    // PixelSizeForHeight valid.
    if (ratio <= 0.0)
        ratio = 1.0;
    cache.insert(family, ratio);
    return ratio;
}
} // namespace

namespace LogFont
{
QString FamilyForFace(const QString& face)
{
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (face.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (face.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return face;
}

int PixelSizeForHeight(const QString& face, int height)
{
    if (height < 0)
        return -height;
    const int cell = height == 0 ? 12 : height;
    // With a ratio of 1.25 a cell of 20 gives an em of 16, while a height of -20 gives 20
    // directly. At least 1, as Qt refuses a pixel size of 0.
    return std::max(1, qRound(cell / CellPerEm(FamilyForFace(face))));
}

QFont ToQFont(const LOGFONT& lf)
{
    QFont font(FamilyForFace(lf.lfFaceName));
    font.setPixelSize(PixelSizeForHeight(lf.lfFaceName, lf.lfHeight));
    // Qt accepts weights from 1 to 1000, so 0 and below become normal and larger values are
    // capped.
    font.setWeight(QFont::Weight(lf.lfWeight <= 0 ? 400 : std::min(lf.lfWeight, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

QFont ToPointQFont(const LOGFONT& lf)
{
    QFont font = ToQFont(lf);
    // 16 pixels become 12 points. Setting a point size discards the pixel size, which is read
    // first.
    font.setPointSizeF(font.pixelSize() * 0.75);
    return font;
}

QString TruncatedFace(const QString& face)
{
    return face.left(LF_FACESIZE - 1);
}
} // namespace LogFont
