// The source browser's list window: loading, filters, scrolling, the
// commands that change Sources.dat, and their failures.
#include "SourceBrowserFixture.h"

#include "common/ScriptedPrompts.h"
#include "notesdb/NoteList.h"
#include "panels/SourcesListWnd.h"

#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace
{
// Opens a list window over the sources a test has stored. The parent is declared before the list
// and so destroyed after it; the other way round, Qt's parent would delete a child that is a
// member here.
class SourcesList : public SourceBrowserTest
{
protected:
    void Open(QSize size = QSize(500, 300))
    {
        parent.resize(size + QSize(40, 40));
        placeholder = new QWidget(&parent);
        placeholder->setGeometry(QRect(QPoint(20, 20), size));
        list.Create(placeholder, &parent);
    }

    // The id must be among the shown sources, since GetSource gives null for others. The rectangle
    // moves with the scroll position.
    QRect ItemOf(int id) const { return list.ShownSources().GetSource(id)->m_rcItem.ToQRect(); }

    QWidget parent;
    QWidget* placeholder = nullptr;
    CSourcesListWnd list;
};

TEST_F(SourcesList, ShowsEverySourceByCitationAndFiltersCombine)
{
    Store({{1001, "Logic", "Oxford"},
           {1002, "Ethics", "Oxford"},
           {1003, "Ethics", "Cambridge"},
           {1004, "ethics", "Oxford"}});
    Open();
    EXPECT_EQ(list.geometry(), QRect(20, 20, 500, 300));
    EXPECT_EQ(list.AllSources().GetCount(), 4);
    const QList<int> all = Ids(list.ShownSources());
    EXPECT_EQ(all.last(), 1001); // "Logic" after the three ethics
    EXPECT_EQ(list.ListArea().right, 500 - list.ScrollBar()->width());

    // Titles compare exactly; filters narrow what is shown.
    list.FilterByTitle(QStringLiteral(" Ethics "));
    // The blanks round the title are dropped, but case counts: 1002 and 1003 match, 1004 with its
    // small e does not.
    EXPECT_EQ(Ids(list.ShownSources()).size(), 2);
    list.FilterByPublication(QStringLiteral("Oxford"));
    EXPECT_EQ(Ids(list.ShownSources()), QList<int>{1002});
    list.FilterByTitle(CSourcesListWnd::kAllTitles);
    // Choosing all titles lifts the publication filter as well: were Oxford still in force, only
    // 1001, 1002 and 1004 would show.
    EXPECT_EQ(Ids(list.ShownSources()).size(), 4);
    list.FilterByPublication(QStringLiteral("Nowhere"));
    EXPECT_TRUE(Ids(list.ShownSources()).isEmpty());
    list.ResetFilter();
    EXPECT_EQ(Ids(list.ShownSources()).size(), 4);
}

TEST_F(SourcesList, ScrollsByLinesWheelAndToTheSelection)
{
    Store({{1001, "A1", ""},
           {1002, "A2", ""},
           {1003, "A3", ""},
           {1004, "A4", ""},
           {1005, "A5", ""},
           {1006, "A6", ""},
           {1007, "A7", ""},
           {1008, "A8", ""}});
    Open(QSize(500, 200));
    QScrollBar* bar = list.ScrollBar();
    // Each entry is 70 pixels high with these cells, so 560 pixels of entries less the 200 in view
    // leave 360 to scroll.
    EXPECT_EQ(bar->maximum(), 8 * 70 - 200);
    EXPECT_EQ(ItemOf(1001).top(), 0);

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(list.ScrollPos(), 47);
    EXPECT_EQ(ItemOf(1001).top(), -47);
    list.ScrollByWheel(false);
    list.ScrollByWheel(false);
    EXPECT_EQ(list.ScrollPos(), 0);

    // Out of view: its bottom edge comes to the middle of the list.
    list.SelectSource(1006);
    EXPECT_EQ(list.SelectedId(), 1006);
    // The sixth entry ends at 420, so the position becomes 320 and its end lies at 100. QRect's
    // bottom is the last row inside, hence the 1. The seventh entry then spans 100 to 170, fully
    // in view.
    EXPECT_EQ(ItemOf(1006).bottom() + 1, 100);
    // In view: nothing moves.
    const int pos = list.ScrollPos();
    list.SelectSource(1007);
    EXPECT_EQ(list.ScrollPos(), pos);
}

TEST_F(SourcesList, AShortListDrawsALineUnderItsLastEntry)
{
    Store({{1001, "Logic", ""}});
    Open(QSize(400, 200));
    const QImage image = list.grab().toImage();
    // The only entry fills rows 0 to 69, the last of them its own lower edge; row 70 is the extra
    // line, and below it the list is blank.
    EXPECT_EQ(image.pixelColor(200, 69), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(200, 70), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(200, 71), QColor(Qt::white));
}

TEST_F(SourcesList, ADoubleClickPicksOnlyASource)
{
    Store({{1001, "Logic", ""}});
    Open();
    list.SetDblClkNotify(true);
    QSignalSpy picked(&list, &CSourcesListWnd::sourceDoubleClicked);
    QTest::mouseDClick(&list, Qt::LeftButton, {}, QPoint(200, 250));
    EXPECT_TRUE(picked.isEmpty());
    QTest::mouseDClick(&list, Qt::LeftButton, {}, QPoint(200, 30));
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0][0].toInt(), 1001);
}

TEST_F(SourcesList, NewAndEditedSourcesAreSavedShownSelectedAndAnnounced)
{
    Store({{1001, "Logic", ""}, {1002, "Ethics", ""}});
    app->m_Sources.AddNoteLink(1002, 7);
    Open();
    QSignalSpy changed(&list, &CSourcesListWnd::sourcesChanged);
    // The editor changes the source in place and returns true to accept it. A new source comes
    // with an id below 1 and gets 1003; an edited one keeps its own.
    list.SetSourceEditor(
        [](QWidget*, CSource* source)
        {
            if (source->m_nId < 1)
                source->m_nId = 1003;
            source->m_Fields.SetAt(FieldTitle, QStringLiteral("Aesthetics"));
            return true;
        });

    EXPECT_FALSE(list.EditSource(false)); // nothing selected
    EXPECT_TRUE(list.EditSource(true));
    EXPECT_EQ(StoredIds(), (QList<int>{1001, 1002, 1003}));
    EXPECT_EQ(list.SelectedId(), 1003);
    EXPECT_TRUE(list.ShownSources().GetSource(1003)->m_bSelected);
    EXPECT_EQ(Ids(list.ShownSources()).first(), 1003);
    EXPECT_NE(app->m_Sources.GetSource(1003), nullptr);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 1003);

    // An edit keeps the note links the application holds.
    list.SelectSource(1002);
    EXPECT_TRUE(list.EditSource(false));
    EXPECT_EQ(app->m_Sources.GetSource(1002)->m_Fields.GetAt(FieldTitle), QStringLiteral("Aesthetics"));
    // The link to note 7 was added in memory only, so an edit that simply replaced the entry would
    // lose it.
    EXPECT_EQ(app->m_Sources.GetSource(1002)->m_NoteIds.GetCount(), 1);
    EXPECT_EQ(changed.size(), 2);

    // Cancelled: nothing is written or announced.
    list.SetSourceEditor([](QWidget*, CSource*) { return false; });
    // The return value says that there was something to edit, not that it was saved.
    EXPECT_TRUE(list.EditSource(true));
    EXPECT_EQ(StoredIds().size(), 3);
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(SourcesList, ASourceWithNotesIsNeverDeleted)
{
    Store({{1001, "Logic", ""}, {1002, "Ethics", ""}, {1003, "Physics", ""}});
    // 1001 has a note in its file; 1002 only a link in memory.
    CNote note;
    note.m_nId = 5;
    note.m_Source.m_nId = 1001;
    CNoteList file;
    file.AddNote(note);
    // Written after the application loaded its sources, so the tie between 1001 and note 5 can
    // come only from the note file.
    ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
    app->m_Sources.AddNoteLink(1002, 9);
    Open();
    QSignalSpy changed(&list, &CSourcesListWnd::sourcesChanged);
    ScriptedPrompts prompts;

    EXPECT_FALSE(list.DeleteSelectedSource()); // nothing selected
    for (int id : {1001, 1002})
    {
        list.SelectSource(id);
        // The answer is queued first, since the box opens inside the call. A refusal is told by
        // that box alone; the call still returns true.
        prompts.AnswerBox(IDOK);
        EXPECT_TRUE(list.DeleteSelectedSource());
        EXPECT_EQ(prompts.calls.last().text,
                  QStringLiteral("This source has notes tied to it, you may not delete it."));
        EXPECT_EQ(prompts.calls.last().caption, QStringLiteral("Notes Attached!"));
    }
    list.SelectSource(1003);
    // Only a source without notes gets as far as this question. No leaves the file as it was and
    // sends no signal.
    prompts.AnswerBox(IDNO);
    EXPECT_TRUE(list.DeleteSelectedSource());
    EXPECT_EQ(prompts.calls.last().caption, QStringLiteral("Delete Source?"));
    EXPECT_EQ(StoredIds().size(), 3);
    EXPECT_TRUE(changed.isEmpty());

    prompts.AnswerBox(IDYES);
    EXPECT_TRUE(list.DeleteSelectedSource());
    EXPECT_EQ(StoredIds(), (QList<int>{1001, 1002}));
    EXPECT_EQ(app->m_Sources.GetSource(1003), nullptr);
    EXPECT_EQ(list.ShownSources().GetSource(1003), nullptr);
    EXPECT_EQ(list.SelectedId(), -1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 1003);
}

TEST_F(SourcesList, AFailedWriteIsReportedAndChangesNothing)
{
    Store({{1001, "Logic", ""}, {1002, "Ethics", ""}});
    Open();
    // Kept byte for byte, because a failed write must not cut short or empty the file.
    const QByteArray before = TestSupport::ReadAll(root.Path(kSourcesFile));
    QSignalSpy changed(&list, &CSourcesListWnd::sourcesChanged);
    list.SetSourceEditor(
        [](QWidget*, CSource* source)
        {
            source->m_nId = 1003;
            source->m_Fields.SetAt(FieldTitle, QStringLiteral("Aesthetics"));
            return true;
        });
    ScriptedPrompts prompts;
    {
        // The limit makes both saves in this block fail, and it ends with the block, before the
        // file is compared.
        TestSupport::ScopedFileSizeLimit full(64);
        prompts.AnswerBox(IDOK);
        EXPECT_TRUE(list.EditSource(true));
        list.SelectSource(1002);
        prompts.AnswerBox(IDYES); // delete?
        prompts.AnswerBox(IDOK);
        EXPECT_TRUE(list.DeleteSelectedSource());
    }
    // Call 0 is the failed save of the new source, 1 the delete question and 2 the failed save
    // after it.
    EXPECT_EQ(prompts.calls[0].caption, QStringLiteral("Sources Not Saved"));
    EXPECT_EQ(prompts.calls[2].caption, QStringLiteral("Sources Not Saved"));
    EXPECT_EQ(TestSupport::ReadAll(root.Path(kSourcesFile)), before);
    // Neither the added source nor the removal stays in memory: window and application still hold
    // the two sources that are on disk.
    EXPECT_EQ(Ids(list.AllSources()), (QList<int>{1001, 1002}));
    EXPECT_EQ(list.ShownSources().GetCount(), 2);
    EXPECT_EQ(app->m_Sources.GetCount(), 2);
    EXPECT_TRUE(changed.isEmpty());
}
} // namespace
