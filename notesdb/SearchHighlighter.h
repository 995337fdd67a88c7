#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

// Finds search terms in a note's text and colours the hits in its rich text.
class CSearchHighlighter
{
public:
    // The background of a hit (COLORREF 0x288EFF, an orange).
    static constexpr unsigned HitColor = 0x288EFF;

    // mode: -1 one term, 1 AND, 2 OR. True when the terms are found in the
    // plain text as the rich-text control finds them in the note's text:
    // case-insensitive, within a paragraph, a no-break space as a space, and
    // a term in double quotes only between characters that are no letter or digit.
    static bool Matches(const QString& plainText, const QStringList& terms, int mode);
    // Colours every hit of every term in the document; returns how many of
    // the terms were found.
    static int ColourHits(QTextDocument& document, const QStringList& terms);
    // The RTF with every hit of the terms coloured.
    static QString HighlightedRtf(const QString& rtf, const QStringList& terms);

    // A term of two or more characters in double quotes is a whole word.
    static bool IsWholeWordTerm(const QString& term);
    static QString SearchedText(const QString& term);
};
