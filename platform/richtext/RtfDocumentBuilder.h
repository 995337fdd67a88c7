#pragma once

#include "platform/richtext/RtfSink.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <array>
#include <optional>

// Builds what the parser reads into a document at a cursor. For a whole document
// the last \par closes the last paragraph, as in a rich-edit control; for a
// fragment every \par breaks the paragraph at the cursor, and the unterminated
// tail joins the paragraph that held the cursor, keeping its format.
class RtfDocumentBuilder : public RtfSink
{
public:
    RtfDocumentBuilder(QTextCursor& cursor, const RtfTables& tables, bool wholeDocument);

    void AddText(const QString& text, const RtfCharState& state) override;
    void AddImage(const QImage& image, const QSizeF& sizePixels, const QString& key,
                  const RtfCharState& state) override;
    void EndParagraph(const RtfParaState& para, const RtfCharState& mark) override;
    void Finish(const RtfParaState& para, const RtfCharState& mark) override;

    bool BuiltList() const { return m_builtList; }

private:
    QTextCharFormat CharFormat(const RtfCharState& state);
    QTextBlockFormat BlockFormat(const RtfParaState& para) const;
    void BreakIfPending();
    // The paragraph at the cursor takes the formats of the paragraph read.
    void FormatParagraph(const RtfParaState& para, const RtfCharState& mark);
    void InsertWordUnderlined(const QString& text, const QTextCharFormat& format);

    QTextCursor& m_cursor;
    const RtfTables& m_tables;
    const bool m_whole;
    bool m_pendingBreak = false;
    bool m_builtList = false;
    QTextCharFormat m_base;
    QTextBlockFormat m_tailBlock;
    QTextCharFormat m_tailBlockChar;
    // The formats of the last few character states: text flips between a few.
    struct CachedFormat
    {
        RtfCharState state;
        QTextCharFormat format;
    };
    std::array<std::optional<CachedFormat>, 8> m_cache;
    size_t m_cacheNext = 0;
};
