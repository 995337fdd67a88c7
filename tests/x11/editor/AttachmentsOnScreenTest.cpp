/*
 * Attaches two files to a new note through the real dialogs, then shows the note on a card and
 * opens its picture in the viewer. Three modal windows take part, and each is driven by a timer
 * set before the call or click that opens it. File choices are answered from a script, while
 * clicks and typing go through the X server. The stored names, the card's rectangles and one pixel
 * of the picture show that the attachments came through.
 */
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/AttachmentsDlg.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/AttachmentList.h"
#include "notesdb/NoteList.h"
#include "notesdb/PictureCache.h"
#include "platform/Profile.h"
#include "widgets/NotificationDlg.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/ViewImageWnd.h"
#include "x11/OnScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using OnScreen::ClickOnScreen;
using OnScreen::KeepScreenshot;
using OnScreen::Xdo;

TEST(AttachmentsOnScreen, APictureAndAPdfAttachedThroughTheDialogAreStoredAndShownOnTheCard)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    ScriptedPrompts prompts;
    CNotesApp app;
    // InitInstance is not called, so the settings that matter are set directly on the app.
    app.m_nSaveWarning = 0;
    app.m_nEnableSpellCheck = 0;
    app.m_nShowCats = 0;
    app.m_nShowSources = 0;
    QMainWindow frame;
    frame.setGeometry(0, 0, 1180, 820);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    app.m_dlgBusy = new CNotificationDlg(&frame);

    QDir().mkpath(root.Path("picked"));
    const QString png = root.Path("picked/map.png");
    // One plain colour and a known size, so that a single pixel and the viewer's image size can be
    // checked later.
    QImage picture(160, 90, QImage::Format_RGB32);
    picture.fill(QColor(20, 160, 90));
    ASSERT_TRUE(picture.save(png));
    const QString pdf = root.Path("picked/paper.pdf");
    // A header and an end marker are enough: the test looks at the stored name and the icon, not
    // at pages.
    ASSERT_TRUE(TestSupport::WriteAll(pdf, "%PDF-1.4\n%%EOF\n"));

    CEditNoteDlg& editor = app.m_dlgEditNote;
    CNote newNote;
    editor.SetNote(&frame, &newNote, CNote(), false);
    bool dialogSeen = false;
    QTimer::singleShot(
        300, &editor,
        [&]
        {
            editor.activateWindow();
            // Typed keys go to the focused window, so the text control must have the focus first;
            // the wait gives up after 5 seconds.
            QTest::qWaitFor([&editor] { return QApplication::focusWidget() == editor.NoteText(); }, 5000);
            Xdo({"type", "--delay", "15", "Field map and paper"});
            // Set before the click on the attachments button, as that click opens a dialog that is
            // modal.
            QTimer::singleShot(300, &editor,
                               [&]
                               {
                                   auto* dialog =
                                       qobject_cast<CAttachmentsDlg*>(QApplication::activeModalWidget());
                                   if (!dialog)
                                       return;
                                   dialogSeen = true;
                                   // The answer has to be waiting before Add is clicked, because
                                   // the click asks for the file.
                                   prompts.AnswerOpenFile(png);
                                   ClickOnScreen(dialog->AddButton());
                                   // A PNG is no image by its extension: the user makes it one.
                                   dialog->TypeCombo()->setCurrentIndex(0);
                                   // Changing the index in code does not emit activated, so it is
                                   // emitted by hand for the dialog to take up the new type.
                                   dialog->TypeCombo()->activated(0);
                                   // Its show flag stays as the unknown type left it: shown as an icon.
                                   EXPECT_TRUE(dialog->AsIconBox()->isChecked());
                                   // Clears the box, so the card shows the picture itself and not
                                   // an icon.
                                   ClickOnScreen(dialog->AsIconBox());
                                   prompts.AnswerOpenFile(pdf);
                                   ClickOnScreen(dialog->AddButton());
                                   QTest::qWait(200);
                                   KeepScreenshot("attachments-dialog.png");
                                   ClickOnScreen(dialog->SaveButton());
                               });
            ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_ATTACHMENTS));
            QTest::qWait(200);
            ClickOnScreen(editor.GetDlgItem(CEditNoteDlg::IDC_SAVE));
            // Should the save not close the editor, it is cancelled here. Otherwise DoModal would
            // never return and the test would hang instead of failing.
            if (editor.isVisible())
            {
                ADD_FAILURE() << "the editor is still open";
                editor.done(IDCANCEL);
            }
        });
    ASSERT_EQ(editor.DoModal(), int(IDOK));
    ASSERT_TRUE(dialogSeen);

    ASSERT_EQ(newNote.m_Attachments.GetCount(), 2);
    // The names are numbered from 1 with seven digits. The PNG, made an image by the user, is
    // stored as .bmp, while the PDF keeps its extension.
    EXPECT_EQ(newNote.m_Attachments.GetAt(0)->m_strStoredFileName, QString("0000001.bmp"));
    EXPECT_EQ(newNote.m_Attachments.GetAt(1)->m_strStoredFileName, QString("0000002.pdf"));
    const QDir store(CAttachmentList::StoreFolder());
    EXPECT_TRUE(store.exists("0000001.bmp"));
    EXPECT_TRUE(store.exists("0000002.pdf"));

    // On the card: the picture at its own size and the PDF's icon.
    CNotesView view(&frame);
    frame.setCentralWidget(&view);
    app.m_CurrentNotes.AddNote(newNote);
    app.m_CurrentNotes.ReloadImages();
    QTest::qWait(200);
    view.RecalcLayout(false);
    view.update();
    QTest::qWait(100);
    // Pictures are decoded apart from the layout, so the test waits for that to finish and then
    // lets the view repaint.
    CPictureCache::Instance().WaitForDecoding();
    QTest::qWait(200);
    const CNote& card = *app.m_CurrentNotes.GetAt(0);
    const CRect shown = card.m_Attachments.GetAt(0)->m_rcVisiblePicture;
    // The rectangle is one pixel wider than the 160-pixel picture.
    ASSERT_EQ(shown.Width(), 161);
    EXPECT_FALSE(card.m_Attachments.GetAt(1)->m_rcIcon.IsRectEmpty());
    const QImage shot = view.grab().toImage();
    // 80 across and 45 down is the middle of the 160 by 90 picture, well away from its edges.
    EXPECT_EQ(shot.pixel(shown.left + 80, shown.top + 45), qRgb(20, 160, 90));
    KeepScreenshot("attachments-card.png");

    // Opened from the card, the picture shows in the viewer, which a double-click closes.
    QSize viewed;
    QTimer::singleShot(300, &view,
                       [&viewed]
                       {
                           auto* viewer = qobject_cast<CViewImageDlg*>(QApplication::activeModalWidget());
                           if (!viewer)
                               return;
                           viewed = viewer->ImageWindow()->Image().GetSize();
                           KeepScreenshot("attachments-viewer.png");
                           ClickOnScreen(viewer->ImageWindow());
                           // The click before this one has already put the pointer on the picture,
                           // so the double-click needs no position.
                           Xdo({"click", "--repeat", "2", "1"});
                       });
    view.OpenAttachment(*card.m_Attachments.GetAt(0));
    // The size stays invalid when no viewer was found, so the comparison fails in that case.
    EXPECT_EQ(viewed, QSize(160, 90));
    // setCentralWidget made the frame the owner, but the view lives on the stack. It is taken back
    // so that the frame never deletes it.
    frame.takeCentralWidget();
}
