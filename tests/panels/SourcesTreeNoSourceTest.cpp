// The sources page of a started program over notes whose source Sources.dat
// does not hold: they are reached through "<NO_SOURCE>".
#include "mainwnd/cards/CardTestSupport.h"
#include "mainwnd/commands/CommandFixture.h"
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "panels/ControlBarSheet.h"
#include "panels/CtrlSourcesPg.h"
#include "panels/SourcesTreeCtrlSel.h"

#include <QMap>

#include <algorithm>

namespace
{
// Writes its sources and notes to disk before the program starts, so the tree under test is built
// from stored files rather than from lists handed to it.
class SourcesTreeNoSource : public CommandFixture
{
protected:
    // Ethics (1001): note 1; note 2 has no source; notes 3 and 4 name
    // source 1005, which Sources.dat lacks.
    void SetUp() override
    {
        CommandFixture::SetUp();
        CSourceList sources;
        CSource ethics;
        ethics.m_nId = 1001;
        ethics.m_strGuidKey = QStringLiteral("{G1001}");
        ethics.m_Fields.SetAt(FieldTitle, QStringLiteral("Ethics"));
        sources.AddSource(ethics);
        ASSERT_TRUE(sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), CAuthorList()));
        // Indexed by id - 1. The -1 and the unknown 1005 are two different ways to lack a source,
        // and the test expects both under one item.
        const int sourceOf[] = {1001, -1, 1005, 1005};
        QMap<QString, CNoteList> files;
        for (int id = 1; id <= 4; ++id)
        {
            CNote note = TextNote(id);
            note.m_Source.m_nId = sourceOf[id - 1];
            note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, id, 9, 0, 0);
            // Notes with the same file path gather in one list, so the loop below writes each path
            // once with all its notes.
            files[note.GetFilePath()].AddNote(note);
        }
        for (auto it = files.begin(); it != files.end(); ++it)
            ASSERT_TRUE(it.value().WriteNoteFile(it.key()));
        // Comes last because the files have to be in place when the program starts.
        Start();
    }

    CSourcesTreeCtrlSel* Tree() const { return m_app.MainFrame()->m_wndCtrlBarSheet->SourcesPage()->Tree(); }

    QStringList Labels() const
    {
        QStringList labels;
        for (int item : Tree()->Model().TopLevelItems())
            labels.append(Tree()->Model().Label(item));
        return labels;
    }

    // Sorted so that the comparison checks which notes are current, not the order they were taken
    // in.
    QList<int> SortedCurrentIds() const
    {
        QList<int> ids = CurrentIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};
} // namespace

TEST_F(SourcesTreeNoSource, NotesOfAMissingSourceAreTakenThroughNoSource)
{
    for (int grouping : {10, 20, 30})
    {
        m_app.m_nCtrlBarSortSrc = grouping;
        m_app.MainFrame()->m_wndCtrlBarSheet->SetActivePage(1);
        m_app.MainFrame()->m_wndCtrlBarSheet->RefreshActivePage();
        ASSERT_FALSE(Labels().isEmpty()) << grouping;
        // Notes 2, 3 and 4 make the total of 3. None is current yet, hence the 0; the click below
        // turns the label into (3/3).
        EXPECT_EQ(Labels().first(), "<NO_SOURCE> (0/3)") << grouping;
    }

    const int none = Tree()->Model().TopLevelItems().first();
    // The click goes to screen coordinates, so the item is brought into view before its icon
    // rectangle is read.
    Tree()->scrollToItem(Tree()->TreeItem(none));
    Tree()->OnLButtonDown(Tree()->IconRect(none).center());
    EXPECT_EQ(SortedCurrentIds(), QList<int>({2, 3, 4}));
    EXPECT_EQ(Tree()->Model().Label(none), "<NO_SOURCE> (3/3)");
    // The item's print, export and delete act on the same notes.
    QList<int> ids;
    const CIdList notes = Tree()->Model().NotesOf(none);
    for (CIdList::Id id : notes.Ids())
        ids.append(int(id));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, QList<int>({2, 3, 4}));
}
