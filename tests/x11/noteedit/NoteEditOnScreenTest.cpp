// The note editor on a real display: spelling marks, list markers, a link and
// an arrow as the user sees them. Set TW_SCREENSHOT_DIR to keep the pictures.
#include "mainwnd/CardBody.h"
#include "mainwnd/NoteEditCtrl.h"
#include "platform/NamedColors.h"
#include "platform/spell/SpellTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace
{
// The variable is read at each call, and an unset one or a folder that can't be made means no
// picture. The result of save is dropped, so a failed write doesn't fail the test.
void Keep(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TW_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(folder + "/" + name);
}

// The rectangle of the characters [from, to) of a paragraph, in viewport pixels.
QRect TextRect(CNoteEditCtrl& editor, int paragraph, int from, int to)
{
    const QTextBlock block = editor.document()->findBlockByNumber(paragraph);
    const QTextLayout* layout = block.layout();
    // Only the line holding from is measured, so a range must not wrap onto the next line.
    const QTextLine line = layout->lineForTextPosition(from);
    const QPointF origin = layout->position();
    // The layout's position is in document coordinates and no scroll offset is taken off, so the
    // rectangle fits the viewport only while the editor is unscrolled. toAlignedRect rounds
    // outwards and keeps partly covered edge pixels.
    return QRectF(origin.x() + line.cursorToX(from), origin.y() + line.y(),
                  line.cursorToX(to) - line.cursorToX(from), line.height())
        .toAlignedRect();
}

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    // The area is cut to the image first, so one that lies partly outside is counted in part and
    // one wholly outside gives 0. QRect's bottom and right are inclusive, hence the <= in both
    // loops.
    int n = 0;
    for (int y = qMax(0, area.top()); y <= qMin(image.height() - 1, area.bottom()); ++y)
        for (int x = qMax(0, area.left()); x <= qMin(image.width() - 1, area.right()); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The tests address these paragraphs by number: 0 is the misspelt line, 1 the bullet, 2 and 3 the
// numbered items, 4 the nested letter and 5 the arrow and link. "Cause " fills positions 0 to 5 of
// paragraph 5, which puts the Wingdings character at 6.
const char kNote[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Liberation Serif;}{\\f1\\fnil\\fcharset2 Wingdings;}}"
    "{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green255\\blue0;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs28 Reserch notes with a mispelled word or two.\\par"
    "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent300{\\pntxtb\\'b7}}\\fi-300\\li300\\f0\\fs28 a bulleted "
    "point\\par"
    "\\pard{\\*\\pn\\pnlvlbody\\pnindent300\\pnstart1\\pndec{\\pntxta)}}\\fi-300\\li300\\f0\\fs28 first "
    "item\\par"
    "\\pard{\\*\\pn\\pnlvlbody\\pnindent300\\pnstart2\\pndec{\\pntxta)}}\\fi-300\\li300\\f0\\fs28 second "
    "itemm\\par"
    "\\pard{\\*\\pn\\pnlvlbody\\pnindent300\\pnstart1\\pnlcltr{\\pntxta)}}\\fi-300\\li600\\f0\\fs28\\cf1 "
    "nested letter\\par"
    "\\pard\\f0\\fs28\\cf0 Cause \\f1\\'e0\\f0  effect, see \\highlight2 www.example.com\\highlight0  for "
    "more.\\par}";
} // namespace

TEST(NoteEditOnScreen, MisspeltWordsListsLinksAndArrowsAreShown)
{
    SpellTest::SpellFixture fixture;
    SpellService spell;
    ASSERT_TRUE(spell.IsAvailable()) << spell.UnavailableReason().toStdString();
    // The service is a local handed over by pointer to a static setter, so the last line of the
    // test takes it back before spell is destroyed.
    CNoteEditCtrl::SetSpellService(&spell);

    CNoteEditCtrl editor;
    editor.resize(560, 260);
    editor.Setup(nullptr, true, true);
    editor.LoadRtf(QString::fromLatin1(kNote));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.SpellRecheckAll();
    // The wait runs the event loop, so that the repaint after the recheck can happen before the
    // grab.
    QTest::qWait(50);

    const QImage shot = editor.viewport()->grab().toImage();
    Keep(shot, "noteedit.png");
    ASSERT_FALSE(shot.isNull());

    const QColor mark = ColorFromColorref(NamedColors::ColorFromIndex(9));
    const auto isMark = [&](QRgb c) {
        // The three channel differences are summed: 29 off in each channel gives 87 and still
        // counts as the mark, 30 in each gives 90 and doesn't.
        return qAbs(qRed(c) - mark.red()) + qAbs(qGreen(c) - mark.green()) + qAbs(qBlue(c) - mark.blue()) <
               90;
    };
    // "Reserch" and "mispelled" carry the mark; "notes" does not.
    EXPECT_GT(CountPixels(shot, TextRect(editor, 0, 0, 7), isMark), 10);
    EXPECT_GT(CountPixels(shot, TextRect(editor, 0, 25, 34), isMark), 10);
    // Positions 8 to 12 are "notes" without the spaces beside it, so the end of the mark under
    // "Reserch" stays out of the count.
    EXPECT_EQ(CountPixels(shot, TextRect(editor, 0, 8, 13), isMark), 0);

    // The markers stand left of their items' text.
    const auto isInk = [](QRgb c) { return qGray(c) < 110; };
    for (int paragraph : {1, 2, 3, 4})
    {
        const QRect text = TextRect(editor, paragraph, 0, 1);
        // The strip runs from 20 to 3 pixels left of the text. The gap of 2 keeps the soft edge of
        // the first letter from passing as a marker.
        const QRect marker(text.left() - 20, text.top(), 18, text.height());
        EXPECT_GT(CountPixels(shot, marker, isInk), 3) << paragraph;
    }

    // Selected, the stand-in arrow is drawn in the selection's colours.
    QTextCursor line(editor.document()->findBlockByNumber(5));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor.setTextCursor(line);
    // The expected colour comes from the palette's Active group, so the editor needs the focus and
    // time to repaint before the second grab.
    editor.setFocus();
    QTest::qWait(50);
    const QImage selected = editor.viewport()->grab().toImage();
    Keep(selected, "noteedit-selected.png");
    const QColor highlight = editor.palette().color(QPalette::Active, QPalette::Highlight);
    const QRect arrow = TextRect(editor, 5, 6, 7);
    // More than arrow.width() pixels means more than one full row in exactly the highlight colour.
    EXPECT_GT(CountPixels(selected, arrow, [&](QRgb c) { return QColor(c) == highlight; }), arrow.width());

    CNoteEditCtrl::SetSpellService(nullptr);
}

TEST(NoteEditOnScreen, CardBodyShowsTheSameNote)
{
    QTextDocument body;
    CardBody::Load(body, QString::fromLatin1(kNote), 0.8);
    // The laid-out height decides the image size, so this comes before the image: 420 plus 20 on
    // either side, and the height plus 10 above and below.
    const int height = CardBody::LayOut(body, 420);
    QImage card(460, height + 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. This fill has a grey value of about 231, far above the
    // ink limit of 110, so only what is painted counts.
    card.fill(QColor(0xD6, 0xEC, 0xFF));
    {
        // The inner block ends the painter before the image is saved and read.
        QPainter painter(&card);
        CardBody::Paint(painter, body, QRectF(20, 10, 420, height));
    }
    Keep(card, "cardbody.png");
    const auto isInk = [](QRgb c) { return qGray(c) < 110; };
    EXPECT_GT(CountPixels(card, QRect(20, 10, 420, height), isInk), 200);
}
