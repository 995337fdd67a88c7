#pragma once

#include <QString>
#include <QStringList>

class CNote;

// Finds search terms in a note's rich text and colours every hit.
class CSearchHighlighter
{
public:
    // The background of a hit (COLORREF 0x288EFF, an orange).
    static constexpr unsigned HitColor = 0x288EFF;

    // mode: -1 one term, 1 AND, 2 OR. True when the note matches; then
    // highlightedRtf holds its rich text with every hit coloured.
    static bool Match(const CNote& note, const QStringList& terms, int mode, QString* highlightedRtf);

    // A term of two or more characters in double quotes is a whole word.
    static bool IsWholeWordTerm(const QString& term);
    static QString SearchedText(const QString& term);
};
