// The key-word tree on a real X server: a key word attached to every note of
// the current list through the tree's menu is in the note files after a restart.
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "panels/ControlBarSheet.h"
#include "panels/CtrlKeyWordsPg.h"
#include "panels/KeyWordTreeCtrlSel.h"
#include "platform/Profile.h"
#include "x11/OnScreen.h"

#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// The id is also the day in March, so it has to lie between 1 and 31. The same id gives the same
// date again, and the test relies on this when it later asks a fresh note for the path of a stored
// one.
CNote NoteWith(int id, const QString& keyWords)
{
    CNote note;
    note.m_nId = id;
    note.m_strKeyWords = keyWords;
    note.m_strRtf = QStringLiteral("{\\rtf1\\ansi\\pard Note %1.\\par}").arg(id);
    note.m_strPlainText = QStringLiteral("Note %1.").arg(id);
    note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, id, 9, 0, 0);
    return note;
}

CIdList Ids(std::initializer_list<int> ids)
{
    CIdList list;
    for (int id : ids)
        list.AddTail(CIdList::Id(id));
    return list;
}
} // namespace

TEST(KeyWordTreeOnScreen, AttachingAWordToTheListIsStoredInTheNoteFiles)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    // The files are written before the application exists, so it finds them when it starts. Note 2
    // has no key word and adds no item to the tree.
    for (const CNote& note : {NoteWith(1, "alpha"), NoteWith(2, ""), NoteWith(3, "wild")})
    {
        CNoteList file;
        file.AddNote(note);
        ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
    }
    {
        // The block destroys the first application before the second is made, so what the second
        // one knows has to come from the files.
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        CMainFrame* frame = app.MainFrame();
        frame->setGeometry(0, 0, 1100, 800);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        // Note 3, the one with "wild", is left out of the list. The item therefore starts at 0 of
        // 1, and attaching notes 1 and 2 takes it to 2 of 3.
        frame->ApplyViewList(Ids({1, 2}));
        frame->m_wndCtrlBarSheet->SetActivePage(2);
        CKeyWordTreeCtrlSel* tree = frame->m_wndCtrlBarSheet->KeyWordsPage()->Tree();
        ASSERT_TRUE(
            QTest::qWaitFor([tree] { return tree->isVisible() && tree->Model().ItemCount() == 2; }, 5000));
        EXPECT_EQ(tree->topLevelItem(1)->text(0), QString("wild (0/1)"));

        // An open context menu runs its own event loop, so a timer started before the right click
        // looks for the menu every 50 ms and answers it from inside that loop.
        QTimer pick;
        pick.setInterval(50);
        bool chosen = false;
        QObject::connect(&pick, &QTimer::timeout,
                         [&]
                         {
                             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                             if (!menu)
                                 return;
                             // Stopped first, so that one menu isn't answered twice.
                             pick.stop();
                             OnScreen::KeepScreenshot("keyword-menu.png");
                             for (QAction* a : menu->actions())
                                 if (a->text() == "Attach All Notes In List To This Key Word")
                                 {
                                     menu->setActiveAction(a);
                                     chosen = true;
                                 }
                             // Return triggers the entry made active above. If it wasn't found,
                             // Escape closes the menu, and the wait below fails instead of leaving
                             // it open.
                             OnScreen::Xdo({"key", chosen ? "Return" : "Escape"});
                         });
        pick.start();
        const QPoint at = tree->viewport()->mapToGlobal(tree->LabelRect(1).center());
        OnScreen::Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"});
        // chosen is set before Return is sent, so the menu must also have gone before the choice
        // can have taken effect.
        ASSERT_TRUE(QTest::qWaitFor([&] { return chosen && !QApplication::activePopupWidget(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([tree] { return tree->topLevelItem(1)->text(0) == "wild (2/3)"; }, 5000))
            << tree->topLevelItem(1)->text(0).toStdString();
        QTest::qWait(300);
        OnScreen::KeepScreenshot("keyword-attached.png");
        app.ExitInstance();
    }
    {
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        const CKeyWord* wild = app.m_KeyWords.Find("wild");
        ASSERT_NE(wild, nullptr);
        // Notes 1 and 2 from the menu, and note 3, which had the word from the start.
        EXPECT_EQ(wild->m_NoteIds.GetCount(), 3);
        CNoteList stored;
        stored.ReadNoteFile(NoteWith(1, "").GetFilePath());
        ASSERT_NE(stored.FindNote(1), nullptr);
        // The new word is added behind the old one, and the stored text ends with a comma although
        // "alpha" was written without one.
        EXPECT_EQ(stored.FindNote(1)->m_strKeyWords, QString("alpha, wild,"));
        app.ExitInstance();
    }
    Profile::Open()->clear();
}
