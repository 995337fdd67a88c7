#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

// A Windows font description as the profile stores it.
struct LOGFONT
{
    int lfHeight = 0; // > 0: cell height (ascent + descent); < 0: character (em) height; in pixels
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0; // 0 means normal (400)
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    QString lfFaceName; // at most LF_FACESIZE - 1 characters

    bool operator==(const LOGFONT&) const = default;
};

constexpr int LF_FACESIZE = 32;
constexpr std::uint8_t ANSI_CHARSET = 0;

// The one conversion of Windows font descriptions to Qt fonts.
namespace LogFont
{
// The family drawn for a face name: the three core Windows faces are replaced
// by the metric-compatible Liberation fonts; any other name is kept.
QString FamilyForFace(const QString& face);
// The pixel (em) size of a font height: a negative height is the em size
// itself; a positive one is a cell height, so the em size is scaled by the
// family's units per em over its ascent + descent. A height of 0 is taken as
// a cell of 12 pixels.
int PixelSizeForHeight(const QString& face, int height);
QFont ToQFont(const LOGFONT& lf);
// The same font sized in points (0.75 of the pixel size), for documents that
// are printed: the printer scales points to its resolution.
QFont ToPointQFont(const LOGFONT& lf);
// Cuts a face name to what a LOGFONT holds.
QString TruncatedFace(const QString& face);
} // namespace LogFont
