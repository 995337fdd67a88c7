#include "mainwnd/NoteSaver.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "notesdb/CategoryTreeList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/KeyWordList.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace
{
class NoteSaver : public ::testing::Test
{
protected:
    CNoteSaver::Result Save(CNote& note, CNote* previous)
    {
        return CNoteSaver::Save(note, previous, m_indexes, [this] { return ++m_maxNoteId; });
    }

    static CNote Edited(const QString& text)
    {
        CNote n;
        n.m_strPlainText = text;
        n.m_strRtf = "{\\rtf1 " + text + "}";
        n.m_dtCreated = OleDate(2006, 3, 15, 9, 0, 0);
        return n;
    }

    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    CCategoryTreeList m_forest;
    CSourceList m_sources;
    CKeyWordList m_keyWords;
    CIdList m_unassigned, m_noSource;
    CNoteFileIndex m_fileIndex;
    NoteIndexes m_indexes{m_forest, m_sources, m_keyWords, m_unassigned, m_noSource, m_fileIndex};
    int m_maxNoteId = 1000;
};
} // namespace

TEST_F(NoteSaver, NewNoteGetsTheNextIdAndItsDayFile)
{
    CNote note = Edited("hello");
    note.m_strKeyWords = "  art, music  ";
    CNote target;
    ASSERT_EQ(Save(note, &target), CNoteSaver::Result::Saved);
    EXPECT_EQ(note.m_nId, 1001);
    EXPECT_EQ(target.m_nId, 1001);
    EXPECT_EQ(note.m_strKeyWords, QString("art, music"));
    EXPECT_TRUE(note.m_dtCreated.IsValid());
    EXPECT_TRUE(m_noSource.Contains(1001));
    EXPECT_TRUE(m_unassigned.Contains(1001));
    EXPECT_NE(m_keyWords.Find("music"), nullptr);
    CNoteFileEntry entry;
    ASSERT_TRUE(m_fileIndex.FindFileOfNote(entry, 1001));
    EXPECT_EQ(entry.m_strPath, note.GetFilePath());
    CNoteList file;
    file.ReadNoteFile(note.GetFilePath());
    ASSERT_EQ(file.GetCount(), 1);
    EXPECT_EQ(file.GetAt(0)->m_strRtf, note.m_strRtf);
}

TEST_F(NoteSaver, GivingANoteASourceMovesItBetweenFiles)
{
    CNote note = Edited("first");
    CNote stored;
    ASSERT_EQ(Save(note, &stored), CNoteSaver::Result::Saved);
    const QString dayFile = stored.GetFilePath();

    CNote edit = stored;
    edit.m_Source.m_nId = 42;
    edit.m_strKeyWords.clear();
    ASSERT_EQ(Save(edit, &stored), CNoteSaver::Result::Saved);
    CNoteList day, source;
    day.ReadNoteFile(dayFile);
    source.ReadNoteFile(edit.GetFilePath());
    EXPECT_TRUE(QFile::exists(dayFile)); // stays, even empty
    EXPECT_EQ(day.GetCount(), 0);
    ASSERT_EQ(source.GetCount(), 1);
    EXPECT_EQ(source.GetAt(0)->m_nId, edit.m_nId);
    EXPECT_FALSE(m_noSource.Contains(CIdList::Id(edit.m_nId)));
    ASSERT_EQ(m_fileIndex.Entries().size(), 2);
    CNoteFileEntry entry;
    ASSERT_TRUE(m_fileIndex.FindFileOfNote(entry, CIdList::Id(edit.m_nId)));
    EXPECT_EQ(entry.m_strPath, edit.GetFilePath());
    EXPECT_FALSE(m_fileIndex.Entries()[0].m_Ids.Contains(CIdList::Id(edit.m_nId)));
    EXPECT_EQ(stored.GetSourceId(), 42);
}

TEST_F(NoteSaver, RefusalsLeaveEverythingAsItWas)
{
    CNote empty = Edited("");
    m_prompts.AnswerBox(IDOK);
    EXPECT_EQ(Save(empty, nullptr), CNoteSaver::Result::NoText);
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("No Text In Note"));
    EXPECT_EQ(m_prompts.calls[0].icon, PromptIcon::Warning);

    CNote blanks = Edited("   ");
    EXPECT_EQ(Save(blanks, nullptr), CNoteSaver::Result::Saved);

    // Any text beyond the field limit refuses the note, never cut; 50,000
    // characters of two bytes each are 100,000 bytes.
    const QString overLong(STRING_FIELD_LIMIT + 1, u'x');
    const std::function<void(CNote&)> overLongFields[] = {
        [&](CNote& n) { n.m_strRtf = overLong; },
        [](CNote& n) { n.m_strPlainText = QString(50000, QChar(0xE9)); },
        [&](CNote& n) { n.m_strKeyWords = overLong; },
    };
    for (const auto& makeLong : overLongFields)
    {
        CNote huge = Edited("x");
        makeLong(huge);
        const CNote before = huge;
        m_prompts.AnswerBox(IDOK);
        EXPECT_EQ(Save(huge, nullptr), CNoteSaver::Result::TooLong);
        EXPECT_EQ(m_prompts.calls.back().caption, QString("Note Too Large"));
        EXPECT_TRUE(huge.m_strRtf == before.m_strRtf && huge.m_strKeyWords == before.m_strKeyWords);
        EXPECT_EQ(huge.m_nId, before.m_nId); // no id taken
    }

    // A folder where the note file belongs: the write fails, no index changes.
    CNote blocked = Edited("blocked");
    blocked.m_Source.m_nId = 77;
    ASSERT_TRUE(QDir().mkpath(blocked.GetFilePath()));
    const int idsBefore = m_noSource.GetCount();
    m_prompts.AnswerBox(IDOK);
    EXPECT_EQ(Save(blocked, nullptr), CNoteSaver::Result::WriteFailed);
    EXPECT_EQ(m_noSource.GetCount(), idsBefore);
    CNoteFileEntry entry;
    EXPECT_FALSE(m_fileIndex.FindFileOfNote(entry, CIdList::Id(blocked.m_nId)));
    EXPECT_EQ(m_prompts.calls.back().caption, QString("Note Not Saved"));
}

TEST_F(NoteSaver, AFullDiskLeavesTheNoteFileAsItWas)
{
    CNote first = Edited("first");
    CNote stored;
    ASSERT_EQ(Save(first, &stored), CNoteSaver::Result::Saved);
    CNote second = Edited("second");
    CNote storedSecond;
    ASSERT_EQ(Save(second, &storedSecond), CNoteSaver::Result::Saved);
    const QString path = stored.GetFilePath();
    const QByteArray before = TestSupport::ReadAll(path);

    CNote edit = stored;
    edit.m_strPlainText = "first, edited";
    m_prompts.AnswerBox(IDOK);
    {
        TestSupport::ScopedFileSizeLimit full(100);
        EXPECT_EQ(Save(edit, &stored), CNoteSaver::Result::WriteFailed);
    }
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("Note Not Saved"));
    EXPECT_TRUE(TestSupport::ReadAll(path) == before);
    EXPECT_EQ(stored.m_strPlainText, QString("first"));
}

TEST_F(NoteSaver, TheOldFileIsTheOneTheIndexNames)
{
    CNote note = Edited("in a source");
    note.m_Source.m_nId = 42;
    CNote stored;
    ASSERT_EQ(Save(note, &stored), CNoteSaver::Result::Saved);
    const QString sourceFile = stored.GetFilePath();

    // Its source is gone from a whole Sources.dat: the note now has none and
    // moves to its day's file, out of the file that holds it.
    stored.m_Source.Reset();
    CNote edit = stored;
    edit.m_strPlainText = "edited";
    ASSERT_EQ(Save(edit, &stored), CNoteSaver::Result::Saved);
    CNoteList source, day;
    source.ReadNoteFile(sourceFile);
    day.ReadNoteFile(edit.GetFilePath());
    EXPECT_EQ(source.FindNote(edit.m_nId), nullptr);
    ASSERT_EQ(day.GetCount(), 1);
    EXPECT_EQ(day.GetAt(0)->m_strPlainText, QString("edited"));
    CNoteFileEntry entry;
    ASSERT_TRUE(m_fileIndex.FindFileOfNote(entry, CIdList::Id(edit.m_nId)));
    EXPECT_EQ(entry.m_strPath, edit.GetFilePath());
}

TEST_F(NoteSaver, AnInvalidCreatedDateNeverNamesAFile)
{
    OleDate invalid;
    ParseTimeText("2006-13-01-00-00-00", &invalid);
    ASSERT_EQ(invalid.GetStatus(), OleDate::Invalid);

    // Kept in the file that holds it.
    CNote note = Edited("undated");
    note.m_nId = 7;
    note.m_dtCreated = invalid;
    const QString held = m_root.Path("Data Files/Notes/DAY01012000.dat");
    CNoteList file;
    file.AddNote(note);
    ASSERT_TRUE(file.WriteNoteFile(held));
    CIdList ids;
    ids.AddTail(7);
    m_fileIndex.Add(CNoteFileEntry(held, ids));
    CNote previous = note;
    CNote edit = note;
    edit.m_strPlainText = "undated, edited";
    ASSERT_EQ(Save(edit, &previous), CNoteSaver::Result::Saved);
    file.ReadNoteFile(held);
    ASSERT_EQ(file.GetCount(), 1);
    EXPECT_EQ(file.GetAt(0)->m_strPlainText, QString("undated, edited"));

    // Leaving a source with no day to name: today's file.
    CNote sourced = Edited("from a source");
    sourced.m_Source.m_nId = 42;
    CNote stored;
    ASSERT_EQ(Save(sourced, &stored), CNoteSaver::Result::Saved);
    stored.m_dtCreated = invalid;
    CNote leaving = stored;
    leaving.m_Source.Reset();
    ASSERT_EQ(Save(leaving, &stored), CNoteSaver::Result::Saved);
    CNoteFileEntry entry;
    ASSERT_TRUE(m_fileIndex.FindFileOfNote(entry, CIdList::Id(leaving.m_nId)));
    EXPECT_TRUE(entry.m_strPath.endsWith(OleDate::CurrentTime().Format("DAY%m%d%Y.dat")));

    for (const QString& name : QDir(m_root.Path("Data Files/Notes")).entryList(QDir::Files))
        EXPECT_FALSE(name.contains("Invalid")) << name.toStdString();
}
