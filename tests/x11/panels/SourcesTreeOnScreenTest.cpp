// The sources tree on a real X server: a click on a source, sent through the X
// server, makes its notes the cards of the main window.
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "panels/ControlBarSheet.h"
#include "panels/CtrlSourcesPg.h"
#include "panels/SourcesTreeCtrlSel.h"
#include "platform/Profile.h"
#include "x11/OnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Sorted so that a check depends on which notes are current, not on the order the list holds them
// in.
QList<int> SortedIds(const CNoteList& list)
{
    QList<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.append(list.GetAt(i)->m_nId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Flattens the top two levels of the tree in display order. A child's text gets two leading
// spaces, so a source nested under a group never compares equal to the same source at the top
// level.
QStringList Labels(const QTreeWidget* tree)
{
    QStringList labels;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
    {
        labels.append(tree->topLevelItem(i)->text(0));
        for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
            labels.append("  " + tree->topLevelItem(i)->child(c)->text(0));
    }
    return labels;
}
} // namespace

TEST(SourcesTreeOnScreen, ClickingASourceShowsTheCardsOfItsNotes)
{
    TestSupport::ScopedDataRoot root;
    // Cleared at both ends of the test, so settings neither come in from an earlier test nor stay
    // for a later one.
    Profile::Open()->clear();
    // Ethics (1001): notes 1, 2; Logic (1002): note 3; note 4 has no source.
    CSourceList sources;
    for (const auto& [id, title] : {std::pair{1001, "Ethics"}, std::pair{1002, "Logic"}})
    {
        CSource source;
        source.m_nId = id;
        source.m_strGuidKey = QStringLiteral("{G%1}").arg(id);
        source.m_Fields.SetAt(FieldTitle, QString::fromUtf8(title));
        sources.AddSource(source);
    }
    ASSERT_TRUE(sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), CAuthorList()));
    // Indexed by note id less one, with 0 for no source: note 3 reads sourceOf[2], 1002, while
    // note 4 reads 0 and is given -1 below.
    const int sourceOf[] = {1001, 1001, 1002, 0};
    QMap<QString, CNoteList> files;
    for (int id = 1; id <= 4; ++id)
    {
        CNote note;
        note.m_nId = id;
        note.m_Source.m_nId = sourceOf[id - 1] > 0 ? sourceOf[id - 1] : -1;
        note.m_strRtf = QStringLiteral("{\\rtf1\\ansi\\pard Note %1.\\par}").arg(id);
        note.m_strPlainText = QStringLiteral("Note %1.").arg(id);
        note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, id, 9, 0, 0);
        // The note names its own file. Notes that share a path gather in one list and are written
        // together, and the first note of a path creates its list.
        files[note.GetFilePath()].AddNote(note);
    }
    for (auto it = files.begin(); it != files.end(); ++it)
        ASSERT_TRUE(it.value().WriteNoteFile(it.key()));

    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.m_nCtrlBarSortSrc = 30;
    CMainFrame& frame = *app.MainFrame();
    frame.setGeometry(40, 40, 1000, 720);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    frame.m_wndCtrlBarSheet->SetActivePage(1);
    CSourcesTreeCtrlSel* tree = frame.m_wndCtrlBarSheet->SourcesPage()->Tree();
    // Three rows are the entry for notes without a source and the two sources. The click needs the
    // tree visible and filled, since its position comes from the laid-out row.
    ASSERT_TRUE(
        QTest::qWaitFor([tree] { return tree->isVisible() && tree->topLevelItemCount() == 3; }, 5000));
    // The second number counts the notes of the row and the first those picked, so every row
    // starts at 0.
    EXPECT_EQ(Labels(tree), (QStringList{"<NO_SOURCE> (0/1)", "Ethics (0/2)", "Logic (0/1)"}));

    // Item 0 is the entry without a source, so item 1 is Ethics. The icon's centre is mapped from
    // the viewport to the screen, which is what the pointer command works in.
    const QPoint at =
        tree->viewport()->mapToGlobal(tree->IconRect(tree->Model().TopLevelItems()[1]).center());
    OnScreen::Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    // The click comes back through the X server as an event, so the wait must keep the event loop
    // running until the notes change.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return SortedIds(app.m_CurrentNotes) == QList<int>({1, 2});
        },
        5000))
        << SortedIds(app.m_CurrentNotes).size();
    EXPECT_EQ(Labels(tree), (QStringList{"<NO_SOURCE> (0/1)", "Ethics (2/2)", "Logic (0/1)"}));
    QApplication::processEvents();
    CNotesView* view = frame.GetActiveView();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < app.m_CurrentNotes.GetCount(); ++i)
    {
        const CRect& card = app.m_CurrentNotes.GetAt(i)->m_rcCard;
        // A width above zero shows that the card was laid out; the next check also accepts a card
        // only partly inside the view.
        EXPECT_GT(card.Width(), 0) << app.m_CurrentNotes.GetAt(i)->m_nId;
        EXPECT_TRUE(view->rect().intersects(card.ToQRect())) << app.m_CurrentNotes.GetAt(i)->m_nId;
    }
    OnScreen::KeepScreenshot("sources-ethics.png");

    // Another grouping rebuilds the tree and keeps the picked notes ticked.
    QComboBox* combo = frame.m_wndCtrlBarSheet->SourcesPage()->GroupingCombo();
    // The entry is found by its stored value, not its position, and the handler is then called
    // directly.
    combo->setCurrentIndex(combo->findData(20));
    frame.m_wndCtrlBarSheet->SourcesPage()->OnCbnSelchangeShowSourcesBy();
    EXPECT_EQ(app.m_nCtrlBarSortSrc, 20);
    // Sources without authors have no group in that grouping.
    EXPECT_EQ(Labels(tree), (QStringList{"<NO_SOURCE> (0/1)"}));
    app.ExitInstance();
    Profile::Open()->clear();
}
