/*
 * Runs the print program inside the test process on files in a temporary data root and checks what
 * it shows, saves and prints. The usual path is to write the hand-off or bibliography file, start
 * CPrintApp, let the event loop finish composing, trigger commands by id, and compare the document
 * by its paragraphs, formats or RTF bytes. The files must be there before the start, since
 * InitInstance reads them and fails when there is nothing to show. Saved and printed output is
 * also read back with outside tools. The last test starts the built program as a process of its
 * own.
 */
#include "PrintFixtures.h"

#include "common/DarkScheme.h"
#include "common/PdfWords.h"
#include "common/ScriptedPrompts.h"
#include "common/StatusPanes.h"
#include "common/TestSupport.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/Profile.h"
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "printing/MainFrame.h"
#include "printing/PrintApp.h"
#include "printing/PrintDoc.h"
#include "printing/PrintTypes.h"
#include "printing/PrintView.h"

#include <climits>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>

using namespace PrintFixtures;

namespace
{
// Stands in for real font metrics, so results do not depend on the fonts installed. The font is
// ignored, and a text other than a single underscore is 10 wide whatever its length. The 8 decides
// how many underscores make up the rule between notes: 538 / 8 gives 67.
int FixedMeasure(const CFontInfo&, const QString& text)
{
    return text == u"_" ? 8 : 10;
}

// Runs an outside program and returns what it printed; fails the test when the
// program is not installed (scripts/install-deps installs it).
QString RunTool(const QString& program, const QStringList& arguments)
{
    // A missing program is a failure here, not a skip. The empty result then fails the caller's
    // text checks as well. Callers that can do without a program look for it themselves before
    // calling.
    if (QStandardPaths::findExecutable(program).isEmpty())
    {
        ADD_FAILURE() << program.toStdString() << " is not installed (scripts/install-deps installs it)";
        return QString();
    }
    QTemporaryDir scratch; // unrtf writes the pictures it finds into its working folder
    // Declared after scratch and so destroyed before it: the process is gone by the time its
    // working folder is removed.
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Holds a data root, scripted prompts and a program that is not yet started. A test writes its
// input with one of the helpers, calls Start, and then works through Frame, View and Document.
// Commands that compose the document anew go through Trigger, which returns once the new document
// is whole.
class PrintAppTest : public ::testing::Test
{
protected:
    // Three notes as the main program hands them over: the first with a
    // picture, a PDF, a source and two category levels, the second with a
    // category only, the third with a source and a spreadsheet.
    void WriteThreeNotes()
    {
        // The sources are saved first because WritePrintPreviewFile looks them up in Sources.dat
        // by id. Without that file the first and third notes would be handed over without a
        // source.
        CSourceList sources;
        sources.AddSource(TitledBook(1001, QStringLiteral("Ethics")));
        sources.AddSource(TitledBook(1002, QStringLiteral("Logic")));
        ASSERT_TRUE(sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), CAuthorList()));
        const QString store = root.Path(QStringLiteral("Data Files/Images"));
        ASSERT_TRUE(QDir().mkpath(store));
        // The attachment carries just the file name; the pixels come from this file. Its size of
        // 40 x 30 is what later checks know the picture by.
        ASSERT_TRUE(SamplePicture(40, 30, Qt::red).save(store + QStringLiteral("/0000012.png")));

        CNoteList notes;
        CNote first = MakeNote(1, QStringLiteral("The first note"), 1001);
        first.m_Attachments.Add(Picture(QStringLiteral("Chart"), QStringLiteral("0000012.png")));
        first.m_Attachments.Add(
            AttachedFile(QStringLiteral("Report"), QStringLiteral("report.pdf"), CAttachment::TypePdf));
        Assign(first, 0, QStringLiteral("Science"));
        Assign(first, 1, QStringLiteral("Physics"));
        notes.AddNote(first);
        CNote second = MakeNote(2, QStringLiteral("The second note"));
        Assign(second, 0, QStringLiteral("Art"));
        notes.AddNote(second);
        CNote third = MakeNote(3, QStringLiteral("The third note"), 1002);
        third.m_Attachments.Add(AttachedFile(QStringLiteral("data.csv"), QStringLiteral("data.csv"),
                                             CAttachment::TypeSpreadsheet));
        notes.AddNote(third);
        // A failed ASSERT returns from this helper, not from the test that called it, so the test
        // would go on without a hand-off file.
        ASSERT_TRUE(notes.WritePrintPreviewFile(root.Path(QStringLiteral("Data Files/PrintPreview.rkf")),
                                                CAuthorList()));
    }

    QString WriteBibliography()
    {
        CSourceList sources;
        // The three sources share the id 1001 and are still expected as three entries, so a
        // repeated id must not merge or drop them.
        for (const char* title : {"Ethics", "Logic", "Rhetoric"})
            sources.AddSource(TitledBook(1001, QString::fromLatin1(title)));
        const QString path = root.Path(QStringLiteral("Data Files/Bib.dat"));
        EXPECT_TRUE(sources.WriteBibliographyFile(path, CAuthorList()));
        return path;
    }

    // The program started and its document composed.
    bool Start(const QStringList& arguments = {})
    {
        // The measure has to be set before InitInstance, because composing starts in there and
        // would otherwise use real font widths.
        app.SetTextMeasure(FixedMeasure);
        const bool started = app.InitInstance(arguments);
        // When the start failed, nothing is composing and this returns at once, so started can be
        // handed back in either case.
        WaitUntilComposed();
        return started;
    }

    void WaitUntilComposed()
    {
        // Composing goes on from the event loop, so the loop must be run for it to end.
        // WaitForMoreEvents sleeps until something arrives instead of spinning. There is no time
        // limit: a composition that did not finish would hang the test.
        while (app.IsComposing())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    // A command of the frame, and the composition it may start run to its end.
    void Trigger(int id)
    {
        // A disabled QAction ignores trigger(), and the include and font commands are disabled
        // while composing. Two commands in a row therefore need the wait between them, or the
        // second would be lost.
        Frame().Action(id)->trigger();
        WaitUntilComposed();
    }

    // To be used after a successful start, since the main window is dereferenced without a check.
    // View and Document below go through it too.
    Folvane::CMainFrame& Frame() { return *app.GetMainWnd(); }
    CPrintView& View() { return *Frame().GetActiveView(); }
    QTextDocument& Document() { return *View().document(); }
    QString Text() { return RtfPlainText::FromDocument(Document(), QStringLiteral("\n")); }

    // The order of these members matters. The data root is in place before the program is made,
    // and destruction runs backwards: the program goes first, while prompts are still caught and
    // its files still exist.
    TestSupport::ScopedDataRoot root;
    ScriptedPrompts prompts; // any prompt not scripted fails the test
    CPrintApp app;
};
} // namespace

TEST_F(PrintAppTest, NotesModeShowsTheComposedNotes)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(app.IsSourcesMode());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Save/Print Notes Preview"));
    for (int id : {ID_INCLUDE_SOURCES, ID_INCLUDE_CATEGORIES, ID_INCLUDE_ATTACHED_FILES})
    {
        EXPECT_TRUE(Frame().Action(id)->isEnabled()) << id;
        EXPECT_TRUE(Frame().Action(id)->isChecked()) << id;
    }
    EXPECT_EQ(Frame().Action(ID_CHANGE_FONT)->text(),
              QStringLiteral("Change Source, Category, and Attached Files Font..."));

    // The rule fills the text column with underscores of the fixed measure: 538 / 8 = 67.25, cut
    // to 67. A column of 537 gives 67 as well.
    const QString rule(67, u'_');
    // The document opens with an empty paragraph. A note without sources, attached files or
    // categories gets no heading for them: the second has "Categories:" alone, the third has no
    // "Categories:".
    const QStringList expected =
        QStringList({""}) +
        ChartNoteParagraphs(QStringLiteral("The first note"), QStringLiteral("Ethics. "), rule) +
        QStringList({"The second note", "", "", "Categories:", "Category 1: Art", rule, "", "The third note",
                     "", "", "Attached Files:", "data.csv", "", "Source:", "Logic. ", rule, ""});
    EXPECT_EQ(Paragraphs(Document()), expected);
    // The first note's picture was reloaded from the attachment store.
    const QTextImageFormat picture = FormatAt(BlockAt(Document(), 5), 0).toImageFormat();
    // The format in the text holds a name, not pixels; the image itself is a resource of the
    // document under that name.
    EXPECT_EQ(Document().resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>().size(),
              QSize(40, 30));
    // The composition cannot be undone.
    EXPECT_FALSE(Document().isUndoAvailable());
}

TEST_F(PrintAppTest, ComposesInSlicesWithTheDocumentOutOfReachUntilWhole)
{
    WriteThreeNotes();
    app.SetTextMeasure(FixedMeasure);
    app.SetSliceMs(0); // a note a slice
    ASSERT_TRUE(app.InitInstance({}));
    // InitInstance returns with the composition under way, which is the state the checks up to the
    // event loop need. A larger slice could finish the three small notes before they ran.
    ASSERT_TRUE(app.IsComposing());
    const QList<int> waiting = {
        ID_FILE_SAVE,       ID_FILE_PRINT,         ID_FILE_PRINT_PREVIEW,     ID_CHANGE_FONT,
        ID_INCLUDE_SOURCES, ID_INCLUDE_CATEGORIES, ID_INCLUDE_ATTACHED_FILES, ID_EDIT_FIND,
        ID_EDIT_REPEAT,     ID_EDIT_REPLACE,       ID_EDIT_SELECT_ALL,        ID_EDIT_PASTE};
    for (int id : waiting)
        EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
    EXPECT_TRUE(Frame().Action(ID_APP_EXIT)->isEnabled());
    EXPECT_TRUE(Frame().Action(ID_FILE_PRINT_SETUP)->isEnabled());
    EXPECT_TRUE(View().isReadOnly());
    // Save and Print do nothing on a half-built document (a prompt would fail the test).
    Frame().Action(ID_FILE_SAVE)->trigger();
    Frame().Action(ID_FILE_PRINT)->trigger();
    EXPECT_FALSE(app.HasEnded());

    // The event loop composes the rest.
    QCoreApplication::processEvents();
    // One turn of the event loop must not use up the whole composition, or the window could not
    // react to the user between slices.
    EXPECT_TRUE(app.IsComposing());
    WaitUntilComposed();
    // Paste is let off because the test puts nothing on the clipboard; it may rightly stay
    // disabled.
    for (int id : waiting)
        EXPECT_TRUE(Frame().Action(id)->isEnabled() || id == ID_EDIT_PASTE) << id;
    EXPECT_FALSE(View().isReadOnly());
    // One rule closes each of the three notes, so three rules mean that no slice was lost or
    // composed twice.
    EXPECT_EQ(Paragraphs(Document()).count(QString(67, u'_')), 3);
    const QByteArray sliced = RtfWriter::Write(Document());

    // The same document as composed in one go.
    app.SetSliceMs(-1);
    ASSERT_TRUE(app.BuildNotesDocument());
    EXPECT_FALSE(app.IsComposing());
    EXPECT_EQ(RtfWriter::Write(Document()), sliced);
}

TEST_F(PrintAppTest, ExitWhileComposingStopsTheComposition)
{
    WriteThreeNotes();
    app.SetSliceMs(0);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(app.IsComposing());
    Frame().Action(ID_APP_EXIT)->trigger();
    // The exit has to stop the pending slices as well as end the program. A slice that still ran
    // would work on a window that is closing.
    EXPECT_TRUE(app.HasEnded());
    EXPECT_FALSE(app.IsComposing());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
}

TEST_F(PrintAppTest, WindowAndPageGeometry)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().size(), QSize(725, 650));
    EXPECT_EQ(Frame().minimumSize(), Frame().maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred with whole numbers: half of 725 is 362 and half of 650 is 325.
    EXPECT_EQ(Frame().pos(), QPoint(screen.width() / 2 - 362, screen.height() / 2 - 325));

    const int column = View().GetRect().Width();
    EXPECT_TRUE(column == 537 || column == 538) << column;
    // The column is placed by the left margin of the root frame, so this margin and the view's
    // rectangle have to move together.
    EXPECT_EQ(Document().rootFrame()->frameFormat().leftMargin(), View().GetRect().left);
    // Margins are kept in twips, 1440 to the inch: 1800 is the 1.25 inches and 1440 the 1 inch
    // that the printer reports below. The CRect holds four margins here, not two corners.
    EXPECT_EQ(View().GetMarginRect(), CRect(1800, 1440, 1800, 1440));
    const QMarginsF margins = View().Printer().pageLayout().margins(QPageLayout::Inch);
    EXPECT_NEAR(margins.left(), 1.25, 1e-6);
    EXPECT_NEAR(margins.top(), 1.0, 1e-6);
    EXPECT_NEAR(margins.right(), 1.25, 1e-6);
    EXPECT_NEAR(margins.bottom(), 1.0, 1e-6);

    // The column is centred in whatever rectangle it is given, reaching beyond a narrow one.
    const struct
    {
        CRect given;
        CRect centred;
    } cases[] = {{CRect(0, 10, 700, 500), CRect(81, 10, 619, 500)},
                 {CRect(5, 10, 706, 500), CRect(87, 10, 624, 500)},
                 {CRect(0, 10, 300, 500), CRect(-118, 10, 418, 500)}};
    // The same inset is taken off both sides, so the width gives way by a pixel or so: 81 each off
    // 700 leaves 538, 82 each off 701 leaves 537, and -118 each on 300 makes 536. Top and bottom
    // stay as given.
    for (const auto& c : cases)
    {
        View().SetRect(c.given);
        View().CentreTextWidth();
        EXPECT_EQ(View().GetRect(), c.centred) << c.given.Width();
    }
}

TEST_F(PrintAppTest, UnderADarkSchemeThePageStaysWhitePaper)
{
    // The scheme is there before the program makes its windows.
    const ScopedDarkScheme dark;
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    Frame().show();
    QApplication::processEvents();
    QTextCursor words = Document().find(QStringLiteral("The second note"));
    ASSERT_FALSE(words.isNull());
    // The search leaves the words selected, and the highlight would be taken for the background.
    // Clearing the selection leaves the caret at the end of the words.
    words.clearSelection();
    View().setTextCursor(words);
    View().ensureCursorVisible();
    QApplication::processEvents();
    const QRect line = View().cursorRect(words);
    const QImage page = View().viewport()->grab().toImage();
    // Left of the caret at the end of the words.
    const QRect area(View().GetRect().left, line.top(), line.left() - 2 - View().GetRect().left,
                     line.height());
    EXPECT_EQ(ScopedDarkScheme::Background(page, area), QColor(Qt::white));
    // White paper alone is not enough: text in the light colour of a dark scheme would vanish on
    // it, so the contrast is measured too.
    EXPECT_GT(ScopedDarkScheme::Contrast(page, area), 7.0);
}

TEST_F(PrintAppTest, ThreeCharacterArgumentKeepsNotesMode)
{
    WriteThreeNotes();
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // The file does exist in the current folder, so the argument is not passed over for naming a
    // missing file. Its three characters alone keep the program in notes mode.
    ASSERT_TRUE(TestSupport::WriteAll(folder.filePath(QStringLiteral("a.b")), "x"));
    const bool started = Start({QStringLiteral("a.b")});
    // The current folder belongs to the whole process. It is put back before the ASSERT, which
    // would return and leave later tests in a folder that has been removed.
    QDir::setCurrent(previous);
    ASSERT_TRUE(started);
    EXPECT_FALSE(app.IsSourcesMode());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Save/Print Notes Preview"));
    EXPECT_TRUE(Text().contains(QStringLiteral("The third note")));
}

TEST_F(PrintAppTest, SourcesModeShowsTheBibliography)
{
    const QString bib = WriteBibliography();
    ASSERT_TRUE(Start({bib}));
    EXPECT_TRUE(app.IsSourcesMode());
    EXPECT_EQ(app.m_strCmdLineFile, bib);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Save/Print Sources Preview"));
    for (int id : {ID_INCLUDE_SOURCES, ID_INCLUDE_CATEGORIES, ID_INCLUDE_ATTACHED_FILES})
    {
        EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
        // UpdateIncludeChecks brings the check marks up to date and must not enable the commands
        // along the way, so their state is looked at before and after.
        Frame().UpdateIncludeChecks();
        EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
    }
    EXPECT_EQ(Frame().Action(ID_CHANGE_FONT)->text(), QStringLiteral("Change Sources Font..."));
    EXPECT_EQ(Paragraphs(Document()),
              QStringList({"Bibliography", "", "Ethics. ", "", "Logic. ", "", "Rhetoric. ", ""}));
    // The title keeps its centred paragraph when the placeholders before it go,
    // and is laid out again with it.
    EXPECT_EQ(BlockAt(Document(), 0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QApplication::processEvents();
    const QImage shown = View().viewport()->grab().toImage();
    // Counts the pixels of exactly the title's navy in the top 40 rows. Smoothed letter edges have
    // other colours and drop out, so more than 50 means that the title was really painted there
    // and not left at an old place.
    int navy = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < shown.width(); ++x)
            navy += shown.pixelColor(x, y) == QColor(0, 0, 128) ? 1 : 0;
    EXPECT_GT(navy, 50);
    EXPECT_TRUE(FormatAt(BlockAt(Document(), 2), 0).fontItalic());
}

TEST_F(PrintAppTest, NothingToShowEndsAtStartUp)
{
    struct Case
    {
        const char* name;
        QByteArray handOff; // PrintPreview.rkf; null: no file
        QStringList arguments;
    };
    const QString missingBib = root.Path(QStringLiteral("Data Files/Missing.dat"));
    const QString emptyBib = root.Path(QStringLiteral("Data Files/Empty.dat"));
    ASSERT_TRUE(TestSupport::WriteAll(emptyBib, QByteArray()));
    // QByteArray() is null and leaves the file out, while QByteArray("") is empty but not null and
    // writes a file of no bytes. The cases with a bibliography have no hand-off file to fall back
    // on.
    const Case cases[] = {
        {"no hand-off file", QByteArray(), {}},
        {"empty hand-off file", QByteArray(""), {}},
        {"Bib.dat missing", QByteArray(), {missingBib}},
        {"Bib.dat empty", QByteArray(), {emptyBib}},
    };
    for (const Case& c : cases)
    {
        const QString handOff = root.Path(QStringLiteral("Data Files/PrintPreview.rkf"));
        // Clears away what an earlier case wrote, or "Bib.dat missing" would run with the empty
        // file of the case before it.
        QFile::remove(handOff);
        if (!c.handOff.isNull())
        {
            ASSERT_TRUE(TestSupport::WriteAll(handOff, c.handOff));
        }
        // A new program for each case, so no state is carried over; the fixture's own is not
        // started. Since an unscripted prompt fails the test, this also shows that the program
        // gives up without a message.
        CPrintApp fresh;
        EXPECT_FALSE(fresh.InitInstance(c.arguments)) << c.name;
    }
}

TEST_F(PrintAppTest, IncludeOptionsRebuildTheDocument)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    const QByteArray original = RtfWriter::Write(Document());
    QTextCursor cursor(&Document());
    // Something the notes do not contain, so its absence later proves that the document was
    // composed anew and not edited in place.
    cursor.insertText(QStringLiteral("edited by the user"));

    Trigger(ID_INCLUDE_SOURCES);
    EXPECT_FALSE(app.m_bIncludeSources);
    EXPECT_FALSE(Frame().Action(ID_INCLUDE_SOURCES)->isChecked());
    EXPECT_FALSE(Text().contains(QStringLiteral("edited by the user")));
    EXPECT_FALSE(Text().contains(QStringLiteral("Source:")));
    EXPECT_TRUE(Text().contains(QStringLiteral("Categories:")));

    Trigger(ID_INCLUDE_SOURCES);
    EXPECT_TRUE(Frame().Action(ID_INCLUDE_SOURCES)->isChecked());
    // Off and on again gives the very bytes of the first composition, so the switch leaves no
    // trace, and neither does the user's edit.
    EXPECT_EQ(RtfWriter::Write(Document()), original);

    Trigger(ID_INCLUDE_CATEGORIES);
    EXPECT_FALSE(Text().contains(QStringLiteral("Categories:")));
    Trigger(ID_INCLUDE_ATTACHED_FILES);
    EXPECT_FALSE(Text().contains(QStringLiteral("Attached Files:")));
    // Categories and attached files are both off by now, and the sources, switched back on above,
    // must not go with them.
    EXPECT_TRUE(Text().contains(QStringLiteral("Source:")));
}

TEST_F(PrintAppTest, FontCommandRebuildsInTheChosenFont)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    const QByteArray original = RtfWriter::Write(Document());
    // The chooser stands in for the font dialog. False means cancelled, and then the document must
    // stay as it is to the byte.
    Frame().SetFontChooser([](CFontInfo&) { return false; });
    Trigger(ID_CHANGE_FONT);
    EXPECT_EQ(RtfWriter::Write(Document()), original);

    Frame().SetFontChooser(
        [](CFontInfo& font)
        {
            font.m_lf.lfFaceName = QStringLiteral("Courier New");
            // A negative height is the height of the characters in pixels. At 15 twips a pixel, 20
            // pixels make the 300 twips checked below, which are 15 points.
            font.m_lf.lfHeight = -20; // 15 points
            font.m_crText = RGB(0, 128, 0);
            return true;
        });
    Trigger(ID_CHANGE_FONT);
    EXPECT_EQ(app.m_fontBase.m_lf.lfFaceName, QStringLiteral("Courier New"));
    const int heading = int(Paragraphs(Document()).indexOf(QStringLiteral("Attached Files:")));
    // The position is -1 when the heading is missing. It cannot be 0 either, as the document opens
    // with an empty paragraph.
    ASSERT_GT(heading, 0);
    const QTextCharFormat format = FormatAt(BlockAt(Document(), heading), 0);
    // The base font keeps the name that was chosen, while the composed text carries Liberation
    // Mono, a font of the same widths, in its place.
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(CDocumentComposer::SizeInTwips(format), 300);
    EXPECT_EQ(format.foreground().color(), QColor(0, 128, 0));
    // The note body keeps its own font.
    const int body = int(Paragraphs(Document()).indexOf(QStringLiteral("The first note")));
    EXPECT_EQ(FormatAt(BlockAt(Document(), body), 0).fontFamilies().toStringList().value(0),
              QStringLiteral("Arial"));
}

TEST_F(PrintAppTest, SavedDocumentIsRtfWithThePicture)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    QTemporaryDir out;
    // The answer has no extension; the file is looked for below as Notes.rtf, so the dialog's
    // default suffix has to be added.
    prompts.AnswerSaveFile(out.filePath(QStringLiteral("Notes")));
    Frame().Action(ID_FILE_SAVE)->trigger();
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].text, QStringLiteral("Untitled.rtf"));
    EXPECT_EQ(prompts.calls[0].prompt, QStringLiteral("Rich Text Document (*.rtf) |*.rtf|"));
    EXPECT_EQ(prompts.calls[0].suffix, QStringLiteral("rtf"));
    // A successful save ends the program. The app object lives on in the fixture, so the document
    // can still be compared with the file.
    EXPECT_TRUE(app.HasEnded());
    EXPECT_EQ(app.ExitCode(), 0);

    const QString path = out.filePath(QStringLiteral("Notes.rtf"));
    const QByteArray rtf = TestSupport::ReadAll(path);
    ASSERT_FALSE(rtf.isEmpty());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip"));

    // The file is read into a document of its own, so what is compared has really been through the
    // RTF, picture included.
    QTextDocument back;
    EXPECT_EQ(RtfReader::ReadDocument(rtf, back).status, RtfReader::Status::Ok);
    EXPECT_EQ(Paragraphs(back), Paragraphs(Document()));
    const QTextImageFormat picture = FormatAt(BlockAt(back, 5), 0).toImageFormat();
    EXPECT_EQ(back.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>().size(),
              QSize(40, 30));

    // unrtf shows runs of blanks as one. Both readers lose a character that
    // directly follows a control word, such as the headings' colons after \\ulnone.
    const char* const shown[] = {
        "The first note Chart", "Attached Files: Report (report.pdf)",
        "Source: Ethics.",      "Categories: Category 1: Science Category 2: Physics",
        "The second note",      "Category 1: Art",
        "The third note",       "Attached Files: data.csv Source: Logic."};
    // simplified() turns line breaks and runs of blanks into single blanks, so an expected text
    // may span paragraphs, such as "Attached Files: data.csv Source: Logic.".
    const QString text = RunTool(QStringLiteral("unrtf"), {QStringLiteral("--text"), path}).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("picture dimensions are 40 by 30"))) << text.toStdString();
    for (const char* expected : shown)
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();

    // GTEST_SKIP returns from the test here. The checks above have run by then, and a failure
    // among them still counts.
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        GTEST_SKIP() << "pandoc is not installed: the saved file was read back by unrtf only";
    const QString plain =
        RunTool(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                           QStringLiteral("plain"), path})
            .simplified();
    for (const char* expected : shown)
        EXPECT_TRUE(plain.contains(QString::fromLatin1(expected))) << expected << "\n" << plain.toStdString();
}

// The note editor stores its arrow as byte 0xE0 of Wingdings; what Folvane
// shows, prints and saves is the arrow itself, which any reader can show.
TEST_F(PrintAppTest, ArrowIsComposedAndSavedAsTheArrowCharacter)
{
    CNote note = MakeNote(1, QStringLiteral("cause \u2192 effect"));
    // Replaces the body that MakeNote made, so the arrow can come from nowhere but the symbol
    // font. After \\f0 there are two blanks: the first ends the control word, the second belongs
    // to the text.
    note.m_strRtf =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset2 "
                       "Wingdings;}}\\viewkind4\\uc1\\pard\\f0\\fs20 cause \\f1\\'e0\\f0  effect\\par\n}");
    CNoteList notes;
    notes.AddNote(note);
    ASSERT_TRUE(
        notes.WritePrintPreviewFile(root.Path(QStringLiteral("Data Files/PrintPreview.rkf")), CAuthorList()));
    ASSERT_TRUE(Start());
    const QString arrowed = QStringLiteral("cause \u2192 effect");
    const int body = int(Paragraphs(Document()).indexOf(arrowed));
    ASSERT_GE(body, 0) << Text().toStdString();
    // "cause " takes positions 0 to 5, so 6 is the arrow. It must be in the family of the words
    // around it, because in a symbol font the character would show as something else.
    const QTextCharFormat arrow = FormatAt(BlockAt(Document(), body), 6);
    EXPECT_EQ(arrow.fontFamilies().toStringList().value(0),
              FormatAt(BlockAt(Document(), body), 0).fontFamilies().toStringList().value(0));

    QTemporaryDir out;
    prompts.AnswerSaveFile(out.filePath(QStringLiteral("Arrow")));
    Frame().Action(ID_FILE_SAVE)->trigger();
    const QString path = out.filePath(QStringLiteral("Arrow.rtf"));
    const QByteArray rtf = TestSupport::ReadAll(path);
    ASSERT_FALSE(rtf.isEmpty());
    EXPECT_FALSE(rtf.contains("Wingdings")) << rtf.toStdString();

    QTextDocument back;
    ASSERT_EQ(RtfReader::ReadDocument(rtf, back).status, RtfReader::Status::Ok);
    EXPECT_TRUE(Paragraphs(back).contains(arrowed)) << Paragraphs(back).join(u'|').toStdString();

    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        GTEST_SKIP() << "pandoc is not installed: the saved file was read back by our own reader only";
    const QString plain =
        RunTool(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                           QStringLiteral("plain"), path});
    EXPECT_TRUE(plain.contains(arrowed)) << plain.toStdString();
}

TEST_F(PrintAppTest, SaveCancelledOrFailedKeepsTheProgram)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    // An empty path is a cancelled dialog, after which the program goes on without a word.
    prompts.AnswerSaveFile(QString());
    Frame().Action(ID_FILE_SAVE)->trigger();
    EXPECT_FALSE(app.HasEnded());

    QTemporaryDir out;
    const QString unwritable = out.filePath(QStringLiteral("no such folder/Notes.rtf"));
    prompts.AnswerSaveFile(unwritable);
    prompts.AnswerBox(IDOK);
    Frame().Action(ID_FILE_SAVE)->trigger();
    // Three calls: the cancelled dialog, the second dialog, and the message about the failed save.
    ASSERT_EQ(prompts.calls.size(), 3);
    EXPECT_EQ(prompts.calls[2].kind, ScriptedPrompts::Kind::Box);
    EXPECT_EQ(prompts.calls[2].caption, QStringLiteral("Tallowin"));
    EXPECT_TRUE(prompts.calls[2].text.startsWith(QStringLiteral("Failed to save document.")));
    EXPECT_TRUE(prompts.calls[2].text.contains(unwritable));
    // Only a save that worked ends the program. After a failed one the window stays, so the user
    // can try another place.
    EXPECT_FALSE(app.HasEnded());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(PrintAppTest, PrintsToPdfWithTheMargins)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("notes.pdf"));
    QPrinter& printer = View().Printer();
    // Writing to a PDF file needs no printer on the machine. The view's own printer is used
    // because it already carries the margins under test.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    View().OnFilePrint(false);
    // Printing ends the program as saving does, with 0 as the exit code.
    EXPECT_TRUE(app.HasEnded());
    EXPECT_EQ(app.ExitCode(), 0);

    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* expected :
         {"The first note", "Chart", "Attached Files:", "Report (report.pdf)", "Source:", "Ethics.",
          "Category 1: Science", "The second note", "The third note", "Logic."})
        EXPECT_TRUE(text.simplified().contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                               << text.toStdString();
    // Nothing left of 1.25 inches (90 points) or above 1 inch (72 points); the
    // document starts with an empty line.
    const QList<PdfWord> words = PdfWords(pdf);
    ASSERT_GT(words.size(), 10);
    // Both start far beyond the page, so the first word replaces them and the smallest values
    // remain.
    double left = 1e9, top = 1e9;
    for (const PdfWord& w : words)
    {
        left = std::min(left, w.box.left());
        top = std::min(top, w.box.top());
    }
    EXPECT_NEAR(left, 90.0, 0.5);
    EXPECT_GE(top, 72.0 - 0.5);
    EXPECT_LT(top, 72.0 + 30.0);
}

TEST_F(PrintAppTest, PrintedCitationKeepsItsHangingIndent)
{
    CSourceList sources;
    QString title;
    // Twelve repeats make the title too long for one line; without a second line there would be no
    // hanging indent to see.
    for (int i = 0; i < 12; ++i)
        title += QStringLiteral("Long Title ");
    sources.AddSource(TitledBook(1001, title.trimmed(), 1)); // 10 x 2 x 10 = 200 twips, 10 points
    const QString bib = root.Path(QStringLiteral("Data Files/Bib.dat"));
    ASSERT_TRUE(sources.WriteBibliographyFile(bib, CAuthorList()));
    ASSERT_TRUE(Start({bib}));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("bib.pdf"));
    QPrinter& printer = View().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(View().PrintDocument(printer));

    // The first word of each line of the citation: the first at the margin, the others 10 points in.
    QMap<int, double> lineStarts;
    for (const PdfWord& w : PdfWords(pdf))
        if (w.text == u"Long" &&
            (!lineStarts.contains(qRound(w.box.top())) || w.box.left() < lineStarts[qRound(w.box.top())]))
            lineStarts[qRound(w.box.top())] = w.box.left();
    ASSERT_GE(lineStarts.size(), 2);
    const QList<double> starts = lineStarts.values();
    EXPECT_NEAR(starts[0], 90.0, 0.5);
    // The lines after the first stand in by 200 twips, which is 10 points: 90 + 10 = 100.
    for (int i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], 100.0, 0.5) << i;
}

TEST_F(PrintAppTest, PrinterThatCannotOpenIsReported)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    QTemporaryDir out;
    QPrinter& printer = View().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A file in a folder that does not exist cannot be created, so the print job fails at its
    // start.
    printer.setOutputFileName(out.filePath(QStringLiteral("no such folder/notes.pdf")));
    prompts.AnswerBox(IDOK);
    View().OnFilePrint(false);
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].text, QStringLiteral("Failed to start print job."));
    // As with a failed save, the program stays open, in contrast to a print that worked.
    EXPECT_FALSE(app.HasEnded());
}

TEST_F(PrintAppTest, CommandsThatLeaveTheDocumentAlone)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    const QByteArray original = RtfWriter::Write(Document());
    // New and Open exist as commands but must not clear or replace the notes on show.
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN})
    {
        ASSERT_NE(Frame().Action(id), nullptr) << id;
        Frame().Action(id)->trigger();
        EXPECT_EQ(RtfWriter::Write(Document()), original) << id;
    }
    for (int id : {ID_OLE_INSERT_NEW, ID_OLE_EDIT_LINKS, ID_OLE_EDIT_PROPERTIES})
        EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
    EXPECT_FALSE(app.HasEnded());

    // Closing after an edit asks nothing (any prompt would fail the test).
    QTextCursor(&Document()).insertText(QStringLiteral("edit"));
    EXPECT_TRUE(Frame().close());
    // The frame is closed already, and Exit must still work and give 0.
    Frame().Action(ID_APP_EXIT)->trigger();
    EXPECT_TRUE(app.HasEnded());
    EXPECT_EQ(app.ExitCode(), 0);
}

TEST_F(PrintAppTest, MenusAndStatusTexts)
{
    WriteThreeNotes();
    ASSERT_TRUE(Start());
    // An empty QKeySequence states that the command has no shortcut, so one added by mistake fails
    // here too.
    const struct
    {
        int id;
        const char* text;
        const char* statusTip;
        QKeySequence key;
    } commands[] = {
        {ID_FILE_SAVE, "Save as Document", "Save notes to document", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {ID_FILE_PRINT, "&Print...", "Print notes", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display full pages", QKeySequence()},
        {ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options", QKeySequence()},
        {ID_APP_EXIT, "E&xit", "Quit the application", QKeySequence()},
        {ID_INCLUDE_SOURCES, "Include Sources", "Include sources in the document", QKeySequence()},
        {ID_INCLUDE_CATEGORIES, "Include Categories", "Include categories in the document", QKeySequence()},
        {ID_INCLUDE_ATTACHED_FILES, "Include Attached Files List", "", QKeySequence()},
        {ID_CHANGE_FONT, "Change Source, Category, and Attached Files Font...",
         "Change the font of the Sources and Categories", QKeySequence()},
    };
    for (const auto& c : commands)
    {
        const QAction* action = Frame().Action(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->text(), QString::fromLatin1(c.text)) << c.id;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(c.statusTip)) << c.id;
        EXPECT_EQ(action->shortcut(), c.key) << c.id;
    }
    // The tool bar tips are shorter than the menu texts, so they must be set apart from them; Qt
    // would otherwise derive them from the text.
    EXPECT_EQ(Frame().Action(ID_FILE_SAVE)->toolTip(), QStringLiteral("Save"));
    EXPECT_EQ(Frame().Action(ID_FILE_PRINT)->toolTip(), QStringLiteral("Print"));
    QStringList titles;
    for (const QAction* menu : Frame().menuBar()->actions())
        titles.append(menu->text());
    // The blanks are part of the titles and are compared as they stand.
    EXPECT_EQ(titles, QStringList({" Save / Print ", " &Edit ", " Options "}));

    Frame().show();
    ExpectLockPanesLast(*Frame().statusBar(), Frame().LockIndicators(), {"Ready"});
}

TEST_F(PrintAppTest, CaptionFontComesFromTheProfile)
{
    const QString section = QStringLiteral("ImgTitleFont");
    // Green and Blue are left out on purpose, to show that a missing value takes its default while
    // the others are still used.
    Profile::WriteProfileInt(section, QStringLiteral("Height"), 24);
    Profile::WriteProfileInt(section, QStringLiteral("Weight"), 400);
    Profile::WriteProfileInt(section, QStringLiteral("Italic"), 1);
    Profile::WriteProfileInt(section, QStringLiteral("Underline"), 0);
    Profile::WriteProfileString(section, QStringLiteral("FaceName"), QStringLiteral("Courier New"));
    Profile::WriteProfileInt(section, QStringLiteral("Red"), 200);
    WriteThreeNotes();
    const bool started = Start();
    // The section is removed before the ASSERT, which would return at once and leave this font in
    // the profile for later tests.
    Profile::Open()->remove(section);
    ASSERT_TRUE(started);
    // Paragraph 3 is the picture's caption; the picture itself follows in paragraph 5.
    const QTextCharFormat caption = FormatAt(BlockAt(Document(), 3), 0);
    EXPECT_EQ(BlockAt(Document(), 3).text(), QStringLiteral("Chart"));
    EXPECT_EQ(caption.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(CDocumentComposer::SizeInTwips(caption), 360); // 24 x 15
    EXPECT_TRUE(caption.fontItalic());
    EXPECT_FALSE(caption.fontUnderline());
    EXPECT_NE(caption.fontWeight(), QFont::Bold);
    EXPECT_EQ(caption.foreground().color(), QColor(200, 0, 0)); // green and blue from the default colour
}

TEST_F(PrintAppTest, ACaptionFontOutOfItsRangeIsTheDefaultFont)
{
    const QString section = QStringLiteral("ImgTitleFont");
    // Each value is replaced by its own default. Some would go wrong quietly if used: INT_MAX x 15
    // overflows an int, 256 cut to a byte is 0 and would turn the underline off, and 300 cut to a
    // byte is 44, not the 0 expected below.
    Profile::WriteProfileInt(section, QStringLiteral("Height"), INT_MAX);
    Profile::WriteProfileInt(section, QStringLiteral("Weight"), 5000);
    Profile::WriteProfileInt(section, QStringLiteral("Underline"), 256);
    Profile::WriteProfileInt(section, QStringLiteral("Red"), 300);
    WriteThreeNotes();
    const bool started = Start();
    Profile::Open()->remove(section);
    ASSERT_TRUE(started);
    const QTextCharFormat caption = FormatAt(BlockAt(Document(), 3), 0);
    EXPECT_EQ(CDocumentComposer::SizeInTwips(caption), 300); // 20 x 15
    EXPECT_EQ(caption.fontWeight(), QFont::Bold);
    EXPECT_TRUE(caption.fontUnderline());
    EXPECT_EQ(caption.foreground().color(), QColor(0, 0, 0));
}

TEST_F(PrintAppTest, FontCommandRebuildsTheBibliography)
{
    ASSERT_TRUE(Start({WriteBibliography()}));
    Frame().SetFontChooser(
        [](CFontInfo& font)
        {
            // Just the height is changed: 24 x 15 = 360 twips for the entries. The title follows
            // in proportion, so it is not bound to a fixed size.
            font.m_lf.lfHeight = -24; // 18 points
            return true;
        });
    Trigger(ID_CHANGE_FONT);
    EXPECT_EQ(Paragraphs(Document()),
              QStringList({"Bibliography", "", "Ethics. ", "", "Logic. ", "", "Rhetoric. ", ""}));
    EXPECT_EQ(CDocumentComposer::SizeInTwips(FormatAt(BlockAt(Document(), 0), 0)), 450); // 1.25 x 360
    EXPECT_EQ(CDocumentComposer::SizeInTwips(FormatAt(BlockAt(Document(), 2), 0)), 360);
}

TEST_F(PrintAppTest, ProgramRunsOnlyWithSomethingToShow)
{
    // The programs are built into bin/ beside the tests' folder.
    QString folder = qEnvironmentVariable("TW_BIN_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    const QString program = folder + QStringLiteral("/Folvane");
    ASSERT_TRUE(QFile::exists(program)) << "build the Folvane target first: " << program.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program open its window on a machine without a display. The
    // data folder is handed on as well, so that it reads the files written here.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));

    // Nothing has been written yet, so the program must end by itself, and normally: having
    // nothing to show is not an error.
    QProcess empty;
    empty.setProcessEnvironment(env);
    empty.start(program, {});
    ASSERT_TRUE(empty.waitForFinished(60000));
    EXPECT_EQ(empty.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(empty.exitCode(), 0);

    WriteThreeNotes();
    QProcess running;
    running.setProcessEnvironment(env);
    running.start(program, {});
    ASSERT_TRUE(running.waitForStarted(60000));
    // Waiting in vain is the success here: a program still alive after three seconds has found
    // notes to show and kept its window open.
    EXPECT_FALSE(running.waitForFinished(3000));
    running.kill();
    // Waits for the killed program to be gone before the fixture removes the data root under it.
    running.waitForFinished(60000);
}
