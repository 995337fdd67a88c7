#pragma once

#include "platform/Colorref.h"

#include <QPointer>
#include <QString>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <optional>

class SpellService;

// A misspelt word marked in a document: its document position, length and text.
struct SpellMarkRange
{
    int position = 0;
    int length = 0;
    QString word;
};

// Background spell check of one document: misspelt words get the mark style as
// an overlay on the paragraph layouts, never as character formats of the
// document, so the text written out carries no marks. Each edit rechecks only
// the paragraphs it touched.
class SpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Carried by every mark format; its value is the marked word.
    static constexpr int MarkProperty = QTextFormat::UserProperty + 0x5E11;

    // Starts with the default mark style: colour, italic and underline in red.
    SpellHighlighter(QTextDocument* document, SpellService* service);

    // The overlay of the mark style bits (SpellMark::Color, Bold, Italic,
    // Underline, Strike) in a COLORREF colour.
    static QTextCharFormat MarkFormat(int flags, COLORREF color);

    // The application's spell-mark flags and colour; marks are redrawn when they change.
    void SetMarkStyle(int flags, COLORREF color);
    int MarkFlags() const { return m_flags; }
    COLORREF MarkColor() const { return m_color; }

    // Checking of this note on or off; off removes every mark.
    void SetCheckingEnabled(bool on);
    bool IsCheckingEnabled() const { return m_enabled; }

    // Checks every word of the document again.
    void RecheckAll();
    // Removes every mark; later edits mark the paragraphs they touch again.
    void ClearMarks();

    // The mark at a document position (a caret just past a word counts as in it).
    std::optional<SpellMarkRange> MarkAt(int position) const;
    // Replaces a marked word in one undo step, keeping its character format;
    // false when the document no longer holds that word there.
    bool ReplaceMark(const SpellMarkRange& mark, const QString& replacement);

protected:
    void highlightBlock(const QString& text) override;

private:
    QPointer<SpellService> m_service;
    int m_flags = 0;
    COLORREF m_color = 0;
    QTextCharFormat m_markFormat;
    bool m_enabled = true;
    bool m_clearing = false;
};
