/*
 * Checks how an attachment list numbers, finds, moves and removes its records, and what becomes of
 * their stored copies on disk. Numbered builds the lists and Titles turns their order into
 * something to compare. Removing a record and deleting its file are separate steps: removal only
 * queues the stored copy, and the file goes when DeleteQueuedFiles runs. The tests that touch
 * files keep a scoped data root alive around the list calls.
 */
#include "AttachmentTestSupport.h"
#include "common/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
CAttachmentList Numbered(const QStringList& names)
{
    CAttachmentList list;
    for (const QString& name : names)
        list.Add(FileRecord(name, name));
    // Numbers are given after the last Add: three names get 1 to 3. FindByNumber, MoveUp, MoveDown
    // and RemoveAttachment take these numbers, while GetAt counts from 0.
    list.Renumber();
    return list;
}

QStringList Titles(const CAttachmentList& list)
{
    QStringList titles;
    for (const CAttachment& a : list.m_Items)
        titles << a.m_strTitle;
    return titles;
}
} // namespace

TEST(AttachmentList, NumbersAndLooksUp)
{
    CAttachmentList list = Numbered({"a.txt", "b.pdf", "c.jpg"});
    EXPECT_EQ(list.GetMaxNumber(), 3);
    EXPECT_EQ(list.FindByNumber(2)->m_strTitle, QStringLiteral("b.pdf"));
    EXPECT_EQ(list.FindByNumber(4), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(CAttachmentList().GetMaxNumber(), 0);
    // The image is counted as a file line only when asked to count shown pictures.
    EXPECT_EQ(list.CountListed(false), 2);
    EXPECT_EQ(list.CountListed(true), 3);
    // Type 12 is none of the known types, so a.txt drops out of the count and b.pdf and c.jpg
    // remain.
    list.GetAt(0)->m_nType = 12;
    EXPECT_EQ(list.CountListed(true), 2);
}

TEST(AttachmentList, MovesOnePlaceWithinTheList)
{
    // A move past either end, or of a number the list lacks such as 9, changes nothing. Moving 3
    // up swaps c with b.
    const struct
    {
        bool up;
        int number;
        QStringList order;
    } cases[] = {
        {true, 1, {"a", "b", "c"}},  {false, 3, {"a", "b", "c"}}, {true, 3, {"a", "c", "b"}},
        {false, 1, {"b", "a", "c"}}, {true, 9, {"a", "b", "c"}},
    };
    for (const auto& c : cases)
    {
        CAttachmentList list = Numbered({"a", "b", "c"});
        c.up ? list.MoveUp(c.number) : list.MoveDown(c.number);
        EXPECT_EQ(Titles(list), c.order) << c.up << " " << c.number;
    }
}

TEST(AttachmentList, AFileNotStoredYetCannotBeAttachedTwice)
{
    CAttachmentList list;
    CAttachment a = FileRecord("paper.pdf");
    a.m_strSourcePath = "/home/me/paper.pdf";
    EXPECT_TRUE(list.AddAttachment(a));
    EXPECT_FALSE(list.AddAttachment(a));
    // Once stored it has no source path left: the same file is a new attachment.
    list.GetAt(0)->m_strStoredFileName = "0000001.pdf";
    // Duplicates are recognised by source path, so clearing it, as StoreFiles does, lets the same
    // record in again.
    list.GetAt(0)->m_strSourcePath.clear();
    EXPECT_TRUE(list.AddAttachment(a));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(AttachmentList, RemovedCopiesGoOnlyWithTheListThatQueuedThem)
{
    const TestSupport::ScopedDataRoot root;
    const QString stored = root.Path("Data Files/Images/0000004.pdf");
    ASSERT_TRUE(TestSupport::WriteAll(stored, "pdf"));
    CAttachmentList note = Numbered({"paper.pdf", "other.txt"});
    note.GetAt(0)->m_strStoredFileName = "0000004.pdf";

    // The editor works on a copy: cancelling it drops its queue.
    CAttachmentList cancelled = note;
    cancelled.RemoveAttachment(1, true);
    EXPECT_EQ(cancelled.GetCount(), 1);
    EXPECT_EQ(cancelled.DeletionQueue().GetCount(), 1);
    EXPECT_EQ(note.DeletionQueue().GetCount(), 0);
    EXPECT_TRUE(QFile::exists(stored));

    CAttachmentList saved = note;
    saved.RemoveAttachment(1, true);
    saved.RemoveAttachment(2, true); // never stored: nothing to queue
    CAttachmentList copied = saved;  // the queue travels with the copy
    copied.DeleteQueuedFiles();
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_TRUE(copied.DeletionQueue().IsEmpty());
}

TEST(AttachmentList, DeletingStoredFilesClearsTheRecords)
{
    const TestSupport::ScopedDataRoot root;
    const QString stored = root.Path("Data Files/Images/0000002.txt");
    ASSERT_TRUE(TestSupport::WriteAll(stored, "text"));
    const QString outside = root.Path("Data Files/keep.txt");
    ASSERT_TRUE(TestSupport::WriteAll(outside, "keep"));
    CAttachmentList list = Numbered({"a.txt", "b.txt"});
    list.GetAt(0)->m_strStoredFileName = "0000002.txt";
    // Joined to the Images folder this would reach Data Files/keep.txt, the file written above, so
    // a plain join would delete it.
    list.GetAt(1)->m_strStoredFileName = "../keep.txt"; // never a path
    list.DeleteStoredFiles();
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_TRUE(QFile::exists(outside));
    // The records are reset in place and not removed, so the count stays 2.
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.GetAt(0)->m_strTitle.isEmpty());
    EXPECT_EQ(list.GetAt(0)->GetType(), CAttachment::TypeUnknown);
}
