// A data root damaged the way interrupted saves and old copies damage it,
// started, used and closed: nothing that could not be read whole changes.
#include "common/FieldBytes.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NoteDeleter.h"
#include "mainwnd/NoteSaver.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/NoteSort.h"
#include "platform/Profile.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The count is written as given and not taken from the list, so a header can contradict the
// records after it. Each pair is a note id and its source id, with 0 for a note without a source.
QByteArray NoteFile(int count, std::initializer_list<std::pair<int, int>> notes)
{
    FieldBytes f;
    f.D(1.34).I(count);
    for (const auto& [id, sourceId] : notes)
        AppendNoteRecord(f, 1.34, id, sourceId, "a.txt");
    return f.b;
}

QByteArray SourceRecord(int id)
{
    FieldBytes f;
    f.S(QStringLiteral("{G%1}").arg(id).toLatin1()).I(id).S("").I(1).I(1).I(0).I(6);
    f.I(2).I(3).I(4); // two author links
    f.I(15).S("Title");
    // Fifteen strings are announced: "Title" and the fourteen empty ones written for i = 1 to 14.
    // A different number here would shift the fields that follow.
    for (int i = 1; i < 15; ++i)
        f.S("");
    f.I(0).I(2112).S("2004-05-12-08-30-00");
    return f.b;
}

class DamagedRoot : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }

    // Writes a damaged file and remembers its bytes, which must still be there unchanged at the
    // end. Files that are whole are written with WriteAll directly, because the test expects some
    // of them to change.
    void Damage(const QString& relative, const QByteArray& bytes)
    {
        ASSERT_TRUE(TestSupport::WriteAll(m_root.Path(relative), bytes));
        m_damaged.insert(relative, bytes);
    }

    // Hands over the running program's own indexes, so the saver and the deleter can be called
    // directly, without their dialogs.
    NoteIndexes Indexes()
    {
        return {m_app.m_CategoryForest,    m_app.m_Sources,         m_app.m_KeyWords,
                m_app.m_UnassignedNoteIds, m_app.m_NoSourceNoteIds, m_app.m_NoteFileIndex};
    }

    TestSupport::ScopedDataRoot m_root;
    QMap<QString, QByteArray> m_damaged;
    CNotesApp m_app;
    QTemporaryDir m_out;
};
} // namespace

TEST_F(DamagedRoot, IsUsedAndClosedWithoutChangingWhatCouldNotBeReadWhole)
{
    // Three sources, the second's length field grown over the third.
    QByteArray second = SourceRecord(1002);
    // Sixteen characters replace sixteen, so the rest of the record keeps its place and only the
    // leading length is wrong.
    second.replace(0, 16, "0000000000000090");
    Damage("Data Files/Sources.dat",
           FieldBytes().D(1.34).I(3).b + SourceRecord(1001) + second + SourceRecord(1003));
    Damage("Data Files/Authors.dat", QByteArray());
    ASSERT_TRUE(TestSupport::WriteAll(m_root.Path("Data Files/Notes/DAY03152006.dat"),
                                      NoteFile(2, {{1, 0}, {2, 0}})));
    ASSERT_TRUE(
        TestSupport::WriteAll(m_root.Path("Data Files/Notes/SRC0000001001.dat"), NoteFile(1, {{3, 1001}})));
    // The header says 0 but two records follow. Notes 4 and 5 are still expected in the list, yet
    // the file counts as damaged.
    Damage("Data Files/Notes/DAY03162006.dat", NoteFile(0, {{4, 0}, {5, 0}}));
    // The header promises two notes, but the last 30 bytes are gone: note 6 can be read and note 7
    // cannot.
    Damage("Data Files/Notes/DAY03172006.dat", NoteFile(2, {{6, 0}, {7, 0}}).chopped(30));
    // A negative count in front of two complete records; notes 8 and 9 are still expected to be
    // read.
    Damage("Data Files/Notes/SRC0000001002.dat", NoteFile(-1, {{8, 1002}, {9, 1002}}));
    CIdList all;
    // The last view names ids 1 to 9, so that the program starts with each readable note in its
    // current list: nine less the lost note 7 makes eight.
    for (int id = 1; id <= 9; ++id)
        all.AddTail(CIdList::Id(id));
    ASSERT_TRUE(all.SaveToFile(m_root.Path("Data Files/LastViewList.dat")));

    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK); // the damaged files, named once
    ASSERT_TRUE(m_app.InitInstance({}));
    // Five files are damaged, yet there must be one message for them together and not one per
    // file.
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Damaged Data Files"));
    EXPECT_EQ(m_app.m_CurrentNotes.GetCount(), 8); // 7 was cut off

    // Sort: the note whose source Sources.dat lost keeps it.
    m_app.m_CurrentNotes.Sort(SortCreatedAsc, SortCreatedAsc, m_app.m_Authors);
    EXPECT_EQ(m_app.m_CurrentNotes.FindNote(3)->GetSourceId(), 1001);
    EXPECT_EQ(m_app.m_CurrentNotes.FindNote(8)->GetSourceId(), 1002);

    // Edit: into a whole file it stays there; into a damaged one it is refused.
    int nextId = 100;
    // Changes a copy and passes the untouched note as the previous state. Note 3 lives in the
    // whole file of source 1001, while notes 4 and 8 live in damaged files, so only the first save
    // may succeed.
    const auto edit = [&](int id)
    {
        CNote previous = *m_app.m_CurrentNotes.FindNote(id);
        CNote note = previous;
        note.m_strPlainText = "edited";
        return CNoteSaver::Save(note, &previous, Indexes(), [&] { return ++nextId; });
    };
    EXPECT_EQ(edit(3), CNoteSaver::Result::Saved);
    prompts.AnswerBox(IDOK);
    EXPECT_EQ(edit(4), CNoteSaver::Result::WriteFailed);
    EXPECT_EQ(prompts.calls.back().caption, QString("Note Not Saved"));
    prompts.AnswerBox(IDOK);
    EXPECT_EQ(edit(8), CNoteSaver::Result::WriteFailed);

    // Delete: from a whole file it goes; from a damaged one it stays.
    const QList<CNote> doomed{*m_app.m_CurrentNotes.FindNote(1), *m_app.m_CurrentNotes.FindNote(6)};
    // The result lists the ids really deleted. Note 6 was readable, but its file was cut short, so
    // it may not be rewritten and only 1 comes back.
    EXPECT_EQ(CNoteDeleter::DeleteNotes(doomed, Indexes()), QList<int>({1}));

    // Export and backup say what they could not include.
    prompts.AnswerSaveFile(m_out.filePath("current.wqe"));
    prompts.AnswerBox(IDOK);
    m_app.MainFrame()->OnCommand(ID_FILE_EXPORT_NOTES);
    EXPECT_EQ(prompts.calls.back().caption, QString("Export Incomplete"));
    prompts.AnswerSaveFile(m_out.filePath("all.wqe"));
    prompts.AnswerBox(IDOK);
    m_app.MainFrame()->OnCommand(ID_FILE_BACKUP_NOTES);
    EXPECT_EQ(prompts.calls.back().caption, QString("Backup Incomplete"));
    // Called here and not left to the fixture, because the checks below must also cover what
    // closing the program writes.
    m_app.ExitInstance();

    for (auto it = m_damaged.cbegin(); it != m_damaged.cend(); ++it)
        EXPECT_TRUE(TestSupport::ReadAll(m_root.Path(it.key())) == it.value()) << it.key().toStdString();
    CNoteList file;
    file.ReadNoteFile(m_root.Path("Data Files/Notes/SRC0000001001.dat"));
    ASSERT_NE(file.FindNote(3), nullptr);
    EXPECT_EQ(file.FindNote(3)->m_strPlainText, QString("edited"));
    file.ReadNoteFile(m_root.Path("Data Files/Notes/DAY03152006.dat"));
    EXPECT_EQ(file.FindNote(1), nullptr);
    // Two whole files and three damaged ones. The file of 15 March stays because note 2 is still
    // in it, and no edit or refused save may have left an extra file.
    EXPECT_EQ(QDir(m_root.Path("Data Files/Notes")).entryList(QDir::Files).size(), 5);
}
