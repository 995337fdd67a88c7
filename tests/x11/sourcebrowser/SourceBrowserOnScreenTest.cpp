// The source browser on a real X server: opened from the Sources menu's
// command to filter and select, then from the note editor to give a new note
// its source.
#include "common/TestSupport.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "panels/SourcePreviewWnd.h"
#include "panels/SourcesListWnd.h"
#include "panels/ViewSourcesDlg.h"
#include "platform/Profile.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/QtPrompts.h"
#include "x11/OnScreen.h"

#include <QAction>
#include <QComboBox>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
using OnScreen::ClickAt;
using OnScreen::ClickOnScreen;
using OnScreen::KeepScreenshot;
using OnScreen::WhenModal;
using OnScreen::Xdo;

// The id must be among the sources now shown: once a filter has dropped a source, it has no row
// here to click.
QPoint EntryCentre(const CSourcesListWnd* list, int id)
{
    return list->ShownSources().GetSource(id)->m_rcItem.ToQRect().center();
}
} // namespace

// One run of the program covers both ways into the browser. Each dialog blocks the call that opens
// it, so the steps for a dialog are registered before the command that shows it.
TEST(SourceBrowserOnScreen, BrowseAndFilterThenPickTheSourceOfANewNote)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    {
        CSourceList sources;
        // Two of the three rows share Oxford, so that filter must leave 2 sources and drop Logic.
        const std::tuple<int, const char*, const char*> rows[] = {
            {1001, "Ethics", "Oxford"}, {1002, "Logic", "Cambridge"}, {1003, "Rhetoric", "Oxford"}};
        for (const auto& [id, title, publication] : rows)
        {
            CSource s;
            s.m_nId = id;
            s.m_nStyle = StyleGenericByTitle;
            s.m_strGuidKey = QStringLiteral("{G%1}").arg(id);
            s.m_Fields.SetAt(FieldTitle, QString::fromLatin1(title));
            s.m_Fields.SetAt(FieldPublication, QString::fromLatin1(publication));
            sources.AddSource(s);
        }
        ASSERT_TRUE(sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), CAuthorList()));
    }
    QtPrompts prompts;
    // Installed before the program starts, so that a prompt during the start already finds it.
    SetPrompts(&prompts);
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.m_nSaveWarning = 0;
    app.m_nEnableSpellCheck = 0;
    CMainFrame& frame = *app.MainFrame();
    frame.setGeometry(0, 0, 1150, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_TRUE(frame.CommandAction(ID_SOURCES_VIEW)->isEnabled());

    // Browse mode: the publication filter, then a click on a source.
    int selected = -1;
    // The steps run inside the dialog's own modal loop. If the dialog never opens, selected keeps
    // its -1 and the check after the command fails.
    WhenModal<CViewSourcesDlg>(
        [&selected](CViewSourcesDlg* dialog)
        {
            CSourcesListWnd* list = dialog->List();
            EXPECT_EQ(list->ShownSources().GetCount(), 3);
            ClickOnScreen(dialog->Filter(2));
            // The click has opened the filter's list; two steps down reach Oxford and Return takes
            // it.
            Xdo({"key", "Down", "Down", "Return"});
            EXPECT_EQ(dialog->Filter(2)->currentText(), QStringLiteral("Oxford"));
            EXPECT_EQ(list->ShownSources().GetCount(), 2);
            // The row's centre is asked for after filtering, so it belongs to the list as it now
            // stands.
            ClickAt(list, EntryCentre(list, 1003), 1);
            // Copied out while the dialog still exists, for the check after the command returns.
            selected = list->SelectedId();
            QTest::qWait(200);
            KeepScreenshot("source-browser.png");
            ClickOnScreen(dialog->Button(CViewSourcesDlg::IDC_SELECT));
        });
    // Returns once the browser has closed, so the checks below see the finished result.
    frame.OnCommand(ID_SOURCES_VIEW);
    EXPECT_EQ(selected, 1003);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(app.m_rcViewSrc.IsRectEmpty());

    // Select mode from the note editor: a double-click on empty space picks
    // nothing; one on a source picks it.
    CEditNoteDlg& editor = app.m_dlgEditNote;
    int pickedInPreview = -1;
    // Two levels of modal dialogs: the outer steps drive the editor, and the inner ones are
    // registered before the click that opens the browser on top of it.
    WhenModal<CEditNoteDlg>(
        [&editor, &pickedInPreview](CEditNoteDlg*)
        {
            WhenModal<CViewSourcesDlg>(
                [](CViewSourcesDlg* dialog)
                {
                    CSourcesListWnd* list = dialog->List();
                    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Source"));
                    // Halfway across and 20 pixels above the bottom edge, below the three rows, so
                    // the double-click meets no source and the dialog has to stay open.
                    ClickAt(list, QPoint(list->width() / 2, list->height() - 20), 2);
                    EXPECT_TRUE(dialog->isVisible());
                    KeepScreenshot("source-browser-select.png");
                    ClickAt(list, EntryCentre(list, 1002), 2);
                    // The double-click alone accepts the source and closes the browser; the Select
                    // button is not used here.
                    EXPECT_FALSE(dialog->isVisible());
                });
            ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_CHOOSE_SOURCE));
            // Read after the browser has closed, when the editor's preview should hold the picked
            // source.
            pickedInPreview = editor.SourcePreview()->Source().m_nId;
            EXPECT_TRUE(editor.SourcePreview()->Source().m_strCitation.contains(QStringLiteral("Logic")));
            ClickOnScreen(editor.NoteText());
            Xdo({"type", "--delay", "15", "Syllogisms"});
            QTest::qWait(200);
            KeepScreenshot("note-with-source.png");
            ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_SAVE));
        });
    frame.OnCommand(ID_NOTES_ADD);
    EXPECT_EQ(pickedInPreview, 1002);
    // No note was written before the start, so the saved one must be the only current note.
    ASSERT_EQ(app.m_CurrentNotes.GetCount(), 1);
    EXPECT_EQ(app.m_CurrentNotes.GetAt(0)->m_Source.m_nId, 1002);
    app.ExitInstance();
    // The prompts object is local to this test, so the global pointer to it is dropped before it
    // goes out of scope.
    SetPrompts(nullptr);
    Profile::Open()->clear();
}
