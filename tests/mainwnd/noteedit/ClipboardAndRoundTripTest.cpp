// What pasting brings into a note, what copying takes out, and a note with
// every format going through the editor and the codec unchanged.
#include "NoteEditTestSupport.h"
#include "mainwnd/NoteClipboard.h"
#include "platform/richtext/RtfReader.h"
#include "widgets/SymbolArrow.h"

#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace NoteEditTest;
using namespace RtfBlockProps;

namespace
{

// A note using every format the editor offers, made with its own operations.
void WriteEveryFormat(ScriptedEditCtrl& editor)
{
    // The ranges and paragraph numbers below depend on this exact text. In the first two lines
    // "Bold" is at 0 to 4, "under" ends at 17 before the line end, and "face" starts at 18. The
    // paragraphs count from 0, so "dot" is 4, "one" to "five" are 5 to 9 and the arrow line is 10.
    editor.setPlainText(
        "Bold italic under\nface size red marked\ncentred\nright\ndot\none\ntwo\nthree\nfour\nfive\n"
        "arrow\ttab");
    const struct
    {
        // The range includes from and excludes to. Colours are written 0x00BBGGRR, so 0x000000C0
        // is a dark red of 192 and 0x0000FFFF is yellow.
        int from, to;
        std::function<void()> apply;
    } runs[] = {{0, 4, [&] { editor.SetSelBold(true); }},
                {5, 11, [&] { editor.SetSelItalic(true); }},
                {12, 17, [&] { editor.SetSelUnderline(true); }},
                {18, 22, [&] { editor.SetSelFontFace("Liberation Mono"); }},
                {23, 27, [&] { editor.SetSelFontSize(18); }},
                {28, 31, [&] { editor.SetSelTextColor(0x000000C0); }},
                {32, 38, [&] { editor.SetSelBackColor(0x0000FFFF); }}};
    for (const auto& r : runs)
    {
        // The SetSel operations work on the current selection, so selecting has to come first.
        Select(editor, r.from, r.to);
        r.apply();
    }
    PlaceCaret(editor, 2, 0);
    editor.AlignCenter();
    PlaceCaret(editor, 3, 0);
    editor.AlignRight();
    PlaceCaret(editor, 4, 0);
    editor.SetBullets(true, 150);
    const int styles[] = {ListArabic, ListLowerLetter, ListUpperLetter, ListLowerRoman, ListUpperRoman};
    for (int i = 0; i < 5; ++i)
    {
        PlaceCaret(editor, 5 + i, 0);
        // Each paragraph gets its own style, indent and start, which makes five lists of one item
        // each. For i = 4 that is an indent of 1200 and the start 7 in upper-case Roman, shown as
        // VII).
        editor.SetNumbering(true, styles[i], 300 * i, 3 + i);
    }
    PlaceCaret(editor, 10, 5);
    // The keys are typed between "arrow" and the tab, because it is typing --> that makes the
    // arrow character.
    QTest::keyClicks(&editor, "-->");
}
} // namespace

TEST(NoteEditRoundTrip, ANoteWithEveryFormatComesBackUnchanged)
{
    ScriptedEditCtrl editor;
    WriteEveryFormat(editor);
    const QString written = editor.GetRtf();
    for (const char* word : {"\\b ", "\\i ", "\\ul ", "Liberation Mono;", "\\fs36", "\\red192\\green0\\blue0",
                             "\\highlight", "\\qc", "\\qr", "\\pnlvlblt", "\\pndec", "\\pnlcltr", "\\pnucltr",
                             "\\pnlcrm", "\\pnucrm", "\\pnstart7", "\\li1500", "\\tab", "\\'e0"})
        EXPECT_TRUE(written.contains(QLatin1String(word))) << word;

    ScriptedEditCtrl reopened;
    reopened.LoadRtf(written);
    // Writing the reopened note must give the same RTF, so opening and saving a note again and
    // again doesn't slowly change it.
    EXPECT_EQ(reopened.GetRtf(), written);
    EXPECT_EQ(Shown(*reopened.document()), Shown(*editor.document()));
    // Paragraphs 4 to 9 are the bullet and the five numbered items, shown as indent, marker and
    // text. The second one starts at 4, hence d), and the third at 5, hence E).
    EXPECT_EQ(Shown(*editor.document()).mid(4, 6),
              QStringList({"[150] \u2022 dot", "[0] 3) one", "[300] d) two", "[600] E) three",
                           "[900] vi) four", "[1200] VII) five"}));
    EXPECT_EQ(reopened.GetPlainText(), editor.GetPlainText());
    EXPECT_EQ(reopened.textCursor().position(), 0);
}

TEST(NoteEditClipboard, CopiedTextPastesWithItsListsAndFormats)
{
    ScriptedEditCtrl source;
    WriteEveryFormat(source);
    source.selectAll();
    // createMimeDataFromSelection hands over a new object that the caller must delete, so a
    // unique_ptr takes it. Pasting below only borrows it.
    const std::unique_ptr<QMimeData> copied(source.createMimeDataFromSelection());
    EXPECT_TRUE(copied->hasFormat("text/rtf"));
    EXPECT_EQ(copied->text(), source.toPlainText());

    ScriptedEditCtrl target;
    target.insertFromMimeData(copied.get());
    EXPECT_EQ(Shown(*target.document()), Shown(*source.document()));
    // The target was empty and the whole source was selected, so the two notes must write the same
    // RTF, not merely look alike.
    EXPECT_EQ(target.GetRtf(), source.GetRtf());
}

// Programs that take the character after a control word for its delimiter
// read the copy whole; the note itself keeps the form its file holds.
TEST(NoteEditClipboard, CopiedRtfSetsEveryControlWordApartFromTheTextAfterIt)
{
    ScriptedEditCtrl editor;
    editor.setPlainText("Leiden: 'ok'");
    // The italic run ends right before the colon, so \i0 is directly followed by a text character
    // that isn't a letter or digit.
    Select(editor, 0, 6);
    editor.SetSelItalic(true);
    editor.selectAll();
    const std::unique_ptr<QMimeData> copied(editor.createMimeDataFromSelection());
    const QByteArray rtf = copied->data("text/rtf");
    // Both forms mean the same in RTF: a space after a control word belongs to the word, and a
    // colon ends it just as well. Only the copy carries the extra space.
    EXPECT_TRUE(rtf.contains("\\i0 : 'ok'")) << rtf.toStdString();
    EXPECT_TRUE(editor.GetRtf().contains(QLatin1String("\\i0: 'ok'"))) << editor.GetRtf().toStdString();
}

TEST(NoteEditClipboard, HtmlIsReducedToWhatANoteHolds)
{
    // The paste lands behind existing text, which also shows that the first pasted paragraph joins
    // the line of the caret instead of starting a new one.
    ScriptedEditCtrl editor;
    editor.setPlainText("start ");
    editor.moveCursor(QTextCursor::End);
    QMimeData html;
    html.setHtml(
        "<p><b>bold</b> <span style='background-color:#ffff00'>lit</span> "
        "<a href='http://example.com'>link</a><img src='file:///etc/hosts'><img src='/usr/share/x.png'></p>"
        "<ol><li>first</li><li>second<ul><li>inner</li></ul></li></ol><p>end</p>");
    // Plain text is offered beside the HTML and must not be the one that is taken.
    html.setText("plain fallback");
    editor.insertFromMimeData(&html);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"start bold lit link", "[0] 1) first", "[0] 2) second",
                                                      "[300] \u25e6 inner", "end"}));
    // In "start bold lit link" the bold word starts at 6 and the highlighted one at 11.
    EXPECT_EQ(FormatAt(*editor.document(), 6).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(*editor.document(), 11).background().color(), QColor(255, 255, 0));
    // A text document holds each image as an object replacement character, so its absence shows
    // that both images were dropped.
    EXPECT_FALSE(editor.toPlainText().contains(QChar::ObjectReplacementCharacter));
    EXPECT_FALSE(NoteClipboard::RtfFromHtml("<img src='file:///usr/share/pixmaps/debian-logo.png'>")
                     .contains("\\pict"));
}

// A web page keeps the size of its headings, the kinds of its bullets and the
// addresses of its links, also after saving.
TEST(NoteEditClipboard, HtmlKeepsHeadingsBulletKindsAndLinks)
{
    ScriptedEditCtrl editor;
    QMimeData html;
    html.setHtml("<h1>Title</h1><ul><li>disc<ul><li>circle<ul><li>square</li></ul></li></ul></li></ul>"
                 "<ul style='list-style-type:square'><li>own square</li></ul>"
                 "<p>See <a href='https://example.com/page'>the page</a>.</p>");
    editor.insertFromMimeData(&html);
    ScriptedEditCtrl reopened;
    reopened.LoadRtf(editor.GetRtf());
    // The same checks run on the pasted note and on the one reopened from its RTF, so a property
    // lost while saving shows up in the second round.
    for (const ScriptedEditCtrl* shown : {&editor, &reopened})
    {
        EXPECT_EQ(Shown(*shown->document()),
                  QStringList({"Title", "[0] \u2022 disc", "[300] \u25e6 circle", "[600] \u25aa square",
                               "[0] \u25aa own square", "See the page."}));
        // The position before the link is the space and the one before that the last letter of
        // "See", which gives the ordinary text size to compare the heading with.
        const int link = int(shown->toPlainText().indexOf("the page"));
        // As Qt shows an HTML heading: twice the size of the text, bold.
        EXPECT_DOUBLE_EQ(FormatAt(*shown->document(), 0).fontPointSize(),
                         2 * FormatAt(*shown->document(), link - 2).fontPointSize());
        EXPECT_EQ(FormatAt(*shown->document(), 0).fontWeight(), QFont::Bold);
        EXPECT_EQ(FormatAt(*shown->document(), link).anchorHref(),
                  QStringLiteral("https://example.com/page"));
    }
    EXPECT_EQ(reopened.GetRtf(), editor.GetRtf());
}

// A carriage return with a line feed counts as one line end, so the mixed text gives four
// paragraphs and no empty one between "one" and "two".
TEST(NoteEditClipboard, PlainTextLineEndsBecomeParagraphsInTheCurrentFormat)
{
    ScriptedEditCtrl editor;
    QTextCharFormat italic;
    italic.setFontItalic(true);
    // The note is still empty, so this only sets the format for the text to come. Plain text
    // brings none of its own and takes it over.
    editor.setCurrentCharFormat(italic);
    QMimeData text;
    text.setText("one\r\ntwo\rthree\nfour");
    editor.insertFromMimeData(&text);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"one", "two", "three", "four"}));
    EXPECT_TRUE(FormatAt(*editor.document(), 0).fontItalic());
}

TEST(NoteEditClipboard, RtfIsPreferredToHtmlAndText)
{
    ScriptedEditCtrl editor;
    QMimeData all;
    // Each format carries different words, so the resulting text tells which one was used. The RTF
    // comes under application/rtf here, a second name beside the text/rtf that copying writes.
    all.setData("application/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 from rtf}");
    all.setHtml("<p>from html</p>");
    all.setText("from text");
    EXPECT_TRUE(NoteClipboard::CanInsert(&all));
    editor.insertFromMimeData(&all);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("from rtf"));

    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    // Data with nothing but a picture has no text form to paste, so it is turned down beforehand.
    EXPECT_FALSE(NoteClipboard::CanInsert(&image));
}

TEST(NoteEditClipboard, ReadOnlyEditorsTakeNoPaste)
{
    ScriptedEditCtrl editor;
    editor.setPlainText("fixed");
    editor.setReadOnly(true);
    QMimeData text;
    text.setText("more");
    editor.insertFromMimeData(&text);
    // The Tab key is tried as well as the paste, since it too would change the text.
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("fixed"));
}

// A binary selection brings NUL and other control bytes: the note's text, and
// so its stored plain text, never holds them. Tabs and line ends stay.
TEST(NoteEditClipboard, StrayControlCharactersAreLeftOut)
{
    const struct
    {
        const char* type;
        // The first row gives its length, 16 bytes, because the NUL would otherwise end the string
        // after "one". In the second row the "d" is a literal of its own, or it would be read as
        // part of the hex number in \x0c.
        QByteArray data;
        QString text;
    } cases[] = {
        {"text/plain", QByteArray("one\0two\x01\x1b\x7f three", 16), "onetwo three"},
        {"text/plain",
         "a\tb\r\nc\x0b\x0c"
         "d",
         "a\tb\ncd"},
        {"text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 x\\'01y\\'1bz\\tab w}", "xyz\tw"},
        {"text/html", "<p>p&#1;q&#127;r</p>", "pqr"},
    };
    for (const auto& c : cases)
    {
        ScriptedEditCtrl editor;
        // The brackets hold the caret between them, so the result shows the pasted text in its
        // place with nothing lost or added on either side.
        editor.setPlainText("[]");
        PlaceCaret(editor, 0, 1);
        QMimeData data;
        data.setData(QString::fromLatin1(c.type), c.data);
        editor.insertFromMimeData(&data);
        // GetPlainText ends paragraphs with a carriage return, so the expected line feeds are
        // changed to match. The row is const and replace works in place, hence the copy.
        EXPECT_EQ(editor.GetPlainText(), "[" + QString(c.text).replace(u'\n', u'\r') + "]") << c.type;
        // The caret must stand right behind what was kept. For the second row that is 1 + 6 = 7,
        // as the removed characters don't count.
        EXPECT_EQ(editor.textCursor().position(), 1 + c.text.size()) << c.type;
    }
}
