// The rich-text card bodies: batch measuring on worker threads gives what
// measuring one by one gives, and a card control is parsed only when its text
// or zoom changes.
#include "mainwnd/CardBodyRenderer.h"
#include "notesdb/NoteList.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace
{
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
    for (int i = 0; i < CCardBodyRenderer::kParallelBatch + 6; ++i)
        texts.append(Body(i));
    QList<int> batch;
    renderer.MeasureTextHeights(300, 1.0, texts, batch);
    ASSERT_EQ(batch.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(batch[i], renderer.MeasureTextHeight(300, texts[i], 1.0)) << i;

    // Narrower or zoomed in, the same text takes more room.
    const QString text = Body(5);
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
    QTextDocument* document = card.m_pCardCtrl;
    const QString parsed = document->toPlainText();
    EXPECT_TRUE(parsed.startsWith(QStringLiteral("word0")));

    // A mark that a new parse would wipe out.
    document->setPlainText(QStringLiteral("unchanged"));
    renderer.StreamIn(card, Body(1), 1.0, 250);
    EXPECT_EQ(card.m_pCardCtrl, document);
    EXPECT_EQ(document->toPlainText(), QString("unchanged"));
    EXPECT_EQ(document->textWidth(), 250);

    renderer.StreamIn(card, Body(1), 1.5, 250);
    EXPECT_EQ(document->toPlainText(), parsed);
    document->setPlainText(QStringLiteral("unchanged"));
    renderer.StreamIn(card, Body(2), 1.5, 250);
    EXPECT_NE(document->toPlainText(), QString("unchanged"));
}
} // namespace
