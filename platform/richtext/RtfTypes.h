#pragma once

#include "platform/richtext/RtfControlWords.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Where the content of an RTF group goes.
enum class RtfDest : unsigned char
{
    Text,
    FontTable,
    ColorTable,
    Pn,
    PnTextAfter,
    PnTextBefore,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverrideTable,
    ListOverride,
    ListOverrideLevel,
    StyleSheet,
    Style,
    Pict,
    Object,      // only its result is read
    ObjectChild, // a group inside an object, skipped unless it is the result
    ShapeInst,   // a shape's properties, read for its picture
    ShapeProp,
    ShapeName,
    ShapeValue,
    FieldInst, // a field's instruction: a HYPERLINK names the address of its result
};

// Underlines as QTextCharFormat::UnderlineStyle draws them; double and thick
// lines have no such style and show single.
enum class RtfUnderline : unsigned char
{
    None = 0,
    Single = 1,
    Dash = 2,
    Dot = 3,
    DashDot = 4,
    DashDotDot = 5,
    Wave = 6,
};

// Character properties of an RTF group. Indices refer to the font and colour tables.
struct RtfCharState
{
    int font = -1;       // \f; -1: none given, the default font applies
    int halfPoints = 0;  // \fs; 0: none given
    int foreground = -1; // \cf; -1: none given, 0: automatic
    int background = 0;  // \highlight, \cb, \chcbpat; 0: none
    int vertical = 0;    // 0 baseline, 1 superscript, 2 subscript
    RtfUnderline underline = RtfUnderline::None;
    bool underlineWords = false; // \ulw: the spaces between words stay plain
    int caps = 0;                // 0 as written, 1 small capitals, 2 capitals
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    int link = 0; // the result of a HYPERLINK field: RtfTables::links[link - 1]; 0: none

    bool operator==(const RtfCharState&) const = default;
};

struct RtfTab
{
    enum Kind : unsigned char
    {
        Left,
        Centre,
        Right,
        Decimal
    };
    int position = 0; // twips
    Kind kind = Left;

    bool operator==(const RtfTab&) const = default;
};

// Paragraph properties of an RTF group, lengths in twips. When a paragraph ends the
// parser resolves its numbering into the list fields, whatever form it came in.
struct RtfParaState
{
    int align = 0; // 0 left, 1 centre, 2 right, 3 justified
    int leftIndent = 0;
    int firstIndent = 0;
    int rightIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // \sl: > 0 at least, < 0 exactly, 0 single
    bool lineMultiple = false;
    QList<RtfTab> tabs;
    RtfTab::Kind tabKind = RtfTab::Left; // for the next \tx
    int background = 0;                  // \cbpat; 0: none
    bool inTable = false;                // \intbl: the paragraph ends a part of a cell

    int listStyle = 0; // an RtfBlockProps::ListStyleValue
    int listStart = 1;
    int listTab = 0; // \pnindent; 0: not given
    QString listBefore;
    QString listAfter;
    QString listBullet;   // a bullet's glyph; empty: the black bullet
    int listOverride = 0; // \ls, resolved through the list tables
    int listLevel = 0;    // \ilvl
};

struct RtfFont
{
    QString name;
    int codepage = 1252; // 42 for symbol fonts
};

struct RtfListLevel
{
    int style = 2;
    int start = 1;
    // The number's text, the numbers of the levels as the characters 0 to 8
    // ("\x00." or "\x00.\x01."); empty: the level's own number alone.
    QString text;
    bool legal = false;     // \levellegal: the numbers of other levels in arabic digits
    bool noRestart = false; // \levelnorestart: not counted again after a higher level
    int font = -1;          // \f: the font of the level's text, which draws a bullet
};

struct RtfListOverride
{
    int listId = 0;
    QHash<int, int> startAt; // level -> \listoverridestartat start number
};

// A style: the formatting words of its definition, replayed where the style is used.
struct RtfStyleWord
{
    RtfWord word;
    bool hasParam;
    int param;
};

struct RtfStyle
{
    int basedOn = -1;
    QList<RtfStyleWord> words;
};

// The document's tables, filled while the header is read.
struct RtfTables
{
    QHash<int, RtfFont> fonts;
    int defaultFont = -1;
    int codepage = 1252;
    std::vector<std::optional<QColor>> colors;   // an empty entry is the automatic colour
    QHash<int, std::vector<RtfListLevel>> lists; // by \listid
    QHash<int, RtfListOverride> overrides;       // by \ls
    QHash<int, RtfStyle> paragraphStyles;        // by \s
    QHash<int, RtfStyle> characterStyles;        // by \cs
    RtfStyle defaultChar;                        // \defchp, what \plain returns to
    RtfStyle defaultPara;                        // \defpap, what \pard returns to
    QStringList links;                           // the addresses of HYPERLINK fields

    const RtfFont* Font(int index) const
    {
        auto it = fonts.constFind(index < 0 ? defaultFont : index);
        return it == fonts.constEnd() ? nullptr : &*it;
    }
    std::optional<QColor> Color(int index) const
    {
        if (index <= 0 || index >= int(colors.size()))
            return std::nullopt;
        return colors[index];
    }
};
