/*
 * Opens the viewer for a note from an archive and the overview of differences between two notes,
 * and works both on a real X display. In each test a timer started before DoModal runs the script
 * inside the dialog's own event loop, and the script closes the dialog with a click. What the
 * dialog did is checked after DoModal returns, through its result code, the note or the widgets.
 * NoteWith gives the notes the same category and key word, so that a test adds just the
 * differences it wants.
 */
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/AttachmentsDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/NotesApp.h"
#include "panels/EditImpNoteDlg.h"
#include "panels/ImportDifferencesDlg.h"
#include "panels/importnote/ImportNoteFixtures.h"
#include "platform/Profile.h"
#include "widgets/NotificationDlg.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/ViewImageWnd.h"
#include "x11/OnScreen.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

using OnScreen::ClickOnScreen;
using OnScreen::KeepScreenshot;
using OnScreen::Xdo;

namespace
{
// An archive note in a category with a key word.
CNote NoteWith(const QString& text, const OleDate& modified)
{
    // The namespace has to be spelled out, because the unqualified name would call this function
    // again.
    CNote note = ImportNoteFixtures::NoteWith(text, modified);
    note.m_Categories.SetLevel(
        CCategoryLevel(0, QStringLiteral("Field Work"), QStringLiteral("<UNASSIGNED>")));
    note.m_strKeyWords = QStringLiteral("survey");
    return note;
}

class ImportNoteOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        // Created here and not as a plain member, so that the settings are cleared before the
        // application is constructed. TearDown destroys it first, while m_frame still exists, and
        // then clears the settings again.
        m_app = std::make_unique<CNotesApp>();
        m_frame.setGeometry(0, 0, 1100, 800);
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_app->m_dlgBusy = new CNotificationDlg(&m_frame);
    }

    void TearDown() override
    {
        m_app.reset();
        Profile::Open()->clear();
    }

    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    QMainWindow m_frame;
    std::unique_ptr<CNotesApp> m_app;
};
} // namespace

TEST_F(ImportNoteOnScreen, TheViewerShowsAnArchiveNoteOpensItsPictureAndSavesWhatWasTyped)
{
    const QString folder = m_root.Path("Data Files/ImportTemp-x11");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 200));
    // The file carries the attachment's stored name, under which the viewer finds it in the
    // folder; IMG_0412.bmp is merely the name it had when attached.
    ASSERT_TRUE(picture.save(folder + "/0000004.bmp", "BMP"));

    CNote note = NoteWith("Transect three, low tide.", OleDate(2022, 6, 1, 14, 5, 0));
    // Nothing was put into this data root's sources or authors, so the note brings its source
    // along and the source its author, linked by number 1.
    note.m_Source.m_nId = 2;
    note.m_Source.m_strGuidKey = QStringLiteral("{ARCHIVE-SOURCE}");
    note.m_Source.m_Fields.SetAt(0, QStringLiteral("Shore Survey Handbook"));
    note.m_Source.m_AuthorIds.AddTail(1);
    CAuthor author;
    author.m_nId = 1;
    author.m_strFirst = QStringLiteral("Ines");
    author.m_strLast = QStringLiteral("Vartan");
    note.m_Source.m_Authors.AddAuthor(author);
    CAttachment photo;
    photo.m_strTitle = QStringLiteral("Transect photo");
    photo.m_strStoredFileName = QStringLiteral("0000004.bmp");
    photo.m_strAttachedFileName = QStringLiteral("IMG_0412.bmp");
    photo.m_nType = CAttachment::TypeImage;
    note.m_Attachments.Add(photo);

    // The viewer gets the note by pointer and saves into it, so the checks at the end read note
    // itself.
    CEditImpNoteDlg dlg(&m_frame, &note, folder);
    bool pictureShown = false;
    QTimer::singleShot(400, &dlg,
                       [&]
                       {
                           KeepScreenshot("import-note-viewer.png");
                           // A double-click on the title opens the unpacked picture.
                           // The picture's window is closed as soon as it shows.
                           auto* poll = new QTimer(&dlg);
                           // The picture opens in a modal window with an event loop of its own,
                           // which can hold up the script below until it closes. A timer still
                           // fires in that loop and can close the window from inside.
                           QObject::connect(poll, &QTimer::timeout, &dlg,
                                            [&pictureShown, poll]
                                            {
                                                // Until the picture shows, the active modal widget
                                                // is the viewer dialog itself; the cast then yields
                                                // null and the poll goes on.
                                                auto* viewer = qobject_cast<CViewImageDlg*>(
                                                    QApplication::activeModalWidget());
                                                if (!viewer)
                                                    return;
                                                pictureShown = true;
                                                // Stopped before the window is closed, so that no
                                                // further tick acts on it.
                                                poll->stop();
                                                viewer->reject();
                                            });
                           poll->start(20);
                           QTableWidget* list = dlg.AttachmentList();
                           const QRect cell = list->visualItemRect(list->item(0, 0));
                           const QPoint at = list->viewport()->mapToGlobal(cell.center());
                           // Two quick clicks at one spot, sent in a single call, make the
                           // double-click.
                           Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                                "--repeat", "2", "1"});
                           // After a timeout the script simply goes on, and the check of
                           // pictureShown after DoModal reports it. The poll is stopped once more
                           // for that case, as its own callback never did so.
                           QTest::qWaitFor([&] { return pictureShown; }, 5000);
                           poll->stop();
                           // Gives the picture's window time to disappear, so that the next click
                           // reaches the note text beneath it.
                           QTest::qWait(150);

                           ClickOnScreen(dlg.NoteText());
                           // The click gives the text the focus but leaves the caret where it
                           // landed; Ctrl+End makes the typing go to the end.
                           Xdo({"key", "ctrl+End"});
                           Xdo({"type", "--delay", "15", " Revisited."});
                           ClickOnScreen(dlg.GetDlgItem(CEditImpNoteDlg::IDC_SAVE));
                           // Without this, a missed Save button would leave DoModal waiting for
                           // ever.
                           if (dlg.isVisible())
                           {
                               ADD_FAILURE() << "the viewer is still open";
                               dlg.done(IDCANCEL);
                           }
                       });
    ASSERT_EQ(dlg.DoModal(), int(IDOK));
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(note.m_strPlainText, QString("Transect three, low tide. Revisited."));
    // Saving stamps the note with a new time, later than the date it was created with here.
    EXPECT_GT(note.m_dtModified, OleDate(2022, 6, 1, 14, 5, 0));
}

TEST_F(ImportNoteOnScreen, TheDifferencesShowTheChangedLinesAndCloseWithTheButton)
{
    CNote import =
        NoteWith("Site A: sand\nSite B: gravel and shells\nSite C: rock\nSite D: mud\nSite E: clay",
                 OleDate(2022, 6, 2, 16, 8, 0));
    CNote database = NoteWith("Site A: sand\nSite B: gravel\nSite C: rock", OleDate(2022, 6, 1, 14, 5, 0));
    import.m_strKeyWords = QStringLiteral("survey, sediment");
    CAttachment file;
    file.m_strTitle = QStringLiteral("Sieve results");
    file.m_strStoredFileName = QStringLiteral("0000002.csv");
    import.m_Attachments.Add(file);

    CImportDifferencesDlg dlg(import, database, &m_frame);
    QTimer::singleShot(400, &dlg,
                       [&]
                       {
                           KeepScreenshot("import-differences.png");
                           ClickOnScreen(dlg.CloseButton());
                           if (dlg.isVisible())
                           {
                               ADD_FAILURE() << "the overview is still open";
                               dlg.done(IDCANCEL);
                           }
                       });
    // The Close button gives IDOK and the fallback above IDCANCEL, so a missed button fails here
    // as well.
    EXPECT_EQ(dlg.DoModal(), int(IDOK));
    // From 1 June 14:05 to 2 June 16:08 is one day, two hours and three minutes; NEWER because the
    // import has the later date.
    EXPECT_EQ(dlg.Header()->text(),
              QString("The import note is 1 days, 2 hours, and 3 minutes NEWER than the "
                      "same note currently in the database."));
    EXPECT_EQ(dlg.DifferencesList()->item(1, 0)->text(), QString("Text Changed:"));
    // Line 2 differs, lines 4 and 5 are new: the rest stays unmarked.
    const QTextDocument& text = *dlg.ImportText()->document();
    const QColor marked = ColorFromColorref(CImportDifferencesDlg::kChangedLineColor);
    // Reads the colour of the line's first piece of text. A line without text has no such piece,
    // so this works only for non-empty lines, as all five here are.
    const auto background = [&](int line)
    {
        const QTextBlock block = text.findBlockByNumber(line);
        return QTextCursor(block).block().begin().fragment().charFormat().background().color();
    };
    // Blocks count from 0: 1, 3 and 4 are sites B, D and E, and 0 and 2 below are sites A and C.
    for (int line : {1, 3, 4})
        EXPECT_EQ(background(line), marked) << line;
    for (int line : {0, 2})
        EXPECT_NE(background(line), marked) << line;
}
