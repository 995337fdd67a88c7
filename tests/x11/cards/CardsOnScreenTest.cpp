// The main window on a real X server: a data root's notes shown as cards,
// selected, reordered by dragging and deleted after the confirmation box.
// With TW_SCREENSHOT_DIR set, every step is saved as a picture to look at.
#include "common/OnScreen.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "widgets/QtPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
using TestSupport::KeepShot;
const auto Keep = KeepShot;

// What the X server shows of a window once it has drawn what is pending.
QImage Shot(QWidget* widget)
{
    // Pending paint events are handled first, then 100 ms give the X server time to show the
    // result. Without the wait the picture could still hold the state before the last action.
    QApplication::processEvents();
    QTest::qWait(100);
    return TestSupport::ScreenShotOf(widget);
}

// The ids come in list order, so comparing them checks the order of the cards as well as which
// ones are there.
QList<int> Ids(const CNoteList& list)
{
    QList<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.append(list.GetAt(i)->m_nId);
    return ids;
}

// The bodies differ in fonts, colour, numbering and text size, to give the cards varied work. Six
// notes share the four by i % 4, so notes 105 and 106 repeat the first two.
const char* const kBodies[] = {
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red200\\green0\\blue0;}\\pard\\f0\\fs20 The river trade grew with the \\b new locks\\b0  "
    "of 1780; see \\i Annals\\i0 , chapter 3, and www.example.org for the maps.\\par"
    "\\f1\\fs28\\cf1 A second paragraph in a larger serif face.\\cf0\\par}",
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 Short note on membrane "
    "proteins.\\par}",
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 Evidence from the 1998 survey:\\par"
    "{\\pntext\\f0 1)\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent300{\\pntxta )}}"
    "\\fi-300\\li300 sample sizes were small\\par{\\pntext\\f0 2)\\tab}the method was not blind\\par"
    "\\pard\\f0\\fs20 Follow up with the authors.\\par}",
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs32 Quantum fields\\fs20 : a reading "
    "list "
    "for the seminar, with notes on each chapter and the exercises worth doing first.\\par}",
};
// Matched to kBodies by index; both arrays need the same length and order. The texts are shortened
// and not an exact conversion of the RTF.
const char* const kPlain[] = {
    "The river trade grew with the new locks of 1780; see Annals, chapter 3.\nA second paragraph.",
    "Short note on membrane proteins.",
    "Evidence from the 1998 survey:\nsample sizes were small\nthe method was not blind\nFollow up.",
    "Quantum fields: a reading list for the seminar.",
};

// The app is never started with InitInstance here; SetUp fills in the settings, files and index
// that the window works from. The data root is declared before the app, so it is made first and
// removed last.
class CardsOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.m_nShowCats = 1;
        app.m_nShowSources = 1;
        app.m_nCatsTop = 0;
        app.m_nSourceTop = 1;
        app.m_nNoteSortID = -1;
        LoadSkinBitmaps(app.m_SkinBitmaps);
        // The logo is read from the source tree, since the fresh data root does not hold it.
        app.m_dibLogo.LoadFromFile(TestSupport::SourceDir() + "/resources/DataFiles/Logo.bmp", false);

        CSourceList sources;
        CSource book;
        book.m_nId = 1;
        book.m_nType = SourceBook;
        book.m_nStyle = StyleGenericByTitle;
        book.m_Fields.SetAt(FieldTitle, QStringLiteral("Annals of the River Trade, 1700-1850"));
        book.m_Fields.SetAt(FieldPublication, QStringLiteral("Riverside Press"));
        sources.AddSource(book);
        ASSERT_TRUE(sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), app.m_Authors));

        // Several notes can have the same file path, so they are gathered by path first and each
        // file is then written once with its whole list.
        QHash<QString, CNoteList> files;
        for (int i = 0; i < 6; ++i)
        {
            CNote note;
            note.m_nId = 101 + i;
            note.m_strRtf = QString::fromLatin1(kBodies[i % 4]);
            note.m_strPlainText = QString::fromLatin1(kPlain[i % 4]);
            note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, 1 + i, 9, 0, 0);
            note.m_Categories.Reset(true);
            // Notes 101, 103 and 105 are filed under History/Trade; the other three have no
            // category.
            if (i % 2 == 0)
            {
                note.m_Categories.SetLevel(CCategoryLevel(0, "History", ""));
                note.m_Categories.SetLevel(CCategoryLevel(1, "Trade", "History"));
            }
            // Only note 101 cites the book with id 1; -1 means no source.
            note.m_Source.m_nId = i == 0 ? 1 : -1;
            files[note.GetFilePath()].AddNote(note);
            wanted.AddTail(CIdList::Id(note.m_nId));
        }
        for (auto it = files.begin(); it != files.end(); ++it)
        {
            ASSERT_TRUE(it.value().WriteNoteFile(it.key()));
            // The files are written without the app's help, so its index is told which ids each
            // one holds.
            app.m_NoteFileIndex.Add(CNoteFileEntry(it.key(), it.value().GetNoteIds()));
        }
        // Kept equal to the notes written above; the deletion at the end is expected to bring it
        // down to 5.
        app.m_nTotalNotes = 6;
        SetPrompts(&prompts);
    }

    // The prompts object belongs to the fixture, so the global pointer to it is dropped before the
    // fixture is destroyed.
    void TearDown() override { SetPrompts(nullptr); }

    // The middle of the text frame of the card at a list position.
    QPoint InCard(int index) const
    {
        // The rectangles exist only after a layout and move with the cards, so the point is worked
        // out anew for each use. The index must be a valid list position.
        const CNote* note = app.m_CurrentNotes.GetAt(index);
        return QPoint(note->m_rcCard.left + 25, note->m_rcTextFrame.top + 8);
    }

    TestSupport::ScopedDataRoot root;
    CNotesApp app;
    QtPrompts prompts;
    CIdList wanted;
};

TEST_F(CardsOnScreenTest, ShowsSelectsReordersAndDeletesCards)
{
    CMainFrame frame;
    frame.setGeometry(40, 40, 1000, 720);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CNotesView* view = frame.GetActiveView();
    ASSERT_NE(view, nullptr);
    view->m_bMouseReady = true;

    // Empty: the logo in the middle of the white list area.
    QImage shot = Shot(view);
    Keep(shot, "cards-1-empty.png");
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(Qt::white));

    frame.ApplyViewList(wanted);
    ASSERT_EQ(app.m_CurrentNotes.GetCount(), 6);
    shot = Shot(view);
    Keep(shot, "cards-2-new.png");
    // New cards carry the yellow frame.
    const CRect first = app.m_CurrentNotes.GetAt(0)->m_rcCard;
    // Two samples at the same height tell the borders apart: 7 pixels in from the card's left edge
    // is the yellow frame, 3 pixels in the colour around it.
    EXPECT_EQ(QColor(shot.pixel(first.left + 7, first.top + 60)), QColor(0xFF, 0xFF, 0x32));
    EXPECT_EQ(QColor(shot.pixel(first.left + 3, first.top + 60)), QColor(0x66, 0x99, 0x99));

    // A click selects the second card: its frame turns light blue.
    QTest::mouseClick(view, Qt::LeftButton, {}, InCard(1));
    EXPECT_EQ(view->m_nSelectedId, 102);
    EXPECT_TRUE(frame.CommandAction(32780)->isEnabled());
    shot = Shot(view);
    Keep(shot, "cards-3-selected.png");
    const CNote* second = app.m_CurrentNotes.GetAt(1);
    EXPECT_EQ(QColor(shot.pixel(second->m_rcTextFrame.left + 12, second->m_rcTextFrame.top + 40)),
              QColor(0xD6, 0xEC, 0xFF));

    // Drag the first card onto the third: the target is hovered on the way.
    const QPoint from = InCard(0);
    const QPoint to = InCard(2);
    // The press is followed by a short move of 10 pixels and then the jump to the target. The
    // button stays down while the drag state and hover colour are checked.
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from + QPoint(0, 10));
    QTest::mouseMove(view, to);
    EXPECT_TRUE(view->m_bDragging);
    EXPECT_EQ(view->m_nHoverId, 103);
    shot = Shot(view);
    Keep(shot, "cards-4-dragging.png");
    const CNote* target = app.m_CurrentNotes.FindNote(103);
    EXPECT_EQ(QColor(shot.pixel(target->m_rcTextFrame.left + 12, target->m_rcTextFrame.top + 40)),
              QColor(0xC0, 0xC0, 0xC0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    // Note 101 was dropped on 103 and lands behind it: 101, 102, 103 becomes 102, 103, 101, and
    // the rest stay put.
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({102, 103, 101, 104, 105, 106}));
    shot = Shot(view);
    Keep(shot, "cards-5-reordered.png");

    // Delete the dragged note through the card's menu and the confirmation box.
    QString asked;
    // Both timers are set before the right click, because the menu and the box hold up that call
    // until they close. They count from the same moment, leaving about 600 ms between the two
    // handlers.
    QTimer::singleShot(300,
                       [&]
                       {
                           if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                           {
                               Keep(Shot(menu), "cards-6-menu.png");
                               // Index 3 is the fourth action of the menu. An entry added above it
                               // would shift the choice.
                               menu->setActiveAction(menu->actions().at(3));
                               QTest::keyClick(menu, Qt::Key_Return);
                           }
                       });
    QTimer::singleShot(900,
                       [&]
                       {
                           if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                           {
                               asked = box->text();
                               // The whole frame is taken so that the box is seen over the cards.
                               Keep(Shot(&frame), "cards-7-confirm.png");
                               box->button(QMessageBox::Yes)->click();
                           }
                       });
    // After the drag, note 101 is at index 2.
    const QPoint dragged = InCard(2);
    QTest::mousePress(view, Qt::RightButton, {}, dragged);
    // The text stays null when no box appeared, so this also proves that the question was asked.
    EXPECT_EQ(asked, QString("Do you wish to permanently delete this note?"));
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({102, 103, 104, 105, 106}));
    CNoteList file;
    CNote deleted;
    // The id and the source are set as they were when the note was stored, so that GetFilePath
    // leads to the file it was written to.
    deleted.m_nId = 101;
    deleted.m_Source.m_nId = 1;
    file.ReadNoteFile(deleted.GetFilePath());
    EXPECT_EQ(file.FindNote(101), nullptr);
    EXPECT_EQ(app.m_nTotalNotes, 5);
    shot = Shot(view);
    Keep(shot, "cards-8-deleted.png");
}
} // namespace
