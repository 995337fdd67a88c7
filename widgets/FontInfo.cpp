#include "widgets/FontInfo.h"

#include "platform/Profile.h"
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
    RecreateFont();
    const QFontMetrics metrics(*m_font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

bool CFontInfo::SaveProfile(const QString& section)
{
    if (m_lf.lfHeight == 0)
        m_lf.lfHeight = 12;
    bool ok = Profile::WriteProfileInt(section, QStringLiteral("Height"), m_lf.lfHeight);
    ok &= Profile::WriteProfileInt(section, QStringLiteral("Weight"), m_lf.lfWeight);
    ok &= Profile::WriteProfileInt(section, QStringLiteral("Italic"), m_lf.lfItalic);
    ok &= Profile::WriteProfileInt(section, QStringLiteral("Underline"), m_lf.lfUnderline);
    ok &= Profile::WriteProfileInt(section, QStringLiteral("PitchAndFamily"), m_lf.lfPitchAndFamily);
    ok &= Profile::WriteProfileInt(section, QStringLiteral("CharSet"), m_lf.lfCharSet);
    ok &= Profile::WriteProfileString(section, QStringLiteral("FaceName"), m_lf.lfFaceName);
    ok &= Profile::WriteProfileInt(section, QStringLiteral("Red"), int(m_crText & 0xFF));
    ok &= Profile::WriteProfileInt(section, QStringLiteral("Blue"), int((m_crText >> 16) & 0xFF));
    ok &= Profile::WriteProfileInt(section, QStringLiteral("Green"), int((m_crText >> 8) & 0xFF));
    return ok;
}

void CFontInfo::LoadProfile(const QString& section, const LOGFONT& defaultFont, COLORREF defaultColor)
{
    const auto readInt = [&section](const char* entry, int defaultValue)
    { return Profile::GetProfileInt(section, QString::fromLatin1(entry), defaultValue); };
    const auto readByte = [&readInt](const char* entry, std::uint8_t defaultValue)
    { return std::uint8_t(readInt(entry, defaultValue)); };
    m_lf.lfHeight = readInt("Height", defaultFont.lfHeight);
    m_lf.lfWeight = readInt("Weight", defaultFont.lfWeight);
    m_lf.lfItalic = readByte("Italic", defaultFont.lfItalic);
    m_lf.lfUnderline = readByte("Underline", defaultFont.lfUnderline);
    m_lf.lfPitchAndFamily = readByte("PitchAndFamily", defaultFont.lfPitchAndFamily);
    m_lf.lfCharSet = readByte("CharSet", defaultFont.lfCharSet);
    m_lf.lfFaceName = LogFont::TruncatedFace(
        Profile::GetProfileString(section, QStringLiteral("FaceName"), defaultFont.lfFaceName));
    const int red = readInt("Red", int(defaultColor & 0xFF));
    const int blue = readInt("Blue", int((defaultColor >> 16) & 0xFF));
    const int green = readInt("Green", int((defaultColor >> 8) & 0xFF));
    m_crText = RGB(red, green, blue);
}

void CFontInfo::LoadSetting(const FontSetting& setting)
{
    Create(setting.height, setting.weight, QString::fromLatin1(setting.face), setting.color);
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
    if (withEffects)
        m_crText = dialog.ChosenColor();
    return IDOK;
}
