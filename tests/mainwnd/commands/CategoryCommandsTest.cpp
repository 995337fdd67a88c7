/*
 * Checks that renaming a category in the tree editor reaches the stored note files, and that files
 * which cannot be rewritten are left alone and named to the user. Notes are written to disk first
 * and the program is started afterwards, so that its category forest is built from those files.
 * The rename itself runs in a callback queued before the command, because the command blocks in
 * the modal editor. The results are then read back from disk and, in the first test, compared with
 * the notes in memory as well.
 */
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/categories/CategoryTestSupport.h"
#include "panels/EditCategoriesCtrl.h"
#include "panels/EditCategoriesDlg.h"
#include "platform/Profile.h"
#include "widgets/Orv3StageButton.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace
{
CNote NoteFiledUnder(int id, int day, const QStringList& path)
{
    CNote n;
    n.m_nId = id;
    n.m_dtCreated = OleDate(2006, 3, day, 0, 0, 0);
    n.m_strRtf = "{\\rtf1 x}";
    n.m_strPlainText = "x";
    n.m_Categories = Block(path);
    return n;
}

// Writes each note into its day's file; the paths in order of the notes.
QStringList StoreNotes(const QList<CNote>& notes)
{
    QStringList paths;
    for (const CNote& n : notes)
    {
        // Reading the file before adding keeps the notes stored earlier in the same call. Notes 1
        // and 2 of the first test both belong to 15 March and so end up in one file.
        CNoteList file;
        file.ReadNoteFile(n.GetFilePath());
        file.AddNote(n);
        EXPECT_TRUE(file.WriteNoteFile(n.GetFilePath()));
        paths << n.GetFilePath();
    }
    return paths;
}

// Renames "Rome" to "Athens" in the editor as soon as it shows, and saves.
void RenameRomeAndSave(ScriptedPrompts& prompts)
{
    // Queued first, since RenameCategory asks for the new name and takes this answer. The caller's
    // prompts object has to live until the command has returned.
    prompts.AnswerText("Athens");
    QTimer::singleShot(
        0,
        []
        {
            auto* dialog = qobject_cast<CEditCategoriesDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            CEditCategoriesCtrl* tree = dialog->Tree();
            QTreeWidgetItem* rome = nullptr;
            // Rome sits below History, so the search must be recursive. The last match wins, which
            // is enough because the tests have a single Rome branch.
            for (QTreeWidgetItem* item : tree->findItems("Rome", Qt::MatchStartsWith | Qt::MatchRecursive))
                rome = item;
            ASSERT_NE(rome, nullptr);
            // RenameCategory is given no item and works on the current one, so Rome has to be made
            // current first.
            tree->setCurrentItem(rome);
            tree->RenameCategory();
            dialog->SaveButton()->click();
        });
}

class CategoryCommands : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override
    {
        // ExitInstance runs only after a start that succeeded: Start() sets the flag after its
        // assertion, which leaves the function early on failure.
        if (m_started)
            m_app.ExitInstance();
        Profile::Open()->clear();
    }
    void Start()
    {
        ASSERT_TRUE(m_app.InitInstance({}));
        m_started = true;
    }

    // Declared before m_app, so the data root exists before the program object is constructed and
    // is removed only after that object is destroyed.
    TestSupport::ScopedDataRoot m_root;
    CNotesApp m_app;
    bool m_started = false;
};
} // namespace

TEST_F(CategoryCommands, SavedTreesAreWrittenIntoEveryNoteFile)
{
    const QStringList paths =
        StoreNotes({NoteFiledUnder(1, 15, {"History", "Rome"}), NoteFiledUnder(2, 15, {"History"}),
                    NoteFiledUnder(3, 16, {"History", "Rome", "Forum"})});
    Start();
    // Puts the notes in the current list too, so the test can check that the copies in memory
    // change along with the files.
    m_app.m_CurrentNotes.LoadAllNotes();
    ScriptedPrompts prompts;
    RenameRomeAndSave(prompts);
    EXPECT_TRUE(m_app.MainFrame()->OnCommand(ID_CATEGORIES_EDIT_TREES));
    // The single call is the question for the new name. A failure report would make it two.
    EXPECT_EQ(prompts.calls.size(), 1) << "no failure is reported";

    // Only notes 1 and 3 lie under Rome. Ids start at 1 and paths follow the order of the notes,
    // hence paths[id - 1]. Levels count from 0, so for note 3 level 0 is History, level 1 the
    // renamed Rome and level 2 Forum.
    for (int id : {1, 3})
    {
        CNoteList file;
        file.ReadNoteFile(paths[id - 1]);
        const CNote* note = file.FindNote(id);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->m_Categories.LevelName(1), QString("Athens"));
        EXPECT_EQ(note->m_Categories.FindLevel(1)->m_strParentName, QString("History"));
        EXPECT_EQ(m_app.m_CurrentNotes.FindNote(id)->m_Categories.LevelName(1), QString("Athens"));
    }
    EXPECT_EQ(m_app.m_CurrentNotes.FindNote(3)->m_Categories.LevelName(2), QString("Forum"));
    EXPECT_NE(m_app.m_CategoryForest.FindTreeOfNote(3), nullptr);
}

TEST_F(CategoryCommands, FilesThatCannotBeRewrittenAreLeftAndNamed)
{
    const QStringList paths =
        StoreNotes({NoteFiledUnder(1, 15, {"History", "Rome"}), NoteFiledUnder(2, 16, {"History", "Rome"})});
    // The second file loses its last bytes: it is not read whole.
    QByteArray damaged = TestSupport::ReadAll(paths[1]);
    damaged.chop(6);
    ASSERT_TRUE(TestSupport::WriteAll(paths[1], damaged));
    {
        ScriptedPrompts startup;
        startup.AnswerBox(IDOK); // the start-up names the damaged file
        Start();
    }

    // In the first round only the damaged file cannot be rewritten. In the second the size limit
    // stops the intact file as well, so both must be named.
    for (bool fullDisk : {false, true})
    {
        const QByteArray first = TestSupport::ReadAll(paths[0]);
        ScriptedPrompts prompts;
        RenameRomeAndSave(prompts);
        // Answers the failure report, which comes after the question for the name; together they
        // are the two calls counted below.
        prompts.AnswerBox(IDOK);
        {
            std::unique_ptr<TestSupport::ScopedFileSizeLimit> full;
            // Held by pointer so that the limit exists in the second round only, and is lifted at
            // the end of the block, before the checks.
            if (fullDisk)
                full = std::make_unique<TestSupport::ScopedFileSizeLimit>(16);
            m_app.MainFrame()->OnCommand(ID_CATEGORIES_EDIT_TREES);
        }
        ASSERT_EQ(prompts.calls.size(), 2) << fullDisk;
        const ScriptedPrompts::Call& report = prompts.calls.last();
        EXPECT_EQ(report.caption, QString("Category Changes Not Saved"));
        EXPECT_TRUE(report.text.contains(paths[1]));
        // The intact file may be named only when the disk was full; naming it in the first round
        // would be a false alarm.
        EXPECT_EQ(report.text.contains(paths[0]), fullDisk);
        EXPECT_EQ(TestSupport::ReadAll(paths[1]), damaged);
        if (fullDisk)
            EXPECT_EQ(TestSupport::ReadAll(paths[0]), first);
        else
        {
            CNoteList file;
            file.ReadNoteFile(paths[0]);
            EXPECT_EQ(file.FindNote(1)->m_Categories.LevelName(1), QString("Athens"));
            // Rome is back for the second round: the forest came from the files.
            m_app.m_CategoryForest.RemoveAll();
            m_app.m_CategoryForest.AddNote(NoteFiledUnder(1, 15, {"History", "Rome"}).m_Categories, 1);
        }
    }
}
