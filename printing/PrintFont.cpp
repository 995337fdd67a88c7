/*
 * Turns a Windows-style font description into a QFont and back. The description is what counts:
 * Font() derives a drawable font from it on each call, while m_font is a copy that RecreateFont
 * refreshes. Sizes go from cell or character height to character pixels in EmPixels, then to
 * points at 96 pixels per inch, then to twips. ChooseFont goes the other way and stores the
 * dialog's size as a negative height.
 */
#include "printing/PrintFont.h"

#include "platform/Profile.h"

#include <QFontDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPointsPerPixel = 72.0 / 96.0;

// The three Windows core faces are drawn with their metric-compatible twins.
QString FamilyOf(const QString& face)
{
    static const std::pair<const char*, const char*> twins[] = {{"Arial", "Liberation Sans"},
                                                                {"Times New Roman", "Liberation Serif"},
                                                                {"Courier New", "Liberation Mono"}};
    for (const auto& [windows, twin] : twins)
        if (face.compare(QLatin1String(windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(twin);
    return face;
}

// A cell height holds ascent and descent; the character height is what is left
// of it at the family's proportions.
double EmPixels(const QString& family, int height)
{
    if (height < 0)
        return -height;
    // Measuring at 1000 pixels keeps rounding in the metrics small against the ratio. With ascent
    // and descent together 1.15 times the character height, a cell of 23 gives 20 pixels, which
    // PointSize turns into 15 points and SizeInTwips into 300.
    QFont probe(family);
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    const double cellPerEm = (metrics.ascent() + metrics.descent()) / 1000.0;
    const int cell = height == 0 ? 12 : height;
    return std::max(1.0, std::round(cellPerEm > 0 ? cell / cellPerEm : cell));
}
} // namespace

void CPrintFont::Create(int height, int weight, const QString& face, COLORREF color)
{
    *this = CPrintFont();
    m_nHeight = height;
    m_nWeight = weight;
    m_strFaceName = face;
    m_crText = color;
    RecreateFont();
}

double CPrintFont::PointSize() const
{
    return EmPixels(FamilyOf(m_strFaceName), m_nHeight) * kPointsPerPixel;
}

int CPrintFont::SizeInTwips() const
{
    return int(std::lround(PointSize() * 20.0));
}

QFont CPrintFont::Font() const
{
    QFont font(FamilyOf(m_strFaceName));
    font.setPointSizeF(PointSize());
    // Zero or less means normal, 400; the upper bound is the largest weight QFont takes.
    font.setWeight(QFont::Weight(m_nWeight <= 0 ? 400 : std::min(m_nWeight, 1000)));
    font.setItalic(m_bItalic);
    font.setUnderline(m_bUnderline);
    font.setStrikeOut(m_bStrikeOut);
    return font;
}

void CPrintFont::RecreateFont()
{
    m_font = Font();
}

QSize CPrintFont::MeasureText(const QString& text)
{
    RecreateFont();
    const QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void CPrintFont::LoadProfile(const QString& section, const CPrintFont& defaults)
{
    const auto number = [&section](const char* entry, int fallback)
    { return Profile::GetProfileInt(section, QString::fromLatin1(entry), fallback); };
    m_nHeight = number("Height", defaults.m_nHeight);
    m_nWeight = number("Weight", defaults.m_nWeight);
    // Only the low byte counts, as in the one-byte members of a LOGFONT: a stored 256 reads as
    // off.
    m_bItalic = (number("Italic", defaults.m_bItalic) & 0xFF) != 0;
    m_bUnderline = (number("Underline", defaults.m_bUnderline) & 0xFF) != 0;
    m_nPitchAndFamily = number("PitchAndFamily", defaults.m_nPitchAndFamily) & 0xFF;
    m_nCharSet = number("CharSet", defaults.m_nCharSet) & 0xFF;
    m_strFaceName =
        Profile::GetProfileString(section, QStringLiteral("FaceName"), defaults.m_strFaceName).left(31);
    const QColor fallback = defaults.Color();
    m_crText = RGB(number("Red", fallback.red()), number("Green", fallback.green()),
                   number("Blue", fallback.blue()));
}

bool CPrintFont::ChooseFont(QWidget* parent)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, Font(), parent);
    if (!ok)
        return false;
    // The dialog opened with the twin, so an unchanged family keeps the original name: Arial stays
    // Arial and does not become Liberation Sans.
    if (chosen.family() != FamilyOf(m_strFaceName))
        m_strFaceName = chosen.family();
    const double points =
        chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pixelSize() * kPointsPerPixel;
    // 12 points become -16. The minimum of 1 keeps the height from becoming 0, which EmPixels
    // would read as a cell of 12.
    m_nHeight = -std::max(1, int(std::lround(points / kPointsPerPixel)));
    m_nWeight = chosen.weight();
    m_bItalic = chosen.italic();
    m_bUnderline = chosen.underline();
    m_bStrikeOut = chosen.strikeOut();
    RecreateFont();
    return true;
}
