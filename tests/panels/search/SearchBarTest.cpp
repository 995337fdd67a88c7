/*
 * Checks the search bar, from the placing of its controls to the searches it starts. The layout
 * and combo tests need no running program; the others drive a started one through the bar, then
 * read the current note list, its new and highlight marks and the message boxes. Boxes, menus and
 * dialogs hold up the code that opens them, so an answer is queued, or a timer set, before the
 * action that needs it. A database search adds hits from the stored note files to the current
 * list, while a search of the current notes only marks hits already there.
 */
#include "common/ScriptedPrompts.h"
#include "mainwnd/commands/CommandFixture.h"
#include "notesdb/NoteSort.h"
#include "panels/ChromaToolBar.h"
#include "panels/SearchBarLayout.h"
#include "panels/SearchEditBox.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/OrvCheckBmpBtn.h"
#include "widgets/ViewImageWnd.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QMenu>
#include <QSignalSpy>

namespace
{
// The offset is 0 at width 951, -29 at 950 and 901, and -70 at 900. These are the places of the
// second and third buttons, so a narrow bar pushes the first one or two buttons off its left edge.
// The controls up to the sort combo move along with the offset; those from the box's right edge
// onwards are set from the bar's width instead, for example 1280 - 88 = 1192.
TEST(SearchBarLayout, PlacesTheControlsByWidth)
{
    const struct
    {
        int width, viewRight;
        int offset, zoomX, labelX, sortX, boxLeft, boxRight, runX, toggleX, internetX;
    } cases[] = {
        {1280, 1280, 0, 258, 333, 400, 887, 1192, 1196, 1224, 1246},
        {951, 951, 0, 258, 333, 400, 635, 863, 867, 895, 917},
        {950, 950, -29, 229, 304, 371, 606, 862, 866, 894, 916},
        {901, 901, -29, 229, 304, 371, 606, 813, 817, 845, 867},
        {900, 900, -70, 188, 263, 330, 565, 812, 816, 844, 866},
        // The box starts 393 pixels left of the view's right edge unless that
        // is not right of the sort combo.
        {1100, 1023, 0, 258, 333, 400, 635, 1012, 1016, 1044, 1066},
        {1100, 1024, 0, 258, 333, 400, 631, 1012, 1016, 1044, 1066},
    };
    // With the view's right edge at 1023 the box would start at 630, just where the sort combo at
    // 400 ends with its width of 230, so it goes 5 past that, to 635. One pixel more gives 631,
    // which is taken although it is less than 635.
    for (const auto& c : cases)
    {
        const SearchBarLayout::Placement p = SearchBarLayout::Place(c.width, c.viewRight, 68, 230);
        const std::array<int, 9> got = {p.offset,   p.zoomX, p.labelX,  p.sortX,    p.boxLeft,
                                        p.boxRight, p.runX,  p.toggleX, p.internetX};
        const std::array<int, 9> want = {c.offset,   c.zoomX, c.labelX,  c.sortX,    c.boxLeft,
                                         c.boxRight, c.runX,  c.toggleX, c.internetX};
        EXPECT_EQ(got, want) << c.width << " / " << c.viewRight;
        const int base[7] = {0, 29, 70, 111, 140, 169, 210};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(p.buttonX[i], base[i] + c.offset) << c.width << " button " << i + 1;
    }
}

TEST(SearchBar, CombosHoldTheirItemsAndPickTheSetting)
{
    CChromaToolBar bar(false);
    bar.FillZoomCombo(0.7);
    QStringList zooms;
    for (int i = 0; i < bar.ZoomCombo()->count(); ++i)
    {
        zooms.append(bar.ZoomCombo()->itemText(i));
        EXPECT_EQ(bar.ZoomCombo()->itemText(i), QString("%1%").arg(bar.ZoomCombo()->itemData(i).toInt()));
    }
    EXPECT_EQ(zooms.join(' '), QString("200% 175% 150% 125% 115% 100% 90% 80% 70% 60% 50% 40% 30% 20% 10%"));
    EXPECT_EQ(bar.ZoomCombo()->currentText(), QString("70%"));
    bar.FillZoomCombo(1.05);
    // 105% has no entry, and the pick is 115% although 100% is nearer. Refilling replaces the
    // items, so the count stays 15.
    EXPECT_EQ(bar.ZoomCombo()->currentText(), QString("115%"));
    EXPECT_EQ(bar.ZoomCombo()->count(), 15);

    const QList<QPair<QString, int>> sorts = {{"Add: To Top", 705},
                                              {"Add: To Bottom", 805},
                                              {"Source: A to Z", 703},
                                              {"Source: Z to A", 803},
                                              {"Categories: A to Z", 704},
                                              {"Categories: Z to A", 804},
                                              {"Date Added: Past to Present", 701},
                                              {"Date Added: Present to Past", 801}};
    bar.FillSortCombo(803);
    QList<QPair<QString, int>> got;
    for (int i = 0; i < bar.SortCombo()->count(); ++i)
        got.append({bar.SortCombo()->itemText(i), bar.SortCombo()->itemData(i).toInt()});
    EXPECT_EQ(got, sorts);
    EXPECT_EQ(bar.SortCombo()->currentText(), QString("Source: Z to A"));
    bar.FillSortCombo(702);
    EXPECT_EQ(bar.SortCombo()->currentText(), QString("Add: To Top"));
}

// The text goes into the RTF as it is, so it must hold no braces or backslashes. The day sets both
// dates, and a higher day makes a newer note: by falling date the four notes below run 1, 2, 3, 4.
CNote MakeNote(int id, const QString& text, int day)
{
    CNote n;
    n.m_nId = id;
    n.m_strPlainText = text;
    n.m_strRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 " + text + "\\par}";
    n.m_dtCreated = n.m_dtModified = OleDate(2006, 3, day, 0, 0, 0);
    return n;
}

// A started program with four stored notes: 1 and 3 hold "apples"; 3 and 4
// are in the current list.
class SearchBarTest : public CommandFixture
{
protected:
    void SetUp() override
    {
        // The program is started first, since the bar belongs to its main frame. Notes 1 and 2
        // then go to disk only, so that a database search can find them while the current list
        // does not hold them.
        CommandFixture::SetUp();
        Start();
        CNoteList a, b;
        a.AddNote(MakeNote(1, "apples and pears", 4));
        a.AddNote(MakeNote(2, "only pears", 3));
        b.AddNote(MakeNote(3, "more apples", 2));
        b.AddNote(MakeNote(4, "kiwi", 1));
        ASSERT_TRUE(a.WriteNoteFile(m_root.Path("Data Files/Notes/DAY01012001.dat")));
        ASSERT_TRUE(b.WriteNoteFile(m_root.Path("Data Files/Notes/DAY01022001.dat")));
        // The order 4, 3 differs from the order of ids and of storage, so a result shows whether
        // the list's own order was kept.
        m_app.m_CurrentNotes.AddNote(MakeNote(4, "kiwi", 1));
        m_app.m_CurrentNotes.AddNote(MakeNote(3, "more apples", 2));
        Bar()->FillSortCombo(m_app.m_nNoteSortID);
    }

    CChromaToolBar* Bar() const { return m_app.MainFrame()->m_wndSearchBar; }

    QList<int> NewIds() const
    {
        QList<int> ids;
        for (int i = 0; i < m_app.m_CurrentNotes.GetCount(); ++i)
            if (m_app.m_CurrentNotes.GetAt(i)->m_bNew)
                ids.append(m_app.m_CurrentNotes.GetAt(i)->m_nId);
        return ids;
    }
    QList<int> HighlightedIds() const
    {
        QList<int> ids;
        for (int i = 0; i < m_app.m_CurrentNotes.GetCount(); ++i)
            if (!m_app.m_CurrentNotes.GetAt(i)->m_strHighlightRtf.isEmpty())
                ids.append(m_app.m_CurrentNotes.GetAt(i)->m_nId);
        return ids;
    }

    // Picks an item of the search-options menu once it shows.
    static void ChooseFromMenu(const QString& text)
    {
        QTimer::singleShot(50,
                           [text]
                           {
                               auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                               ASSERT_NE(menu, nullptr);
                               for (QAction* a : menu->actions())
                                   if (a->text() == text)
                                   {
                                       menu->setActiveAction(a);
                                       QTest::keyClick(menu, Qt::Key_Return);
                                       return;
                                   }
                               ADD_FAILURE() << "no menu item " << text.toStdString();
                               // Without this the click that opened the menu would go on waiting.
                               menu->close();
                           });
    }
};
} // namespace

TEST_F(SearchBarTest, ButtonsSendTheirCommandsAndAreGreyedWithoutOne)
{
    // Entries 7 and 8 share 32833: they are the two run buttons, of which one is shown at a time.
    const int commands[CChromaToolBar::BUTTON_COUNT] = {32830, 32787, 32782, 32774, 32778,
                                                        32789, 32823, 32833, 32833, 32838};
    for (int i = 0; i < CChromaToolBar::BUTTON_COUNT; ++i)
    {
        EXPECT_EQ(Bar()->Button(i)->property("commandId").toInt(), commands[i]) << i;
        EXPECT_EQ(Bar()->Button(i)->isEnabled(), CMainFrame::HasHandler(commands[i])) << i;
    }
    QSignalSpy sent(Bar(), &CChromaToolBar::command);
    QTest::mouseClick(Bar()->Button(6), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).toInt(), 32823);
}

TEST_F(SearchBarTest, TheOnlineButtonShowsTheOnlinePicture)
{
    // The unusual size marks this picture, as the dialog's image is compared by size alone.
    QImage shipped(37, 23, QImage::Format_RGB888);
    shipped.fill(Qt::darkBlue);
    ASSERT_TRUE(shipped.save(m_app.GetFullPath("Data Files/Online.bmp"), "BMP"));
    // Starts out as an invalid size, so a dialog that showed no image cannot match 37 by 23. The
    // reference held by the timer stays good because the click returns only after the dialog is
    // closed.
    QSize shown;
    QTimer::singleShot(100,
                       [&shown]
                       {
                           auto* dlg = qobject_cast<CViewImageDlg*>(QApplication::activeModalWidget());
                           ASSERT_NE(dlg, nullptr);
                           shown = dlg->ImageWindow()->ImageSize();
                           dlg->reject();
                       });
    QTest::mouseClick(Bar()->Button(9), Qt::LeftButton);
    EXPECT_EQ(shown, shipped.size());
}

TEST_F(SearchBarTest, DatabaseSearchAddsWhatItFindsByTheSort)
{
    const struct
    {
        int sortId;
        QList<int> ids;
    } cases[] = {
        // New notes go before the list's own under "Add: To Top"...
        {SortAddToTop, {1, 4, 3}},
        // ...and are appended, then sorted, under any other sort.
        {SortAddToBottom, {4, 3, 1}},
        {SortCreatedDesc, {1, 3, 4}},
    };
    for (const auto& c : cases)
    {
        // Each round starts from 4, 3 again, since the search before it added note 1.
        m_app.m_CurrentNotes.Clear();
        m_app.m_CurrentNotes.AddNote(MakeNote(4, "kiwi", 1));
        m_app.m_CurrentNotes.AddNote(MakeNote(3, "more apples", 2));
        m_app.m_nNoteSortID = c.sortId;
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        Bar()->SearchDatabase("apples");
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].caption, QString("Finished Search!"));
        // Notes 1 and 3 match; note 3 is in the list already, so it is counted but not added
        // twice.
        EXPECT_EQ(prompts.calls[0].text, QString("Your search returned  *2*  results."));
        EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Information);
        EXPECT_EQ(CurrentIds(), c.ids) << c.sortId;
        // Only the notes the list did not hold are new; every hit is coloured.
        EXPECT_EQ(NewIds(), QList<int>{1}) << c.sortId;
        QList<int> highlighted = HighlightedIds();
        std::sort(highlighted.begin(), highlighted.end());
        EXPECT_EQ(highlighted, (QList<int>{1, 3})) << c.sortId;
    }
}

TEST_F(SearchBarTest, CurrentNotesSearchFlagsMatchesAndKeepsTheList)
{
    m_app.m_CurrentNotes.AddNote(MakeNote(1, "apples and pears", 4));
    m_app.m_nNoteSortID = SortAddToBottom;
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    Bar()->SearchCurrentNotes("apples");
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].text, QString("Your search returned  *2*  results."));
    EXPECT_EQ(CurrentIds(), (QList<int>{4, 3, 1}));
    // Here a hit is flagged new even though the list already held it, unlike in a database search.
    EXPECT_EQ(NewIds(), (QList<int>{3, 1}));
    EXPECT_EQ(HighlightedIds(), (QList<int>{3, 1}));
}

TEST_F(SearchBarTest, RefusedOrEmptyQueriesFindNothingAndKeepTheList)
{
    // Acts as a flag left by an earlier search: it must be gone afterwards even though the query
    // is refused.
    m_app.m_CurrentNotes.GetAt(0)->m_bNew = true;
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        Bar()->SearchDatabase("ORANGE AND APPLE");
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].caption, QString("Invalid Search String"));
    }
    EXPECT_EQ(CurrentIds(), (QList<int>{4, 3}));
    EXPECT_TRUE(NewIds().isEmpty());

    // "AND" alone parses to no terms: nothing is found in either mode.
    for (bool current : {false, true})
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        current ? Bar()->SearchCurrentNotes("AND") : Bar()->SearchDatabase("AND");
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].text, QString("Your search returned  *0*  results."));
        EXPECT_EQ(CurrentIds(), (QList<int>{4, 3}));
        EXPECT_TRUE(NewIds().isEmpty());
    }
}

TEST_F(SearchBarTest, EnterInTheBoxRunsTheSearchTheModeChooses)
{
    CSearchEditBox* box = Bar()->SearchBox();
    {
        // The prompt is no search.
        ScriptedPrompts prompts;
        EXPECT_EQ(box->text(), QString("Search Notes"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(prompts.calls.isEmpty());
    }
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_TRUE(box->text().isEmpty());
    box->setText("   ");
    {
        ScriptedPrompts prompts;
        // Blanks alone are no query: no box appears, not even one reporting 0 results.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(prompts.calls.isEmpty());
    }

    // Choosing "Search Current Notes" swaps the run buttons.
    COrv3StageButton* runDatabase = Bar()->Button(7);
    COrv3StageButton* runCurrent = Bar()->Button(8);
    EXPECT_FALSE(runDatabase->isHidden());
    EXPECT_TRUE(runCurrent->isHidden());
    ChooseFromMenu("Search Current Notes");
    QTest::mouseClick(Bar()->ToggleButton(), Qt::LeftButton);
    EXPECT_EQ(Bar()->GetSearchMode(), CChromaToolBar::ID_SEARCH_CURRENT);
    EXPECT_TRUE(runDatabase->isHidden());
    EXPECT_FALSE(runCurrent->isHidden());
    EXPECT_FALSE(Bar()->ToggleButton()->GetCheck());

    // Note 1 is in the files but not in the list, so a database search would report 2 results here
    // instead of 1. The spaces round the word do not hinder the match.
    box->setText("  apples ");
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(prompts.calls.size(), 1);
    // Only the current list was searched.
    EXPECT_EQ(prompts.calls[0].text, QString("Your search returned  *1*  results."));
    EXPECT_EQ(CurrentIds(), (QList<int>{4, 3}));

    // Leaving the box empty brings the prompt back.
    box->clear();
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(box->text(), QString("Search Notes"));
    // The text is now the prompt again, so HasText is what tells a typed query from it.
    EXPECT_FALSE(box->HasText());
}

TEST_F(SearchBarTest, CombosChangeZoomAndSortAtOnce)
{
    Bar()->FillZoomCombo(m_app.m_dZoom);
    // Qt sends this signal for a user's choice, not for a change made by code, so the test emits
    // it. Item 8, counted from 0, is 70%.
    emit Bar()->ZoomCombo()->activated(8);
    EXPECT_DOUBLE_EQ(m_app.m_dZoom, 0.7);

    m_app.m_CurrentNotes.AddNote(MakeNote(1, "apples and pears", 4));
    const int dateDescending = Bar()->SortCombo()->findData(int(SortCreatedDesc));
    emit Bar()->SortCombo()->activated(dateDescending);
    EXPECT_EQ(m_app.m_nNoteSortID, int(SortCreatedDesc));
    EXPECT_EQ(CurrentIds(), (QList<int>{1, 3, 4}));

    // Both are kept in the settings.
    ASSERT_TRUE(m_app.SaveSettings());
    // Stored as a whole percentage: 0.7 becomes 70.
    EXPECT_EQ(Profile::GetProfileInt("Options", "ZoomLvl", 0), 70);
    EXPECT_EQ(Profile::GetProfileInt("Options", "NoteSortID", 0), int(SortCreatedDesc));
}

using SearchBarStartTest = CommandFixture;

// Uses the plain fixture because SearchBarTest already starts the program in SetUp, and here the
// settings must be written before Start reads them.
TEST_F(SearchBarStartTest, CombosShowTheSettingsAtStartUp)
{
    Profile::WriteProfileInt("Options", "ZoomLvl", 70);
    Profile::WriteProfileInt("Options", "NoteSortID", 702);
    Start();
    CChromaToolBar* bar = m_app.MainFrame()->m_wndSearchBar;
    EXPECT_EQ(bar->ZoomCombo()->currentText(), QString("70%"));
    // A sort the combo lacks shows its first item and is kept.
    EXPECT_EQ(bar->SortCombo()->currentText(), QString("Add: To Top"));
    // Showing the first item must not write its sort, 705, into the setting.
    EXPECT_EQ(m_app.m_nNoteSortID, 702);
}
