// File > "Create Bibliography...": the selection, then the hand-off file.
#include "CommandFixture.h"

#include "common/ScriptedPrompts.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/SourceList.h"
#include "notesdb/sources/SourceFixtures.h"
#include "panels/SelectSourcesDlg.h"
#include "panels/SourcesSelWnd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The author ids, their order (2 before 1) and the publication are the same for every book built
// here, so two books differ in id, title and style alone.
CSource Book(int id, const char* title, int style)
{
    CSource book;
    book.m_nId = id;
    book.m_nType = SourceBook;
    book.m_nStyle = style;
    book.m_AuthorIds = Ids({2, 1});
    book.m_Fields.SetAt(FieldTitle, QString::fromLatin1(title));
    book.m_Fields.SetAt(FieldPublication, QStringLiteral("Lake Press"));
    return book;
}

class BibliographyCommand : public CommandFixture
{
protected:
    // Both data files must be on disk before Start(), because the tests look the books up in
    // m_app.m_Sources without ever adding them there. The three books have three different styles,
    // so a style applied to the wrong book shows up in the output.
    void SetUp() override
    {
        CommandFixture::SetUp();
        ASSERT_TRUE(SampleAuthors().SaveFile(QStringLiteral("Data Files/Authors.dat")));
        CSourceList sources;
        sources.AddSource(Book(1001, "Rivers of the North", StyleApa));
        sources.AddSource(Book(1002, "Bridges and Roads", StyleMla));
        sources.AddSource(Book(1003, "Mountain Passes", StyleHarvard));
        ASSERT_TRUE(sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), SampleAuthors()));
        Start();
    }

    QString BibPath() const { return m_root.Path(QStringLiteral("Data Files/Bib.dat")); }

    // Runs the command; the selection dialog gets script() and then Save, or
    // Cancel.
    void CreateBibliography(const std::function<void(CSelectSourcesDlg&)>& script, bool save = true)
    {
        // Stays false if the command returns without having opened the selection dialog, so that
        // the check after the command fails instead of the script being skipped in silence.
        bool shown = false;
        // Queued before the command starts, because OnCommand does not return while the dialog is
        // open. The zero timer fires from the dialog's own event loop, when the dialog is the
        // active modal widget.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* dialog =
                                   qobject_cast<CSelectSourcesDlg*>(QApplication::activeModalWidget());
                               ASSERT_NE(dialog, nullptr);
                               shown = true;
                               script(*dialog);
                               const int button =
                                   save ? CSelectSourcesDlg::IDC_SAVE : CSelectSourcesDlg::IDC_CANCEL;
                               // This click closes the dialog and lets OnCommand return, so
                               // whatever a test wants to read from the panes has to be read
                               // inside script().
                               qobject_cast<QAbstractButton*>(dialog->GetDlgItem(button))->click();
                           });
        m_app.MainFrame()->OnCommand(ID_FILE_CREATE_BIBLIOGRAPHY);
        EXPECT_TRUE(shown);
    }

    // Moves a source to the other pane as a user would, by double-clicking the middle of its item.
    // The rectangle is looked up just before the click, so a layout changed by an earlier move is
    // taken into account. A source the pane does not show fails the test with its id.
    static void Move(CSourcesSelWnd* pane, int id)
    {
        const CSource* source = pane->ShownSources().GetSource(id);
        ASSERT_NE(source, nullptr) << id;
        QTest::mouseDClick(pane, Qt::LeftButton, Qt::NoModifier, source->m_rcItem.ToQRect().center());
    }
};

TEST_F(BibliographyCommand, TheMenuItemIsOffered)
{
    EXPECT_TRUE(m_app.MainFrame()->CommandAction(ID_FILE_CREATE_BIBLIOGRAPHY)->isEnabled());
}

TEST_F(BibliographyCommand, WritesTheSelectionInItsShownOrderAndFormatting)
{
    struct Case
    {
        const char* name;
        bool sorted;
        bool commonHarvard;
        QList<int> order;
    };
    // The unsorted case picks 1003 before 1001, so a list ordered by id would be noticed. The
    // Harvard case picks 1001 (APA) and 1002 (MLA), because 1003 is Harvard already and would not
    // show whether the common style was applied.
    const Case cases[] = {
        {"unsorted, own formatting", false, false, {1003, 1001}},
        {"sorted, own formatting", true, false, {1001, 1003}},
        {"unsorted, all Harvard", false, true, {1001, 1002}},
    };
    for (const Case& c : cases)
    {
        // Without this, a case that wrote nothing could be compared with the file left by the case
        // before it.
        QFile::remove(BibPath());
        QList<int> shown;
        CreateBibliography(
            [&](CSelectSourcesDlg& dialog)
            {
                // The dialog is expected to open with sorting on, even after an earlier case
                // switched it off, so only the unsorted cases click here.
                if (!c.sorted)
                    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(CSelectSourcesDlg::IDC_SORTED))->click();
                if (c.commonHarvard)
                {
                    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(CSelectSourcesDlg::IDC_SET_ALL))
                        ->click();
                    auto* styles = qobject_cast<QComboBox*>(dialog.GetDlgItem(CSelectSourcesDlg::IDC_STYLE));
                    styles->setCurrentIndex(styles->findData(int(StyleHarvard)));
                    // Qt emits activated only when a user picks an entry, not on setCurrentIndex,
                    // so the signal is sent by hand for the dialog to see the choice.
                    emit styles->activated(styles->currentIndex());
                }
                for (int id : c.order)
                    Move(dialog.AvailablePane(), id);
                // With true as second argument GetSource takes a position instead of an id, which
                // gives the ids from top to bottom as shown.
                for (int i = 0; i < dialog.SelectedPane()->ShownSources().GetCount(); ++i)
                    shown << dialog.SelectedPane()->ShownSources().GetSource(i, true)->m_nId;
            });
        QList<int> order = c.order;
        if (c.sorted)
        {
            // For the sorted case c.order is only the order of the clicks. The order to expect
            // comes from sorting copies of the same two books with the program's own citation
            // sort.
            CSourceList byCitation;
            for (int id : c.order)
                byCitation.AddSource(*m_app.m_Sources.GetSource(id));
            byCitation.SortByCitation(m_app.m_Authors);
            order = {byCitation.GetSource(0, true)->m_nId, byCitation.GetSource(1, true)->m_nId};
        }
        EXPECT_EQ(shown, order) << c.name;

        // The file holds exactly the shown sources, in that order, formatted as chosen.
        CSourceList expected;
        for (int id : shown)
        {
            // A copy, so that forcing Harvard on it leaves the program's source alone. The style
            // check after the loop depends on this.
            CSource source = *m_app.m_Sources.GetSource(id);
            if (c.commonHarvard)
                source.m_nStyle = StyleHarvard;
            expected.AddSource(source);
        }
        QTemporaryDir scratch;
        const QString reference = scratch.filePath(QStringLiteral("Bib.dat"));
        // The reference comes from the same writer as the command's file. Equal bytes therefore
        // prove the choice, order and style of the sources, not the file format itself.
        ASSERT_TRUE(expected.WriteBibliographyFile(reference, m_app.m_Authors));
        const QByteArray written = TestSupport::ReadAll(BibPath());
        EXPECT_EQ(written, TestSupport::ReadAll(reference)) << c.name;
        EXPECT_TRUE(written.contains("Jones")) << c.name; // the authors reached the citations
    }
    // The stored sources keep their own styles.
    EXPECT_EQ(m_app.m_Sources.GetSource(1001)->m_nStyle, int(StyleApa));
}

// Covers two ways to end up without a file: Save with an empty selection, and Cancel with one book
// selected. The data root is fresh, so no earlier Bib.dat can be mistaken for a new one.
TEST_F(BibliographyCommand, NothingSelectedOrCancelledWritesNothing)
{
    CreateBibliography([](CSelectSourcesDlg&) {});
    EXPECT_FALSE(QFile::exists(BibPath()));
    CreateBibliography([](CSelectSourcesDlg& dialog) { Move(dialog.AvailablePane(), 1001); }, false);
    EXPECT_FALSE(QFile::exists(BibPath()));
}

TEST_F(BibliographyCommand, AFailedWriteIsReportedAndKeepsThePreviousFile)
{
    CreateBibliography([](CSelectSourcesDlg& dialog) { Move(dialog.AvailablePane(), 1001); });
    const QByteArray previous = TestSupport::ReadAll(BibPath());
    // If the first write had left nothing, the comparison at the end would hold for two empty
    // results and prove nothing.
    ASSERT_FALSE(previous.isEmpty());

    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    {
        // The 64 byte limit makes the write fail part way. It covers this command only and ends
        // with the block.
        const TestSupport::ScopedFileSizeLimit fullDisk(64);
        CreateBibliography(
            [](CSelectSourcesDlg& dialog) {
                // Selects three books where the earlier file holds one, so a successful write
                // could not produce the same bytes as before.
                qobject_cast<QAbstractButton*>(dialog.GetDlgItem(CSelectSourcesDlg::IDC_SELECT_ALL))->click();
            });
    }
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QStringLiteral("Create Bibliography Failed"));
    EXPECT_EQ(TestSupport::ReadAll(BibPath()), previous);
}
} // namespace
