// The options sheet on a real X server: opened from the menu with the mouse,
// the source size typed in, and the cards drawn again with it. With
// TW_SCREENSHOT_DIR set, the steps are kept as pictures to look at.
#include "common/OnScreen.h"
#include "common/Steps.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "mainwnd/OptGeneralPg.h"
#include "mainwnd/OptionsPropSheet.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"
#include "widgets/Orv3StageButton.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
using TestSupport::KeepShot;
using TestSupport::ScreenShotOf;

// True only if xdotool could be started and ended with 0. execute blocks until then, so the
// application handles the resulting events only after this returns.
bool Xdo(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool ClickAt(const QPoint& global)
{
    return Xdo({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

bool ClickOn(QWidget* widget)
{
    return ClickAt(widget->mapToGlobal(widget->rect().center()));
}

// Stores one book, one note with that book as its source, and a last-view list naming the note. A
// failed ASSERT leaves just this helper; the caller notices through its own check of the note
// count.
void WriteNoteWithSource()
{
    CAuthorList authors;
    CSourceList sources;
    CSource book;
    book.m_nId = 1;
    book.m_nType = SourceBook;
    book.m_nStyle = StyleGenericByTitle;
    book.m_Fields.SetAt(FieldTitle, QStringLiteral("Annals of the River Trade, 1700-1850"));
    book.m_Fields.SetAt(FieldPublication, QStringLiteral("Riverside Press"));
    sources.AddSource(book);
    ASSERT_TRUE(sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), authors));
    CNote note;
    note.m_nId = 101;
    note.m_strRtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 "
                                   "The river trade grew with the new locks.\\par}");
    note.m_strPlainText = QStringLiteral("The river trade grew with the new locks.");
    note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, 1, 9, 0, 0);
    note.m_Source = book;
    CNoteList file;
    file.AddNote(note);
    ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
    CIdList shown;
    // The id must be that of the note above, or the application would start without a card to
    // compare.
    shown.AddTail(101);
    ASSERT_TRUE(shown.SaveToFile(AppPaths::GetFullPath(QStringLiteral("Data Files/LastViewList.dat"))));
}
} // namespace

TEST(OptionsOnScreen, TheSourceSizeTypedInTheSheetRedrawsTheCards)
{
    Profile::Open()->clear();
    // Settings are written after the clear, which would wipe them, and before InitInstance, so
    // that they are in place at the start.
    Profile::WriteProfileString("Options", "ProgVersion", "1.34");
    Profile::WriteProfileInt("Options", "ShowCtrlBar", 0);
    // The data root has to exist before the files are written and app comes after both. Locals are
    // destroyed in reverse order, so the folder outlives the application.
    TestSupport::ScopedDataRoot root;
    WriteNoteWithSource();
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ASSERT_EQ(app.m_CurrentNotes.GetCount(), 1);
    CNotesView* view = frame->GetActiveView();
    QTest::qWait(300);
    // Taken before anything is changed, as the picture the redrawn cards are compared with.
    const QImage before = ScreenShotOf(view);
    KeepShot(before, "options-1-before.png");

    QAction* optionsMenu = nullptr;
    for (QAction* action : frame->menuBar()->actions())
        if (action->text() == QStringLiteral(" &Options"))
            optionsMenu = action;
    ASSERT_NE(optionsMenu, nullptr);

    // Null until the step that waits for the sheet finds it. The steps capture by reference, so
    // the later ones use the pointer stored there.
    COptionsPropSheet* sheet = nullptr;
    QImage after;
    // Add only collects the steps, and Run below carries them out. A step returns false while its
    // condition doesn't hold, which is how the waits for the menu, the sheet and the new size
    // work.
    TestSupport::Steps steps;
    steps.Add("a click on Options",
              [&]
              {
                  // The place is worked out when the step runs, so it fits the window as it then
                  // stands.
                  const QRect title = frame->menuBar()->actionGeometry(optionsMenu);
                  return ClickAt(frame->menuBar()->mapToGlobal(title.center()));
              });
    steps.Add("the menu opens", [&] { return optionsMenu->menu()->isVisible(); });
    steps.Add("a click on Edit Options...",
              [&]
              {
                  QMenu* menu = optionsMenu->menu();
                  QAction* edit = menu->actions().value(0);
                  // The click goes to the first item whatever its text, so this check tells when
                  // another entry has taken that place.
                  EXPECT_EQ(edit->text(), QString("Edit Options..."));
                  return ClickAt(menu->mapToGlobal(menu->actionGeometry(edit).center()));
              });
    steps.Add("the sheet opens",
              [&]
              {
                  // The cast gives null for no modal window as well as for one of another kind, so
                  // both count as not open yet.
                  sheet = qobject_cast<COptionsPropSheet*>(QApplication::activeModalWidget());
                  return sheet != nullptr && sheet->isVisible();
              });
    steps.Add("50 typed as the source size",
              [&]
              {
                  KeepShot(ScreenShotOf(sheet), "options-2-sheet.png");
                  // Ctrl+A selects the old value so that 50 replaces it; without it a field
                  // showing 10 could end up as 1050. Tab needs a call of its own because xdotool's
                  // type takes all arguments after it as text.
                  return ClickOn(sheet->m_pgGeneral->m_editSourceSize) &&
                         Xdo({"key", "ctrl+a", "type", "50"}) && Xdo({"key", "Tab"});
              });
    steps.Add("the cards are drawn again",
              [&]
              {
                  // The application takes the new size while the sheet is still open, so this
                  // waits for the value without OK having been clicked.
                  if (app.m_nSourceSize != 50)
                      return false;
                  QTest::qWait(300);
                  after = ScreenShotOf(view);
                  return true;
              });
    steps.Add("the other pages show",
              [&]
              {
                  KeepShot(ScreenShotOf(sheet), "options-3-sheet.png");
                  for (int page : {1, 2})
                  {
                      sheet->m_tabPages->setCurrentIndex(page);
                      QTest::qWait(100);
                      // Pages 1 and 2 become options-5 and options-6, which leaves number 4 to the
                      // picture of the redrawn cards.
                      KeepShot(ScreenShotOf(sheet), QStringLiteral("options-%1-page.png").arg(page + 4));
                  }
                  sheet->m_tabPages->setCurrentIndex(0);
                  return true;
              });
    steps.Add("OK closes the sheet", [&] { return ClickOn(sheet->m_btnOK); });
    // An empty result means that every step was done; otherwise it names the one that hung. The
    // function passed in closes a dialog or menu left open, which would hold up the rest of the
    // test.
    const QString stuck =
        steps.Run(30000,
                  [&]
                  {
                      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                          dialog->reject();
                      if (QWidget* popup = QApplication::activePopupWidget())
                          popup->close();
                  });
    EXPECT_TRUE(stuck.isEmpty()) << "stuck at: " << stuck.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    KeepShot(after, "options-4-after.png");
    // A null picture would also differ from before, so without this check the comparison below
    // could pass although nothing was redrawn.
    ASSERT_FALSE(after.isNull());
    EXPECT_NE(before, after);
    // The default of 0 makes a missing entry fail as well as a wrong one.
    EXPECT_EQ(Profile::GetProfileInt("Options", "SourceSize", 0), 50);
    app.ExitInstance();
    // Cleared after ExitInstance, so that settings stored on the way out don't reach the next
    // test.
    Profile::Open()->clear();
}
