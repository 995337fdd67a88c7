#pragma once

#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextBlockFormat;

// Paragraph numbering as the note control keeps it. Qt 6.4 lists cannot carry a
// start number, so numbering lives in user properties of QTextBlockFormat and the
// editor, the card painter and printing draw the marker themselves.
namespace RtfBlockProps
{
enum Property : int
{
    ListStyle = QTextFormat::UserProperty + 0x5200, // int, a ListStyleValue; absent or 0: no list
    ListStart,                                      // int, the number of the first item of the run
    ListIndent,                                     // int, twips from the margin to the marker
    ListTab,                                        // int, twips from the marker to the text
    ListTextBefore,                                 // QString before the number, e.g. "("
    ListTextAfter,                                  // QString after the number; absent means ")"
    ListBulletText, // QString, a bullet's glyph; absent means the black bullet
};

// The numbering values of the rich-edit paragraph format.
enum ListStyleValue : int
{
    ListNone = 0,
    ListBullet = 1,
    ListArabic = 2,
    ListLowerLetter = 3,
    ListUpperLetter = 4,
    ListLowerRoman = 5,
    ListUpperRoman = 6,
};

constexpr int kDefaultListTab = 300;    // twips, the tab the note control gives every list
constexpr double kTwipsPerPixel = 15.0; // 1440 twips an inch at 96 pixels an inch

// Makes the block a list paragraph (style ListNone removes the numbering). The
// margins follow: the text starts at indent + tab, the marker hangs at indent.
void ApplyList(QTextBlockFormat& format, int style, int start, int indentTwips,
               int tabTwips = kDefaultListTab);
void ClearList(QTextBlockFormat& format);

int Style(const QTextBlockFormat& format);
int Start(const QTextBlockFormat& format);
int Indent(const QTextBlockFormat& format);
int Tab(const QTextBlockFormat& format);
QString TextBefore(const QTextBlockFormat& format);
QString TextAfter(const QTextBlockFormat& format);
QString BulletText(const QTextBlockFormat& format);

// Whether b continues the numbering of a: the same style, start, indent and texts.
bool ContinuesList(const QTextBlockFormat& a, const QTextBlockFormat& b);

// "12", "l", "XII"; letters run a..z, aa..zz; roman numbers above 3999 and
// letters or roman numbers below 1 fall back to arabic digits.
QString NumberText(int style, int number);

// The marker of a paragraph: the bullet, or the texts around its number; empty
// for a paragraph without numbering.
QString MarkerText(const QTextBlockFormat& format, int number);

// The number a paragraph shows: its start plus the count of the paragraphs
// just before it that continue the same list.
int ItemNumber(const QTextBlock& block);
QString MarkerText(const QTextBlock& block);
} // namespace RtfBlockProps
