// A bibliography from end to end on a display: a source of two authors made in
// the source editor and tied to a note, chosen in the selection dialog by a
// real double-click, handed to the print/save program and saved by it as RTF.
#include "FolvaneSave.h"

#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "panels/EditSourceDlg.h"
#include "panels/SelectSourcesDlg.h"
#include "panels/SourcesSelWnd.h"
#include "platform/Profile.h"
#include "platform/Prompts.h"
#include "platform/richtext/RtfPlainText.h"
#include "widgets/Orv3StageButton.h"
#include "x11/OnScreen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace
{
using OnScreen::KeepScreenshot;
using OnScreen::When;
using OnScreen::Xdo;

// Ctrl+A selects what the field holds, so the typed keys replace it instead of being added to it.
void Type(QWidget* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// The two halves of the test run in separate app sessions: the first leaves the source in m_source
// and in the data files, the second starts from those files. The profile is cleared before and
// after, so no setting leaks in from another test or out to one.
class BibliographyOnScreen : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }

    // In the source editor: a book of two new authors, stored as the source
    // browser stores what the editor hands back.
    void CreateSourceInTheEditor()
    {
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        CSource fresh;
        CEditSourceDlg editor(app.MainFrame(), &fresh);
        // The step is set up before DoModal, which returns only once the editor has closed; it
        // then runs inside the dialog's own event loop.
        When([&editor] { return editor.isVisible(); },
             [&editor]
             {
                 Type(editor.TitleEdit(), QStringLiteral("Salt Roads of the Sahel"));
                 const int apa = editor.StyleCombo()->findData(int(StyleApa));
                 editor.StyleCombo()->setCurrentIndex(apa);
                 // setCurrentIndex does not emit activated, which Qt keeps for a choice made by
                 // the user, so the signal is emitted by hand.
                 emit editor.StyleCombo()->activated(apa);
                 for (const auto& [first, middle, last] :
                      {std::tuple{"Helen", "", "Ward"}, std::tuple{"Peter", "J", "Okafor"}})
                 {
                     editor.FirstEdit()->setText(QString::fromLatin1(first));
                     editor.MiddleEdit()->setText(QString::fromLatin1(middle));
                     editor.LastEdit()->setText(QString::fromLatin1(last));
                     editor.AddButton()->click();
                     // The new author is selected in the table: a double-click gives it
                     // to the source.
                     QTreeWidget* table = editor.AvailableList();
                     const QList<QTreeWidgetItem*> chosen = table->selectedItems();
                     // The double-click needs one row to aim at. With none selected, first() would
                     // have nothing to return.
                     ASSERT_EQ(chosen.size(), 1);
                     const QPoint at = table->visualItemRect(chosen.first()).center();
                     QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                     QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                 }
                 editor.SaveButton()->click();
             });
        ASSERT_EQ(editor.DoModal(), int(IDOK));
        ASSERT_EQ(fresh.m_AuthorIds.GetCount(), 2);
        // A positive id shows that the editor numbered the source. The second session looks it up
        // by this id.
        ASSERT_GT(fresh.m_nId, 0);
        app.m_Sources.AddSource(fresh);
        ASSERT_TRUE(app.m_Sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), app.m_Authors));
        // The citation is built while the app and its author list still exist. m_source keeps the
        // finished text for the comparison at the end.
        fresh.FormatCitation(app.m_Authors);
        m_source = fresh;
        app.ExitInstance();
    }

    // A note tied to the source, as the note editor saves it.
    void StoreNoteOfTheSource()
    {
        CNote note;
        note.m_nId = 1;
        note.m_dtCreated = OleDate(2026, 12, 1, 9, 0, 0);
        note.m_strRtf = QStringLiteral("{\\rtf1 Caravans carried salt south.}");
        note.m_strPlainText = QStringLiteral("Caravans carried salt south.");
        note.m_Source = m_source;
        CNoteList file;
        file.AddNote(note);
        // The path is asked of the note after its id, date and source are set, so it belongs to
        // the finished note.
        ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
    }

    // The data root lives as long as the fixture, so both app sessions and the print/save program
    // work on the same folder.
    TestSupport::ScopedDataRoot m_root;
    CSource m_source;
};

TEST_F(BibliographyOnScreen, ChosenSourceReachesTheSavedDocument)
{
    CreateSourceInTheEditor();
    // A failed ASSERT in the helper returns only from the helper, so the test has to stop here
    // itself.
    ASSERT_FALSE(HasFailure());
    StoreNoteOfTheSource();
    // Trimmed, because the text is later searched for inside a longer document, where white space
    // at its ends could differ.
    const QString citation = m_source.m_strCitation.trimmed();
    ASSERT_TRUE(citation.contains(QStringLiteral("Ward")) && citation.contains(QStringLiteral("Okafor")))
        << citation.toStdString();
    const int id = m_source.m_nId;
    const QString bib = m_root.Path(QStringLiteral("Data Files/Bib.dat"));
    {
        // The block ends this app before the print/save program is started in the same process.
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        const CSource* stored = app.m_Sources.GetSource(id);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->m_NoteIds.GetCount(), 1); // the note is tied to it

        // Set only in the innermost step, so it stays false when the dialog never opened or an
        // ASSERT left a step early.
        bool chosen = false;
        When([] { return qobject_cast<CSelectSourcesDlg*>(QApplication::activeModalWidget()) != nullptr; },
             [&, id]
             {
                 auto* dialog = qobject_cast<CSelectSourcesDlg*>(QApplication::activeModalWidget());
                 CSourcesSelWnd* available = dialog->AvailablePane();
                 const CSource* entry = available->ShownSources().GetSource(id);
                 ASSERT_NE(entry, nullptr);
                 // The item rectangle is in the pane's own coordinates, and the final 2 makes it a
                 // double-click.
                 OnScreen::ClickAt(available, entry->m_rcItem.ToQRect().center(), 2);
                 // The click travels through the X server and takes effect later, so Save is
                 // pressed only once the right pane shows the one source.
                 When([dialog] { return dialog->SelectedPane()->ShownSources().GetCount() == 1; },
                      [&, dialog]
                      {
                          chosen = true;
                          KeepScreenshot(QStringLiteral("bibliography-selection.png"));
                          qobject_cast<QAbstractButton*>(dialog->GetDlgItem(CSelectSourcesDlg::IDC_SAVE))
                              ->click();
                      });
             });
        // The trigger comes last because the selection dialog is modal: the steps above run before
        // this call returns.
        app.MainFrame()->CommandAction(ID_FILE_CREATE_BIBLIOGRAPHY)->trigger();
        EXPECT_TRUE(chosen);
        app.ExitInstance();
    }
    ASSERT_TRUE(QFile::exists(bib));

    // The print/save program, started on the hand-off file, saves the document.
    QTemporaryDir out;
    const QByteArray rtf = SaveBibliographyAsRtf(bib, out.path());
    // A failed start or save gives empty bytes, which are caught here before the text is read.
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    const QString text = RtfPlainText::FromRtf(rtf, QStringLiteral("\n"));
    // Paragraphs are joined with the line break passed to FromRtf, so this also proves that the
    // heading stands alone on the first line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bibliography\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(citation)) << text.toStdString() << "\n" << citation.toStdString();
}
} // namespace
