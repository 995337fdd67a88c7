/*
 * Keeps a Windows font description and a text colour, moves them to and from a profile section,
 * and makes a Qt font from the description. The description leads: the font object is a derived
 * copy, renewed only by RecreateFont, which Create, LoadSetting and MeasureText call themselves.
 * After CopyFrom, LoadProfile or ChooseFont, a font object made earlier still shows the old
 * description until RecreateFont runs.
 */
#include "widgets/FontInfo.h"

#include "platform/Prompts.h"
#include "widgets/FontChooserDlg.h"

#include <QFontMetrics>

void CFontInfo::Create(int height, int weight, const QString& face, COLORREF color)
{
    m_lf = LOGFONT();
    m_lf.lfHeight = height;
    m_lf.lfWeight = weight;
    m_lf.lfCharSet = ANSI_CHARSET;
    m_lf.lfFaceName = LogFont::TruncatedFace(face);
    m_crText = color;
    RecreateFont();
}

void CFontInfo::RecreateFont()
{
    m_font = LogFont::ToQFont(m_lf);
}

void CFontInfo::CopyFrom(const CFontInfo& other)
{
    m_lf = other.m_lf;
    m_crText = other.m_crText;
}

QSize CFontInfo::MeasureText(const QString& text)
{
    // Rebuilt first, since m_lf is public and may have changed, and since m_font may be empty,
    // which the dereference below does not allow.
    RecreateFont();
    const QFontMetrics metrics(*m_font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

bool CFontInfo::SaveProfile(const QString& section)
{
    // Changes the description itself, not just the stored value. The drawn size stays the same,
    // because LogFont also takes a height of 0 as a 12-pixel cell.
    if (m_lf.lfHeight == 0)
        m_lf.lfHeight = 12;
    // One write: the section is never left half old, half new.
    CSettings::Batch batch;
    CSettings::Write(section, CSettings::FontHeight, m_lf.lfHeight);
    CSettings::Write(section, CSettings::FontWeight, m_lf.lfWeight);
    CSettings::Write(section, CSettings::FontItalic, m_lf.lfItalic);
    CSettings::Write(section, CSettings::FontUnderline, m_lf.lfUnderline);
    CSettings::Write(section, CSettings::FontPitchAndFamily, m_lf.lfPitchAndFamily);
    CSettings::Write(section, CSettings::FontCharSet, m_lf.lfCharSet);
    CSettings::WriteFontFace(section, m_lf.lfFaceName);
    // A COLORREF holds red in its lowest byte, then green, then blue: 0xFF8040 is stored as red
    // 64, green 128 and blue 255.
    CSettings::Write(section, CSettings::FontRed, int(m_crText & 0xFF));
    CSettings::Write(section, CSettings::FontBlue, int((m_crText >> 16) & 0xFF));
    CSettings::Write(section, CSettings::FontGreen, int((m_crText >> 8) & 0xFF));
    return batch.Commit();
}

// Each default is read before the member it fills is overwritten, so defaultFont may be m_lf
// itself, as it is when LoadSetting calls.
void CFontInfo::LoadProfile(const QString& section, const LOGFONT& defaultFont, COLORREF defaultColor)
{
    const auto read = [&section](const FontValue& value, int defaultValue)
    { return CSettings::Read(section, value, defaultValue); };
    m_lf.lfHeight = read(CSettings::FontHeight, defaultFont.lfHeight);
    m_lf.lfWeight = read(CSettings::FontWeight, defaultFont.lfWeight);
    m_lf.lfItalic = std::uint8_t(read(CSettings::FontItalic, defaultFont.lfItalic));
    m_lf.lfUnderline = std::uint8_t(read(CSettings::FontUnderline, defaultFont.lfUnderline));
    m_lf.lfPitchAndFamily = std::uint8_t(read(CSettings::FontPitchAndFamily, defaultFont.lfPitchAndFamily));
    m_lf.lfCharSet = std::uint8_t(read(CSettings::FontCharSet, defaultFont.lfCharSet));
    m_lf.lfFaceName = LogFont::TruncatedFace(CSettings::ReadFontFace(section, defaultFont.lfFaceName));
    const int red = read(CSettings::FontRed, int(defaultColor & 0xFF));
    const int blue = read(CSettings::FontBlue, int((defaultColor >> 16) & 0xFF));
    const int green = read(CSettings::FontGreen, int((defaultColor >> 8) & 0xFF));
    m_crText = RGB(red, green, blue);
}

void CFontInfo::LoadSetting(const FontSetting& setting)
{
    Create(setting.height, setting.weight, QString::fromLatin1(setting.face), setting.color);
    // Create has just cleared the underline, and LoadProfile takes it from here as its default, so
    // it is set between the two.
    m_lf.lfUnderline = setting.underline ? 1 : 0;
    LoadProfile(QString::fromLatin1(setting.section), m_lf, m_crText);
    RecreateFont();
}

int CFontInfo::ChooseFont(bool withEffects, QWidget* parent)
{
    CFontChooserDlg dialog(m_lf, m_crText, withEffects, parent);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_lf = dialog.ChosenFont();
    // Without effects the dialog offers no colour, so the present one is kept.
    if (withEffects)
        m_crText = dialog.ChosenColor();
    return IDOK;
}
