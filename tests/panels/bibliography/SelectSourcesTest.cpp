// The bibliography's source selection: the two panes and the dialog.
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/SourceList.h"
#include "notesdb/sources/SourceFixtures.h"
#include "panels/SelectSourcesDlg.h"
#include "panels/SourcesSelWnd.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// One row of the table below: the id and title of a book, the formatting it is stored with, and
// the id of its first author.
struct Stored
{
    int id;
    const char* title;
    int style;
    int indent;
    int etAl;
    int firstAuthor;
};

// Stored against the alphabetical order of their citations ("Rivers...",
// "Jones...", "Brown..."), each with formatting of its own.
const Stored kStored[] = {
    {1001, "Rivers of the North", StyleGenericByTitle, 2, 6, 1},
    {1002, "Bridges and Roads", StyleApa, 4, 2, 2},
    {1003, "Mountain Passes", StyleChicagoHumanities, 0, 9, 3},
};

// Builds a source with its stored formatting but no citation; a test that compares citations calls
// FormatCitation itself.
CSource Book(const Stored& s)
{
    CSource book;
    book.m_nId = s.id;
    book.m_nType = SourceBook;
    book.m_nStyle = s.style;
    book.m_nIndent = s.indent;
    book.m_nEtAlLimit = s.etAl;
    // The second author is the next one in the cycle 1, 2, 3: first author 1 gives 2, 2 gives 3,
    // and 3 wraps round to 1. The two ids therefore never coincide and stay within 1 to 3.
    book.m_AuthorIds = Ids({s.firstAuthor, s.firstAuthor % 3 + 1});
    book.m_Fields.SetAt(FieldTitle, QString::fromLatin1(s.title));
    book.m_Fields.SetAt(FieldPublication, QStringLiteral("Lake Press"));
    return book;
}

// Runs the dialog over three stored books without showing it: most tests call its controls
// directly or send mouse events to a pane. Setup takes a copy of the source file's bytes and
// teardown compares them, so each test also checks that moving and reformatting left the file
// alone.
class SelectSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from an empty profile, so settings left by an earlier test cannot change what the
        // dialog opens with.
        Profile::Open()->clear();
        m_app.m_Authors = SampleAuthors();
        CSourceList sources;
        for (const Stored& s : kStored)
            sources.AddSource(Book(s));
        ASSERT_TRUE(sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), m_app.m_Authors));
        m_storedBytes = TestSupport::ReadAll(m_root.Path(QStringLiteral("Data Files/Sources.dat")));
        // Called by hand because the dialog is not run modally here. It follows the save, as the
        // panes are expected to show the stored books.
        m_dialog.OnInitDialog();
    }
    void TearDown() override
    {
        // The dialog never writes the stored sources.
        EXPECT_EQ(TestSupport::ReadAll(m_root.Path(QStringLiteral("Data Files/Sources.dat"))), m_storedBytes);
        Profile::Open()->clear();
    }

    // Reads the pane from top to bottom. With true as second argument GetSource takes a position;
    // without it, as in Shown, it takes a source id.
    static QList<int> IdsShown(const CSourcesSelWnd* pane)
    {
        QList<int> ids;
        for (int i = 0; i < pane->ShownSources().GetCount(); ++i)
            ids << pane->ShownSources().GetSource(i, true)->m_nId;
        return ids;
    }
    // Null when the pane does not hold the source, which DoubleClick relies on. Tests that
    // dereference the result first make sure the source is there.
    static const CSource* Shown(const CSourcesSelWnd* pane, int id)
    {
        return pane->ShownSources().GetSource(id);
    }

    // Double-clicks the entry of the source, or empty space below the entries.
    static void DoubleClick(CSourcesSelWnd* pane, int id)
    {
        // The fallback is a point 3 pixels above the bottom edge. It is empty space only while the
        // entries do not fill the pane, which holds for three books; an id such as -1 matches no
        // source and so leads here.
        QPoint at(pane->width() / 3, pane->height() - 3);
        if (const CSource* s = Shown(pane, id))
            at = s->m_rcItem.ToQRect().center();
        QTest::mouseDClick(pane, Qt::LeftButton, Qt::NoModifier, at);
    }
    QCheckBox* Check(int id) const { return qobject_cast<QCheckBox*>(m_dialog.GetDlgItem(id)); }
    // QAbstractButton::click does nothing on a disabled button, so a control must be enabled for
    // this to have an effect.
    void Click(int id) const { qobject_cast<QAbstractButton*>(m_dialog.GetDlgItem(id))->click(); }

    // Common formatting: MLA, indent 5, "et al" 3.
    void SetAllToMla()
    {
        Click(CSelectSourcesDlg::IDC_SET_ALL);
        auto* styles = qobject_cast<QComboBox*>(m_dialog.GetDlgItem(CSelectSourcesDlg::IDC_STYLE));
        styles->setCurrentIndex(styles->findData(int(StyleMla)));
        // Setting the index from code does not make a QComboBox emit activated, which is reserved
        // for a choice by the user, so the signal is sent by hand.
        emit styles->activated(styles->currentIndex());
        // The spin boxes need no such help: setValue emits valueChanged when the number differs,
        // and 5 and 3 differ from the initial 3 and 6.
        qobject_cast<QSpinBox*>(m_dialog.GetDlgItem(CSelectSourcesDlg::IDC_INDENT))->setValue(5);
        qobject_cast<QSpinBox*>(m_dialog.GetDlgItem(CSelectSourcesDlg::IDC_ET_AL))->setValue(3);
    }

    // Members are built in this order and destroyed in reverse, so the data root is there before
    // the program and the dialog and outlives them both.
    TestSupport::ScopedDataRoot m_root;
    CNotesApp m_app;
    // What teardown expects to find in the source file. A test that saves the file again has to
    // read this again too.
    QByteArray m_storedBytes;
    CSelectSourcesDlg m_dialog;
};

TEST_F(SelectSources, StartsWithEverySourceAvailableSortedAndIndividualFormatting)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Select Sources For Bibliography"));
    // By citation Brown (1003) comes before Jones (1002) and Rivers (1001), the reverse of the
    // stored order, so an unsorted pane would fail here.
    EXPECT_EQ(IdsShown(m_dialog.AvailablePane()), QList<int>({1003, 1002, 1001}));
    EXPECT_TRUE(IdsShown(m_dialog.SelectedPane()).isEmpty());
    EXPECT_TRUE(Check(CSelectSourcesDlg::IDC_SORTED)->isChecked());
    EXPECT_TRUE(Check(CSelectSourcesDlg::IDC_INDIVIDUAL)->isChecked());
    EXPECT_FALSE(Check(CSelectSourcesDlg::IDC_SET_ALL)->isChecked());
    // With individual formatting the common values have no use, so their controls and labels are
    // disabled, though they already hold the defaults checked next.
    for (int id : {CSelectSourcesDlg::IDC_STYLE, CSelectSourcesDlg::IDC_STYLE_LABEL,
                   CSelectSourcesDlg::IDC_INDENT, CSelectSourcesDlg::IDC_INDENT_LABEL,
                   CSelectSourcesDlg::IDC_ET_AL, CSelectSourcesDlg::IDC_ET_AL_LABEL})
        EXPECT_FALSE(m_dialog.GetDlgItem(id)->isEnabled()) << id;
    EXPECT_EQ(qobject_cast<QSpinBox*>(m_dialog.GetDlgItem(CSelectSourcesDlg::IDC_INDENT))->value(), 3);
    EXPECT_EQ(qobject_cast<QSpinBox*>(m_dialog.GetDlgItem(CSelectSourcesDlg::IDC_ET_AL))->value(), 6);
    // Pane entries: at least 44 pixels, the 28-pixel icon centred beside the text.
    const CSource* first = Shown(m_dialog.AvailablePane(), 1002);
    EXPECT_GE(first->m_rcItem.Height(), 44);
    EXPECT_EQ(first->m_rcIcon.Width(), 28);
    // The icon spans 6 to 34 pixels from the entry's left edge, which leaves 11 pixels before the
    // text at 45.
    EXPECT_EQ(first->m_rcIcon.left, first->m_rcItem.left + 6);
    EXPECT_EQ(first->m_rcText.left, first->m_rcItem.left + 45);
}

TEST_F(SelectSources, DoubleClickMovesASourceAndBackWithItsOwnFormatting)
{
    CSourcesSelWnd* available = m_dialog.AvailablePane();
    CSourcesSelWnd* selected = m_dialog.SelectedPane();
    DoubleClick(available, 1003);
    EXPECT_EQ(IdsShown(available), QList<int>({1002, 1001}));
    EXPECT_EQ(IdsShown(selected), QList<int>({1003}));
    // A source that has just been moved becomes the selected entry of the pane that receives it.
    EXPECT_EQ(selected->SelectedId(), 1003);
    EXPECT_TRUE(Shown(selected, 1003)->m_bSelected);

    // Empty space sends no source: nothing moves either way.
    DoubleClick(available, -1);
    DoubleClick(selected, -1);
    EXPECT_EQ(IdsShown(available), QList<int>({1002, 1001}));
    EXPECT_EQ(IdsShown(selected), QList<int>({1003}));

    // Under common formatting the source takes it; moved back it has its own again.
    SetAllToMla();
    EXPECT_EQ(Shown(selected, 1003)->m_nStyle, int(StyleMla));
    DoubleClick(selected, 1003);
    EXPECT_TRUE(IdsShown(selected).isEmpty());
    EXPECT_EQ(IdsShown(available), QList<int>({1003, 1002, 1001}));
    const CSource* back = Shown(available, 1003);
    // These are the values 1003 has in kStored. The MLA style, indent 5 and limit 3 it carried on
    // the other side must not stick to it.
    EXPECT_EQ(back->m_nStyle, int(StyleChicagoHumanities));
    EXPECT_EQ(back->m_nIndent, 0);
    EXPECT_EQ(back->m_nEtAlLimit, 9);
}

TEST_F(SelectSources, SelectAllAndClearAllMoveEverySource)
{
    // One source is moved beforehand, so "Select All" has to add the other two to a pane that is
    // not empty, without losing or doubling the first.
    DoubleClick(m_dialog.AvailablePane(), 1001);
    Click(CSelectSourcesDlg::IDC_SELECT_ALL);
    EXPECT_TRUE(IdsShown(m_dialog.AvailablePane()).isEmpty());
    EXPECT_EQ(IdsShown(m_dialog.SelectedPane()), QList<int>({1003, 1002, 1001}));
    Click(CSelectSourcesDlg::IDC_CLEAR_ALL);
    EXPECT_EQ(IdsShown(m_dialog.AvailablePane()), QList<int>({1003, 1002, 1001}));
    EXPECT_TRUE(IdsShown(m_dialog.SelectedPane()).isEmpty());
}

TEST_F(SelectSources, CommonFormattingReachesEverySelectedSourceAndIsTakenBack)
{
    CSourcesSelWnd* selected = m_dialog.SelectedPane();
    // The three sources meet the common formatting in three ways: 1001 is already selected when it
    // is set, 1002 arrives later by double-click, and 1003 comes with "Select All".
    DoubleClick(m_dialog.AvailablePane(), 1001);
    SetAllToMla();
    for (int id : {CSelectSourcesDlg::IDC_STYLE, CSelectSourcesDlg::IDC_INDENT, CSelectSourcesDlg::IDC_ET_AL})
        EXPECT_TRUE(m_dialog.GetDlgItem(id)->isEnabled()) << id;
    EXPECT_FALSE(Check(CSelectSourcesDlg::IDC_INDIVIDUAL)->isChecked());
    // One moved later by double-click, the rest by "Select All ->".
    DoubleClick(m_dialog.AvailablePane(), 1002);
    Click(CSelectSourcesDlg::IDC_SELECT_ALL);
    // Stops the test if a source is missing, since the loop below dereferences what Shown returns.
    ASSERT_EQ(IdsShown(selected).size(), 3);
    CSource expected;
    for (const Stored& s : kStored)
    {
        const CSource* shown = Shown(selected, s.id);
        EXPECT_EQ(shown->m_nStyle, int(StyleMla)) << s.id;
        EXPECT_EQ(shown->m_nIndent, 5) << s.id;
        EXPECT_EQ(shown->m_nEtAlLimit, 3) << s.id;
        // Formatted with them: the citation of a copy carrying the same values.
        CSource copy = Book(s);
        copy.m_nStyle = StyleMla;
        copy.m_nIndent = 5;
        copy.m_nEtAlLimit = 3;
        copy.FormatCitation(m_app.m_Authors);
        CSourceList out;
        m_dialog.GetSelectedSources(out);
        // Equal field values alone would not show that the text was rebuilt. Comparing with a
        // freshly formatted copy catches a citation still in the stored style.
        EXPECT_EQ(out.GetSource(s.id)->m_strCitation, copy.m_strCitation) << s.id;
    }

    // Clicking the checked box leaves it checked.
    Click(CSelectSourcesDlg::IDC_SET_ALL);
    EXPECT_TRUE(Check(CSelectSourcesDlg::IDC_SET_ALL)->isChecked());
    EXPECT_EQ(Shown(selected, 1001)->m_nStyle, int(StyleMla));

    Click(CSelectSourcesDlg::IDC_INDIVIDUAL);
    EXPECT_TRUE(Check(CSelectSourcesDlg::IDC_INDIVIDUAL)->isChecked());
    EXPECT_FALSE(Check(CSelectSourcesDlg::IDC_SET_ALL)->isChecked());
    for (int id : {CSelectSourcesDlg::IDC_STYLE, CSelectSourcesDlg::IDC_INDENT, CSelectSourcesDlg::IDC_ET_AL})
        EXPECT_FALSE(m_dialog.GetDlgItem(id)->isEnabled()) << id;
    for (const Stored& s : kStored)
    {
        // Each source gets back its own values rather than a shared default: 1002 returns to
        // indent 4 and limit 2, 1003 to indent 0 and limit 9.
        const CSource* shown = Shown(selected, s.id);
        EXPECT_EQ(shown->m_nStyle, s.style) << s.id;
        EXPECT_EQ(shown->m_nIndent, s.indent) << s.id;
        EXPECT_EQ(shown->m_nEtAlLimit, s.etAl) << s.id;
    }
    Click(CSelectSourcesDlg::IDC_INDIVIDUAL);
    EXPECT_TRUE(Check(CSelectSourcesDlg::IDC_INDIVIDUAL)->isChecked());
}

TEST_F(SelectSources, UnsortedSelectionKeepsTheOrderOfAdding)
{
    Click(CSelectSourcesDlg::IDC_SORTED);
    ASSERT_FALSE(Check(CSelectSourcesDlg::IDC_SORTED)->isChecked());
    // This order is neither that of the ids nor that of the citations, so a pane that sorted by
    // either would be noticed.
    for (int id : {1001, 1003, 1002})
        DoubleClick(m_dialog.AvailablePane(), id);
    EXPECT_EQ(IdsShown(m_dialog.SelectedPane()), QList<int>({1001, 1003, 1002}));
    CSourceList out;
    m_dialog.GetSelectedSources(out);
    // The list handed out keeps the pane's order as well, so positions 0 and 2 hold the first and
    // the last source added.
    EXPECT_EQ(out.GetSource(0, true)->m_nId, 1001);
    EXPECT_EQ(out.GetSource(2, true)->m_nId, 1002);
    // The available pane stays sorted, and sorting again orders the selection.
    DoubleClick(m_dialog.SelectedPane(), 1003);
    // Only 1002 is left in the selection now. Adding 1001 and then 1003 puts them behind it, which
    // gives 1002, 1001, 1003 below.
    DoubleClick(m_dialog.SelectedPane(), 1001);
    EXPECT_EQ(IdsShown(m_dialog.AvailablePane()), QList<int>({1003, 1001}));
    DoubleClick(m_dialog.AvailablePane(), 1001);
    DoubleClick(m_dialog.AvailablePane(), 1003);
    EXPECT_EQ(IdsShown(m_dialog.SelectedPane()), QList<int>({1002, 1001, 1003}));
    Click(CSelectSourcesDlg::IDC_SORTED);
    EXPECT_EQ(IdsShown(m_dialog.SelectedPane()), QList<int>({1003, 1002, 1001}));
}

TEST_F(SelectSources, SaveEndsWithYesEvenWhenNothingIsSelectedEnterDoesNotClose)
{
    for (const bool save : {true, false})
    {
        CSelectSourcesDlg dialog;
        // DoModal blocks, so the steps are queued first and run once its event loop starts. The
        // dialog outlives the lambda's reference to it because DoModal returns only after the
        // click.
        QTimer::singleShot(0, &dialog,
                           [&dialog, save]
                           {
                               // Return must not trigger a default button. The visibility check
                               // proves the dialog is still open before the real button ends it.
                               QTest::keyClick(&dialog, Qt::Key_Return);
                               EXPECT_TRUE(dialog.isVisible());
                               const int button =
                                   save ? CSelectSourcesDlg::IDC_SAVE : CSelectSourcesDlg::IDC_CANCEL;
                               qobject_cast<QAbstractButton*>(dialog.GetDlgItem(button))->click();
                           });
        EXPECT_EQ(dialog.DoModal(), save ? YES_VALUE : int(IDCANCEL));
        CSourceList out;
        dialog.GetSelectedSources(out);
        // Nothing was moved in either round, so saving returns YES_VALUE with an empty list; an
        // empty selection does not turn it into a cancel.
        EXPECT_EQ(out.GetCount(), 0);
    }
}

TEST_F(SelectSources, SelectionScrollsIntoViewAndScrollingMovesTheEntries)
{
    // Enough sources to overflow the pane.
    CSourceList many;
    for (int i = 0; i < 30; ++i)
    {
        // Numbers from 100 to 129 all have three digits, so sorting the titles as text keeps their
        // numeric order. The authors are the same throughout, which leaves 2030 as the last entry.
        const QByteArray title = QByteArray("Volume ") + QByteArray::number(100 + i);
        many.AddSource(Book({2001 + i, title.constData(), StyleApa, 3, 6, 1}));
    }
    ASSERT_TRUE(many.SaveFile(QStringLiteral("Data Files/Sources.dat"), m_app.m_Authors));
    m_storedBytes = TestSupport::ReadAll(m_root.Path(QStringLiteral("Data Files/Sources.dat")));
    // A dialog of its own, because the fixture's was filled before the thirty sources were saved.
    // The Click helper works on the fixture's dialog, so the buttons here are reached directly.
    CSelectSourcesDlg dialog;
    dialog.OnInitDialog();
    CSourcesSelWnd* available = dialog.AvailablePane();
    CSourcesSelWnd* selected = dialog.SelectedPane();
    // Without overflow there would be nothing to scroll and the checks below would say nothing.
    ASSERT_GT(available->ShownSources().GetTotalHeight(), available->height());

    // The line step is 47 pixels; the first entry moves up with the list.
    available->ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(available->ScrollPos(), 47);
    EXPECT_EQ(available->ShownSources().GetSource(0, true)->m_rcItem.top, -47);

    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(CSelectSourcesDlg::IDC_SELECT_ALL))->click();
    // The last source goes back from the bottom of the selection; added again
    // with the selection scrolled to its top, it is scrolled into view.
    selected->ScrollBy(100000);
    DoubleClick(selected, 2030);
    selected->ScrollBy(-100000);
    ASSERT_EQ(selected->ScrollPos(), 0);
    // Adding the source at the end of a selection scrolled to 0 forces the pane to move, which the
    // position check confirms.
    DoubleClick(available, 2030);
    const CSource* last = Shown(selected, 2030);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(selected->SelectedId(), 2030);
    EXPECT_GT(selected->ScrollPos(), 0);
    // Together the two bounds require the whole entry to be visible, not just a part of it.
    EXPECT_GE(last->m_rcItem.top, 0);
    EXPECT_LE(last->m_rcItem.bottom, selected->height());
}
} // namespace
