#pragma once

#include "platform/Colorref.h"
#include "platform/Settings.h"
#include "widgets/LogFont.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// A font description with a text colour and the font made from it, kept in a
// section of the shared profile ("EditTextFont", "ImgTitleFont").
class CFontInfo
{
public:
    // Every other LOGFONT member 0 (character set ANSI); the height is passed as is.
    void Create(int height, int weight, const QString& face, COLORREF color);
    void RecreateFont();
    // The description and the colour, not the font object.
    void CopyFrom(const CFontInfo& other);
    // Width and height of the text laid out on one line in the rebuilt font.
    QSize MeasureText(const QString& text);

    // A height of 0 becomes 12 first. False when the profile could not be written.
    bool SaveProfile(const QString& section);
    // Missing values take the defaults' members; the font is not rebuilt.
    void LoadProfile(const QString& section, const LOGFONT& defaultFont, COLORREF defaultColor);
    // The setting's font overlaid with what its section holds, font rebuilt.
    void LoadSetting(const FontSetting& setting);

    // The font dialog on this description (with effects: underline, strike-out
    // and colour). IDOK copies the choice back; IDCANCEL changes nothing.
    int ChooseFont(bool withEffects, QWidget* parent = nullptr);

    bool HasFont() const { return m_font.has_value(); }
    // The font object; the description's font when none was made yet.
    QFont Font() const { return m_font ? *m_font : LogFont::ToQFont(m_lf); }

    LOGFONT m_lf;
    COLORREF m_crText = 0;

private:
    std::optional<QFont> m_font;
};
