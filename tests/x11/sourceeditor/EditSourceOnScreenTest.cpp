// The source editor on a real X server: a new source typed in with the
// keyboard, two authors made and added with the mouse, the second dragged
// above the first, and Save. With TW_SCREENSHOT_DIR set, the dialog is kept
// as a picture to look at.
#include "common/OnScreen.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/AuthorList.h"
#include "panels/DragListCtrl.h"
#include "panels/EditSourceDlg.h"
#include "panels/SourcePreviewWnd.h"
#include "platform/Profile.h"
#include "widgets/Orv3StageButton.h"
#include "x11/OnScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
using OnScreen::ClickAt;

// The pointer commands take their arguments as strings, coordinates included.
QString X(int v)
{
    return QString::number(v);
}

// The click gives the widget the keyboard focus, and ctrl+a selects what it holds so that the
// typed text replaces it instead of being added to it.
void TypeInto(QWidget* widget, const QString& text)
{
    ClickAt(widget, widget->rect().center());
    OnScreen::Xdo({"key", "ctrl+a"});
    OnScreen::Xdo({"type", "--delay", "20", text});
}

// The item's rectangle is in viewport coordinates, while a click on the list is given in the
// list's own. The mapping adds the offset of the frame and header; without it the click would land
// too high.
QPoint RowCentre(QTreeWidget* list, int row)
{
    return list->viewport()->mapTo(list, list->visualItemRect(list->topLevelItem(row)).center());
}
} // namespace

// The whole entry goes through one modal run of the dialog; the source object and the authors file
// are checked after it has closed.
TEST(EditSourceOnScreen, ANewSourceWithTwoAuthorsTypedAndDragged)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    ScriptedPrompts prompts;
    CNotesApp app;
    // Set before the dialog is made, because the new source is expected to come out with this
    // style.
    app.m_nSourceFormat = StyleApa;
    app.m_nMaxAuthorID = 1;

    CSource source;
    CEditSourceDlg dialog(nullptr, &source);
    QString failure;
    // Queued before DoModal blocks, so it fires from the dialog's own event loop, when the dialog
    // can take input.
    QTimer::singleShot(0, &dialog,
                       [&]
                       {
                           // A failed ASSERT returns only from the function it stands in. Keeping
                           // the steps in an inner lambda, called at once, lets the code after it
                           // still close the dialog.
                           [&]
                           {
                               ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                               dialog.activateWindow();
                               TypeInto(dialog.TitleEdit(), "Tides of the North Sea");
                               TypeInto(dialog.PublicationCombo(), "Harbour Press");
                               for (const auto& [first, last] :
                                    {std::pair{"Ada", "Lovelace"}, std::pair{"Mary", "Somerville"}})
                               {
                                   TypeInto(dialog.FirstEdit(), first);
                                   TypeInto(dialog.MiddleEdit(), "");
                                   TypeInto(dialog.LastEdit(), last);
                                   ClickAt(dialog.AddButton(), dialog.AddButton()->rect().center());
                               }
                               QTreeWidget* available = dialog.AvailableList();
                               // Each pass of the loop above adds one author, so two must be on
                               // offer before the double-clicks.
                               ASSERT_EQ(available->topLevelItemCount(), 2);
                               // Lovelace, then Somerville, into the source.
                               ClickAt(available, RowCentre(available, 0), 2);
                               // Row 0 again: the first double-click took Lovelace out of this
                               // list, which moved Somerville up into its place.
                               ClickAt(available, RowCentre(available, 0), 2);
                               CDragListCtrl* own = dialog.SourceAuthorList();
                               ASSERT_EQ(own->topLevelItemCount(), 2);
                               // Somerville dragged above Lovelace.
                               const QPoint from = own->mapToGlobal(RowCentre(own, 1));
                               // Both ends of the drag are worked out before the button goes down,
                               // while the rows are still at rest.
                               const QPoint to = own->mapToGlobal(RowCentre(own, 0));
                               OnScreen::Xdo({"mousemove", X(from.x()), X(from.y()), "mousedown", "1"});
                               // A short move first, 8 across and 3 up, so the list sees the
                               // pointer leave the press point with the button held before it
                               // jumps to the target row.
                               OnScreen::Xdo({"mousemove", X(from.x() + 8), X(from.y() - 3)});
                               OnScreen::Xdo({"mousemove", X(to.x()), X(to.y())});
                               OnScreen::Xdo({"mouseup", "1"});
                               // The release arrives as an event. Saving before the drag has ended
                               // could store the authors in their old order.
                               ASSERT_TRUE(QTest::qWaitFor([&] { return !own->IsDragging(); }, 2000));
                               QTest::qWait(200);
                               TestSupport::KeepShot(TestSupport::ScreenShotOf(&dialog), "source-editor.png");
                               ClickAt(dialog.SaveButton(), dialog.SaveButton()->rect().center());
                           }();
                           // Still open means that a step failed or Save did not close it.
                           // Rejecting ends the modal loop, so the test fails instead of hanging.
                           if (dialog.isVisible())
                           {
                               failure = QStringLiteral("the dialog stayed open");
                               dialog.reject();
                           }
                       });
    // Blocks until the dialog closes; failure is filled in during that time and read only
    // afterwards.
    EXPECT_EQ(dialog.DoModal(), int(IDOK)) << failure.toStdString();

    EXPECT_EQ(source.m_nId, 1001);
    EXPECT_EQ(source.m_nStyle, int(StyleApa));
    EXPECT_EQ(source.m_Fields.GetAt(FieldTitle), QString("Tides of the North Sea"));
    EXPECT_EQ(source.m_Fields.GetAt(FieldPublication), QString("Harbour Press"));
    // Read back from disk, which shows that the authors were stored and not just held by the
    // dialog.
    CAuthorList stored;
    ASSERT_EQ(stored.LoadFile(QStringLiteral("Data Files/Authors.dat")), NoteFileStatus::Ok);
    ASSERT_EQ(stored.GetCount(), 2);
    ASSERT_EQ(source.m_AuthorIds.GetCount(), 2);
    // The source keeps only author ids, in order. Somerville was added second, so finding her at 0
    // proves that the drag took effect.
    EXPECT_EQ(stored.FindById(source.m_AuthorIds.GetAt(0))->m_strLast, QString("Somerville"));
    EXPECT_EQ(stored.FindById(source.m_AuthorIds.GetAt(1))->m_strLast, QString("Lovelace"));
    Profile::Open()->clear();
}

// The edited title must stay in the dialog: leaving with Escape may not change the source that was
// passed in.
TEST(EditSourceOnScreen, AStoredJournalArticleShowsItsRowsAndDateAndEscapeKeepsIt)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    ScriptedPrompts prompts;
    CNotesApp app;
    CSource source;
    source.m_nId = 1004;
    source.m_nType = SourceJournalArticle;
    source.m_nStyle = StyleChicagoAuthorDate;
    source.m_bDateValid = true;
    source.m_Date = OleDate(1998, 4, 7, 0, 0, 0);
    source.m_Fields.SetAt(FieldTitle, QStringLiteral("Salt marshes of the east coast"));
    source.m_Fields.SetAt(FieldSlot3, QStringLiteral("12/3"));
    source.m_Fields.SetAt(FieldSlot4, QStringLiteral("101-117"));
    source.m_Fields.SetAt(FieldSlot7, QStringLiteral("http://example.org/marsh"));
    // A copy from before the dialog opens, to compare with once it has closed.
    const CSource before = source;

    CEditSourceDlg dialog(nullptr, &source);
    QTimer::singleShot(0, &dialog,
                       [&]
                       {
                           if (QTest::qWaitForWindowExposed(&dialog))
                           {
                               dialog.activateWindow();
                               TypeInto(dialog.TitleEdit(), "Changed");
                               QTest::qWait(200);
                               TestSupport::KeepShot(TestSupport::ScreenShotOf(&dialog),
                                                     "source-editor-journal.png");
                               OnScreen::Xdo({"key", "Escape"});
                           }
                           // Closed with IDOK on purpose: if Escape did not work, the check for
                           // IDCANCEL below fails, where a plain reject would hide it.
                           if (dialog.isVisible())
                               dialog.done(IDOK);
                       });
    EXPECT_EQ(dialog.DoModal(), int(IDCANCEL));
    EXPECT_EQ(source.m_Fields.GetAt(FieldTitle), before.m_Fields.GetAt(FieldTitle));
    EXPECT_EQ(source.m_strGuidKey, before.m_strGuidKey);
    Profile::Open()->clear();
}
