#pragma once

#include "mainwnd/NoteEditCtrl.h"
#include "platform/richtext/RtfBlockProps.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace NoteEditTest
{
// An editor whose menus are answered by the test: every menu shown is recorded
// (entries as their texts, separators as "-") and the answer picks an entry by
// its text ("" chooses nothing).
class ScriptedEditCtrl : public CNoteEditCtrl
{
public:
    ScriptedEditCtrl() { resize(500, 300); }

    using CNoteEditCtrl::createMimeDataFromSelection;
    using CNoteEditCtrl::insertFromMimeData;

    // Where the character at a document position is shown, in viewport coordinates.
    QPoint PointOf(int position)
    {
        document()->documentLayout()->documentSize(); // lays the text out
        const QTextBlock block = document()->findBlock(position);
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        const qreal left = line.cursorToX(position - block.position());
        const qreal right = line.cursorToX(position - block.position() + 1);
        return QPointF(layout->position().x() + (left + right) / 2 - horizontalScrollBar()->value(),
                       layout->position().y() + line.y() + line.height() / 2 - verticalScrollBar()->value())
            .toPoint();
    }

    QList<QStringList> menus;
    QString answer;

protected:
    int TrackPopupMenu(QMenu& menu, const QPoint&) override
    {
        QStringList entries;
        int chosen = 0;
        for (QAction* action : menu.actions())
        {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isSeparator() && action->text() == answer)
                chosen = action->data().toInt();
        }
        menus << entries;
        return chosen;
    }
};

// The paragraphs as the reader sees them: "[indent] marker text" for list
// paragraphs (the marker counted as it is drawn), the bare text otherwise.
inline QStringList Shown(const QTextDocument& document)
{
    QStringList out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    {
        const QTextBlockFormat f = b.blockFormat();
        if (RtfBlockProps::Style(f) == RtfBlockProps::ListNone)
            out << b.text();
        else
            out << QStringLiteral("[%1] %2 %3")
                       .arg(RtfBlockProps::Indent(f))
                       .arg(RtfBlockProps::MarkerText(b), b.text());
    }
    return out;
}

// Fills the editor with one paragraph per line; each line's list format is
// given by setter (called with a cursor in that paragraph and its index).
inline void Fill(CNoteEditCtrl& editor, const QStringList& lines,
                 const std::function<void(QTextBlockFormat&, int)>& setter = {})
{
    editor.setPlainText(lines.join(u'\n'));
    int i = 0;
    for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next(), ++i)
    {
        if (!setter)
            continue;
        QTextBlockFormat f = b.blockFormat();
        setter(f, i);
        QTextCursor(b).setBlockFormat(f);
    }
}

// A numbered list, item i (from 0) with start number start + i, as typed with Enter.
inline void FillNumbered(CNoteEditCtrl& editor, const QStringList& lines,
                         int style = RtfBlockProps::ListArabic, int indent = 0)
{
    Fill(editor, lines,
         [&](QTextBlockFormat& f, int i) { RtfBlockProps::ApplyList(f, style, 1 + i, indent); });
}

// The format of the character at a document position.
inline QTextCharFormat FormatAt(const QTextDocument& document, int position)
{
    QTextCursor c(const_cast<QTextDocument*>(&document));
    c.setPosition(position + 1);
    return c.charFormat();
}

inline void Select(CNoteEditCtrl& editor, int from, int to)
{
    QTextCursor c(editor.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(c);
}

// Puts the caret at offset in paragraph (both from 0).
inline void PlaceCaret(CNoteEditCtrl& editor, int paragraph, int offset)
{
    QTextCursor c(editor.document()->findBlockByNumber(paragraph));
    c.setPosition(c.position() + offset);
    editor.setTextCursor(c);
}
} // namespace NoteEditTest
