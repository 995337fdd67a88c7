#include "platform/AtomicFile.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AtomicFile, WritesOrLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/file.dat");
    EXPECT_FALSE(AtomicFile::Write(path, "old")); // no folder is made
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    EXPECT_EQ(TestSupport::ReadAll(path), QByteArray("old"));

    // Small writes fail only when flushed, large ones at once: both keep the old file.
    for (qsizetype size : {qsizetype(500), qsizetype(200000)})
    {
        SCOPED_TRACE(size);
        QString error;
        {
            TestSupport::ScopedFileSizeLimit full(100);
            EXPECT_FALSE(AtomicFile::Write(path, QByteArray(size, 'x'), &error));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(TestSupport::ReadAll(path), QByteArray("old"));
        EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files | QDir::Hidden), QStringList({"file.dat"}));
    }
    ASSERT_TRUE(AtomicFile::Write(path, "new"));
    EXPECT_EQ(TestSupport::ReadAll(path), QByteArray("new"));
}
