#pragma once

#include "platform/Colorref.h"

#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

// A font description with its text colour, as the shared profile keeps the
// main program's fonts: the image-caption font comes from there, the base
// font of the document is made in code. Heights follow the Windows rule: a
// positive height is a cell height in pixels, a negative one the character
// height.
class CPrintFont
{
public:
    // Every attribute not given is cleared.
    void Create(int height, int weight, const QString& face, COLORREF color);
    // The font object again from the description.
    void RecreateFont();
    // The description and the colour.
    void CopyFrom(const CPrintFont& other) { *this = other; }
    // Width and height of the text on one line in the rebuilt font, in pixels.
    QSize MeasureText(const QString& text);

    // The section's values (Height, Weight, Italic, Underline, PitchAndFamily,
    // CharSet, FaceName, Red, Green, Blue); a missing value keeps the default's.
    void LoadProfile(const QString& section, const CPrintFont& defaults);

    // The font dialog on this description; false when cancelled.
    bool ChooseFont(QWidget* parent);

    // The font as text is drawn in, sized in points so that printing scales it.
    QFont Font() const;
    // The character height in points, and in twips as rich-text sizes count.
    double PointSize() const;
    int SizeInTwips() const;
    QColor Color() const { return ColorFromColorref(m_crText); }

    int m_nHeight = 0;
    int m_nWeight = 0; // 0 means normal
    bool m_bItalic = false;
    bool m_bUnderline = false;
    bool m_bStrikeOut = false;
    int m_nPitchAndFamily = 0;
    int m_nCharSet = 0;
    QString m_strFaceName;
    COLORREF m_crText = 0;

private:
    QFont m_font;
};
