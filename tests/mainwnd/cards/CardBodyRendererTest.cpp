// The rich-text card bodies: batch measuring on worker threads gives what
// measuring one by one gives, and a card control is parsed only when its text
// or zoom changes.
#include "mainwnd/CardBodyRenderer.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteList.h"
#include "notesdb/SearchHighlighter.h"

#include <QImage>
#include <QPainter>

#include <QTextDocument>
#include <gtest/gtest.h>

namespace
{
// Gives 10 to 69 words at 8 to 13 points, since \fs counts half points. Body(5) has 10 + 35 = 45
// words at \fs26, Body(1) 17 words at \fs18.
QString Body(int i)
{
    QString words;
    for (int w = 0; w < 10 + (i * 7) % 60; ++w)
        words += QStringLiteral("word%1 ").arg(w);
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs%1 %2\\par}")
        .arg(16 + 2 * (i % 6))
        .arg(words);
}

TEST(CardBodyRendererTest, BatchMeasuresLikeOneByOne)
{
    CCardBodyRenderer renderer;
    QList<QString> texts;
    // Goes past kParallelBatch by six. Neighbouring texts differ in length and size, so heights
    // returned in the wrong order are likely to show.
    for (int i = 0; i < CCardBodyRenderer::kParallelBatch + 6; ++i)
        texts.append(Body(i));
    QList<int> batch;
    renderer.MeasureTextHeights(300, 1.0, texts, batch);
    // Must stop the test on a mismatch, as the loop below indexes batch by the positions of texts.
    ASSERT_EQ(batch.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(batch[i], renderer.MeasureTextHeight(300, texts[i], 1.0)) << i;

    // Narrower or zoomed in, the same text takes more room.
    const QString text = Body(5);
    // The 45 words of Body(5) are enough to wrap differently at each width and zoom, which the
    // strict comparison relies on.
    EXPECT_GT(renderer.MeasureTextHeight(150, text, 1.0), renderer.MeasureTextHeight(300, text, 1.0));
    EXPECT_GT(renderer.MeasureTextHeight(300, text, 2.0), renderer.MeasureTextHeight(300, text, 1.0));
}

TEST(CardBodyRendererTest, CardControlIsParsedAgainOnlyWhenTextOrZoomChange)
{
    CCardBodyRenderer renderer;
    CNoteList list;
    CNote note;
    note.m_nId = 4;
    list.AddNote(note);
    CNote& card = *list.GetAt(0);

    renderer.StreamIn(card, Body(1), 1.0, 300);
    ASSERT_NE(card.m_pCardCtrl, nullptr);
    // Kept to prove that later calls reuse the same document instead of making a new one.
    QTextDocument* document = card.m_pCardCtrl;
    const QString parsed = document->toPlainText();
    EXPECT_TRUE(parsed.startsWith(QStringLiteral("word0")));

    // A mark that a new parse would wipe out.
    document->setPlainText(QStringLiteral("unchanged"));
    // Same text and zoom but a new width: the document is only laid out again at 250, so the mark
    // survives.
    renderer.StreamIn(card, Body(1), 1.0, 250);
    EXPECT_EQ(card.m_pCardCtrl, document);
    EXPECT_EQ(document->toPlainText(), QString("unchanged"));
    EXPECT_EQ(document->textWidth(), 250);

    // Only the zoom changes here, and only the text in the next call, so each is shown to cause a
    // parse by itself.
    renderer.StreamIn(card, Body(1), 1.5, 250);
    EXPECT_EQ(document->toPlainText(), parsed);
    document->setPlainText(QStringLiteral("unchanged"));
    renderer.StreamIn(card, Body(2), 1.5, 250);
    EXPECT_NE(document->toPlainText(), QString("unchanged"));
}
} // namespace

namespace
{
// Streams the text in before painting, at the same 300 pixels as the rectangle painted, so two
// notes can be compared pixel by pixel.
QImage PaintCard(CCardBodyRenderer& renderer, CNote& note)
{
    renderer.StreamIn(note, CNoteCard::ShownRtf(note), 1.0, 300);
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.Paint(painter, note, CRect(0, 0, 300, 120), Qt::white);
    return image;
}

// One note carries the search terms beside its plain body, the other has the highlighting written
// into its rich text; both must paint the same image. The text has "cat" alone, as bold "Cat" and
// inside "category", while "dog" matches nothing.
TEST(CardBodyRendererTest, PendingHitsShowAsTheHighlightedTextWould)
{
    const QString rtf =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 A cat sat "
                       "with a \\b Cat\\b0  in the category.\\par}");
    const QStringList terms = {QStringLiteral("cat"), QStringLiteral("dog")};
    CNoteList list;
    CNote note;
    note.m_strRtf = rtf;
    for (int id : {1, 2})
    {
        note.m_nId = id;
        list.AddNote(note);
    }
    CNote& pending = *list.GetAt(0);
    pending.m_strHighlightRtf.SetPending(rtf, terms);
    CNote& given = *list.GetAt(1);
    given.m_strHighlightRtf = CSearchHighlighter::HighlightedRtf(rtf, terms);
    // Measured on its body: the colours change no line.
    EXPECT_EQ(CNoteCard::ShownRtf(pending), rtf);

    CCardBodyRenderer renderer;
    const QImage shown = PaintCard(renderer, pending);
    EXPECT_EQ(shown, PaintCard(renderer, given));
    // Two images without any highlighting would be equal too, so the highlight colour itself must
    // be found in at least one pixel.
    bool coloured = false;
    for (int y = 0; y < shown.height() && !coloured; ++y)
        for (int x = 0; x < shown.width() && !coloured; ++x)
            coloured = QColor(shown.pixel(x, y)) == QColor(0xFF, 0x8E, 0x28);
    EXPECT_TRUE(coloured);

    // The search gone, the card shows its text again.
    pending.m_strHighlightRtf.clear();
    // The highlights were set on the notes in the list, so note still has none and serves as the
    // plain card; it gets an id of its own.
    CNote plain = note;
    plain.m_nId = 3;
    list.AddNote(plain);
    // The body is the same rtf as before, which alone causes no new parse, so the earlier painting
    // must have left no colours behind in the card's document.
    EXPECT_EQ(PaintCard(renderer, pending), PaintCard(renderer, *list.GetAt(2)));
}
} // namespace
