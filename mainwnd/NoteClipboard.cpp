#include "mainwnd/NoteClipboard.h"

#include "mainwnd/NoteLists.h"
#include "notesdb/NoteText.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QList>
#include <QMimeData>
#include <QPair>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

namespace NoteClipboard
{
namespace
{
constexpr int kLevelIndent = 300; // twips a nested list level stands further in

// Pasted HTML names pictures by URL; only pictures carried inside the HTML
// itself are read, never a file or a network address it points to.
class PastedHtmlDocument : public QTextDocument
{
protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
            return QTextDocument::loadResource(type, name);
        return QVariant();
    }
};

int StyleOf(QTextListFormat::Style style)
{
    switch (style)
    {
    case QTextListFormat::ListDecimal:
        return RtfBlockProps::ListArabic;
    case QTextListFormat::ListLowerAlpha:
        return RtfBlockProps::ListLowerLetter;
    case QTextListFormat::ListUpperAlpha:
        return RtfBlockProps::ListUpperLetter;
    case QTextListFormat::ListLowerRoman:
        return RtfBlockProps::ListLowerRoman;
    case QTextListFormat::ListUpperRoman:
        return RtfBlockProps::ListUpperRoman;
    default:
        return RtfBlockProps::ListBullet;
    }
}

// The glyph of a bullet list; empty for the black bullet. Lists inside lists
// show white bullets, then small squares, as browsers show them.
QString BulletOf(const QTextListFormat& list)
{
    QTextListFormat::Style style = list.style();
    if (style == QTextListFormat::ListDisc && list.indent() > 1)
        style = list.indent() == 2 ? QTextListFormat::ListCircle : QTextListFormat::ListSquare;
    switch (style)
    {
    case QTextListFormat::ListCircle:
        return QString(QChar(0x25E6));
    case QTextListFormat::ListSquare:
        return QString(QChar(0x25AA));
    default:
        return QString();
    }
}

// Qt lists and block indents become the paragraph properties the writer knows.
void ReduceBlocks(QTextDocument& document)
{
    struct Change
    {
        QTextBlock block;
        int style = RtfBlockProps::ListNone;
        int number = 1;
        int indent = 0;
        QString bullet;
    };
    QList<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        Change change{block, RtfBlockProps::ListNone, 1, 0, QString()};
        if (QTextList* list = block.textList())
        {
            change.style = StyleOf(list->format().style());
            change.number = list->itemNumber(block) + 1;
            change.indent = qMax(0, list->format().indent() - 1) * kLevelIndent;
            change.bullet = BulletOf(list->format());
        }
        changes.append(change);
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Change& c : changes)
    {
        if (QTextList* list = c.block.textList())
            list->remove(c.block);
        QTextBlockFormat format = c.block.blockFormat();
        format.clearProperty(QTextFormat::ObjectIndex);
        const double indent = format.indent() * document.indentWidth();
        format.setIndent(0);
        if (c.style != RtfBlockProps::ListNone)
        {
            RtfBlockProps::ApplyList(format, c.style, c.number, c.indent, NoteLists::kNumberingTab);
            if (c.style == RtfBlockProps::ListBullet && !c.bullet.isEmpty())
                format.setProperty(RtfBlockProps::ListBulletText, c.bullet);
        }
        else
            format.setLeftMargin(format.leftMargin() + indent);
        QTextCursor(c.block).setBlockFormat(format);
    }
    cursor.endEditBlock();
}

// Leaves out the stray control characters between start and the cursor,
// where a fragment has just gone in.
void LeaveOutStrayControls(QTextCursor& cursor, int start)
{
    QTextCursor range(cursor.document());
    range.setPosition(start);
    range.setPosition(cursor.position(), QTextCursor::KeepAnchor);
    const QString inserted = range.selectedText();
    // From the end, so that the positions still to come stay where they are.
    for (int i = int(inserted.size()) - 1; i >= 0; --i)
        if (IsStrayControl(inserted.at(i)))
        {
            range.setPosition(start + i);
            range.setPosition(start + i + 1, QTextCursor::KeepAnchor);
            range.removeSelectedText();
        }
}
} // namespace

QStringList RtfMimeTypes()
{
    return {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"), QStringLiteral("text/richtext")};
}

QMimeData* MimeDataFromSelection(const QTextCursor& cursor)
{
    auto* data = new QMimeData;
    data->setData(RtfMimeTypes().first(), RtfWriter::Write(cursor, RtfWriter::Form::Delimited));
    data->setText(RtfPlainText::FromSelection(cursor, QStringLiteral("\n"), u'\n'));
    return data;
}

bool CanInsert(const QMimeData* data)
{
    if (!data)
        return false;
    for (const QString& type : RtfMimeTypes())
        if (data->hasFormat(type))
            return true;
    return data->hasHtml() || data->hasText();
}

QByteArray RtfOf(const QMimeData* data)
{
    if (!data)
        return QByteArray();
    for (const QString& type : RtfMimeTypes())
        if (data->hasFormat(type))
            return data->data(type);
    if (data->hasHtml())
        return RtfFromHtml(data->html());
    return QByteArray();
}

QByteArray RtfFromHtml(const QString& html)
{
    PastedHtmlDocument document;
    document.setHtml(html);
    ReduceBlocks(document);
    // The last paragraph has no end of its own: pasted, it joins the paragraph it lands in.
    return RtfWriter::Write(document, 0, document.characterCount() - 1);
}

QString PlainTextOf(const QMimeData* data)
{
    if (!data || !data->hasText())
        return QString();
    QString text = data->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}
int Insert(const QMimeData* data, QTextCursor& cursor, int limit)
{
    const QByteArray rtf = RtfOf(data);
    QString text = rtf.isEmpty() ? WithoutStrayControls(PlainTextOf(data)) : QString();
    if (rtf.isEmpty() && text.isEmpty())
        return 0;
    const int start = cursor.selectionStart();
    QTextDocument* document = cursor.document();
    int cut = 0;
    // Plain text is cut before it goes in: a capture may be many megabytes.
    const int room = limit - (document->characterCount() - 1) + (cursor.selectionEnd() - start);
    if (text.size() > qMax(room, 0))
    {
        int keep = qMax(room, 0);
        if (keep > 0 && text.at(keep - 1).isHighSurrogate())
            --keep;
        cut = int(text.size()) - keep;
        text.truncate(keep);
        if (text.isEmpty())
            return cut;
    }
    cursor.beginEditBlock();
    if (!rtf.isEmpty())
    {
        RtfReader::InsertFragment(rtf, cursor);
        LeaveOutStrayControls(cursor, start);
    }
    else
        cursor.insertText(text);
    const int length = document->characterCount() - 1;
    const int over = qMin(length - limit, cursor.position() - start);
    if (over > 0)
    {
        const int end = cursor.position();
        cursor.setPosition(end - over);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cut += over;
    }
    cursor.endEditBlock();
    return cut;
}
} // namespace NoteClipboard
