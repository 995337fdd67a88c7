/*
 * Checks how keyword text is split into words and how the list ties a word to the notes that use
 * it. AddNote creates an entry for a new word or extends the one it finds, without repeating an
 * id. RemoveNote takes the id out, and an entry left without notes goes with it.
 */
#include "notesdb/KeyWordList.h"

#include <gtest/gtest.h>

TEST(KeyWordList, SplitsAsTheNoteStoresThem)
{
    const struct
    {
        QString text;
        QStringList words;
    } cases[] = {
        {"history , art , music", {"history", "art", "music"}},
        {",history,", {"history"}},
        {"a,,b", {"a", "", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {" ,x", {",x"}}, // white space then a comma keeps the comma
        {"  solo  ", {"solo"}},
        {",,,", {}},
        {"", {}},
        {"History,history", {"History", "history"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CKeyWordList::SplitWords(c.text), c.words) << c.text.toStdString();
}

TEST(KeyWordList, AddAndRemoveNotes)
{
    CKeyWordList list;
    list.AddNote("art, music", 1);
    list.AddNote("art, music", 1);
    list.AddNote("music", 2);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Find("art")->m_NoteIds.Ids(), QList<CIdList::Id>({1}));
    EXPECT_EQ(list.Find("music")->m_NoteIds.Ids(), QList<CIdList::Id>({1, 2}));
    list.RemoveNote(1);
    EXPECT_EQ(list.Find("art"), nullptr);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->m_strWord, QString("music"));
    // Words found after others were removed go to their own entries.
    list.AddNote("music, art", 3);
    // The removal moved music from index 1 to 0, so note 3 must join it there while art gets a new
    // entry behind it.
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Find("music")->m_NoteIds.Ids(), QList<CIdList::Id>({2, 3}));
    EXPECT_EQ(list.GetAt(1)->m_strWord, QString("art"));
    EXPECT_EQ(list.Find("art")->m_NoteIds.Ids(), QList<CIdList::Id>({3}));
}
