/*
 * Tests attaching a key word to notes and detaching it again, first on the bare key word text and
 * then through Apply, which has to keep three places in step: the note files, the current list and
 * the key word index. The fixture fills all three with the same notes under a temporary data root.
 * The failure tests then check that a note whose file could not be rewritten is reported in
 * notChanged and stays as it was everywhere.
 */
#include "notesdb/KeyWordApply.h"
#include "common/TestSupport.h"
#include "notesdb/KeyWordList.h"
#include "notesdb/KeyWordText.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
// Attach first drops trailing commas and blanks, so "a, b,, \t" becomes "a, b" before ", w," is
// added; an empty text gets the leading comma too. Detach removes the word with its comma and
// trims the ends, but leaves inner blanks, hence the two spaces in "a,  b".
TEST(KeyWordText, AttachAndDetach)
{
    const struct
    {
        QString text;
        bool attach;
        QString result;
    } cases[] = {
        {"", true, ", w,"},
        {"a, b", true, "a, b, w,"},
        {"a, b,, \t", true, "a, b, w,"},
        {"a, w, b", false, "a,  b"},
        {"a, w", false, "a,"},
        {"w, a", false, "a"},
        {"w , a", false, "a"},
        // Longer key words holding the word stay whole.
        {"ww, a w, w,", false, "ww, a w,"},
        {"wow, a", false, "wow, a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.attach ? KeyWordText::Attach(c.text, "w") : KeyWordText::Detach(c.text, "w"), c.result)
            << c.text.toStdString();
}

CNote NoteWith(int id, const QString& keyWords)
{
    CNote n;
    n.m_nId = id;
    n.m_strKeyWords = keyWords;
    n.m_strPlainText = QStringLiteral("note %1").arg(id);
    n.m_strRtf = "{\\rtf1 note}";
    return n;
}

CIdList Ids(std::initializer_list<int> ids)
{
    CIdList list;
    for (int id : ids)
        list.AddTail(CIdList::Id(id));
    return list;
}

// Notes 1 and 2 in one file, 3 in another, all in the current list and the indexes.
class KeyWordApplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Write(first, {NoteWith(1, "a, b"), NoteWith(2, "")});
        Write(second, {NoteWith(3, "w,")});
        files.Add(CNoteFileEntry(first, Ids({1, 2})));
        files.Add(CNoteFileEntry(second, Ids({3})));
        for (const CNote& n : {NoteWith(1, "a, b"), NoteWith(2, ""), NoteWith(3, "w,")})
        {
            current.AddNote(n);
            keyWords.AddNote(n.m_strKeyWords, CIdList::Id(n.m_nId));
        }
    }

    // A failed ASSERT leaves this function only; the caller carries on.
    static void Write(const QString& path, std::initializer_list<CNote> notes)
    {
        CNoteList file;
        for (const CNote& n : notes)
            file.AddNote(n);
        ASSERT_TRUE(file.WriteNoteFile(path));
    }

    // Reads the file afresh, so the tests see what is on disk and not what the list in memory
    // says. A missing note is told apart from one with empty key words.
    static QString StoredKeyWords(const QString& path, int id)
    {
        CNoteList file;
        file.ReadNoteFile(path);
        const CNote* n = file.FindNote(id);
        return n ? n->m_strKeyWords : QStringLiteral("<missing>");
    }

    // Gives the indexed word with its note ids, or a new word without ids if the index does not
    // know it.
    CKeyWord Word(const QString& text) const
    {
        const CKeyWord* found = keyWords.Find(text);
        if (found)
            return *found;
        CKeyWord fresh;
        fresh.m_strWord = text;
        return fresh;
    }

    // Must stay the first member: the two paths below are built from it.
    TestSupport::ScopedDataRoot root;
    const QString first = root.Path("Data Files/Notes/DAY01012001.dat");
    const QString second = root.Path("Data Files/Notes/DAY01022001.dat");
    CNoteFileIndex files;
    CNoteList current;
    CKeyWordList keyWords;
};
} // namespace

TEST_F(KeyWordApplyTest, AttachAndDetachRewriteTheNotesThatChange)
{
    KeyWordApply::Result r = KeyWordApply::Apply(current, keyWords, files, Word("w"), true);
    // Note 3 already has the word, so it is in neither result list and its text stays "w," without
    // a second copy.
    EXPECT_EQ(r.changed, Ids({1, 2}));
    EXPECT_EQ(r.notChanged.GetCount(), 0);
    EXPECT_EQ(StoredKeyWords(first, 1), QString("a, b, w,"));
    EXPECT_EQ(StoredKeyWords(first, 2), QString(", w,"));
    EXPECT_EQ(StoredKeyWords(second, 3), QString("w,"));
    EXPECT_EQ(current.FindNote(2)->m_strKeyWords, QString(", w,"));
    EXPECT_EQ(keyWords.Find("w")->m_NoteIds.GetCount(), 3);

    r = KeyWordApply::Apply(current, keyWords, files, Word("w"), false);
    EXPECT_EQ(r.changed.GetCount(), 3);
    // Detaching does not restore the first text "a, b" exactly: the comma that Attach put before
    // the word remains.
    EXPECT_EQ(StoredKeyWords(first, 1), QString("a, b,"));
    EXPECT_EQ(StoredKeyWords(second, 3), QString(""));
    const CKeyWord* w = keyWords.Find("w");
    EXPECT_TRUE(!w || w->m_NoteIds.GetCount() == 0);
    EXPECT_EQ(keyWords.Find("a")->m_NoteIds, Ids({1}));
}

TEST_F(KeyWordApplyTest, NotesWhoseFileCannotBeRewrittenKeepTheirKeyWords)
{
    // The second file is cut short: it was not read whole and must not be rewritten.
    QByteArray damaged = TestSupport::ReadAll(second);
    damaged.chop(5);
    ASSERT_TRUE(TestSupport::WriteAll(second, damaged));
    // Note 2 is not in its file any more.
    Write(first, {NoteWith(1, "a, b")});
    // Note 4 is in the list but no file holds it.
    current.AddNote(NoteWith(4, "x"));

    // The file index still lists note 2 under the first file, so its absence comes to light only
    // when that file is read.
    const KeyWordApply::Result r = KeyWordApply::Apply(current, keyWords, files, Word("z"), true);
    EXPECT_EQ(r.changed, Ids({1}));
    EXPECT_EQ(r.notChanged, Ids({4, 2, 3}));
    EXPECT_EQ(TestSupport::ReadAll(second), damaged);
    for (int id : {2, 3, 4})
        EXPECT_FALSE(current.FindNote(id)->m_strKeyWords.contains("z")) << id;
    EXPECT_EQ(keyWords.Find("z")->m_NoteIds, Ids({1}));
}

TEST_F(KeyWordApplyTest, AFailedWriteLeavesNotesAndIndexAsTheyWere)
{
    const QByteArray before = TestSupport::ReadAll(first);
    KeyWordApply::Result r;
    {
        // The limit makes the write fail partway and ends with this block, before the files are
        // read back and compared.
        TestSupport::ScopedFileSizeLimit full(16);
        r = KeyWordApply::Apply(current, keyWords, files, Word("w"), true);
    }
    EXPECT_EQ(r.changed.GetCount(), 0);
    EXPECT_EQ(r.notChanged, Ids({1, 2}));
    EXPECT_EQ(TestSupport::ReadAll(first), before);
    EXPECT_EQ(current.FindNote(1)->m_strKeyWords, QString("a, b"));
    EXPECT_EQ(keyWords.Find("w")->m_NoteIds, Ids({3}));
}
