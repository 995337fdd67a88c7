/*
 * Checks a settings format against the ini format of Qt, byte for byte and in both directions, and
 * then the profile that is stored with it. The same table of awkward values is written and read
 * through both formats. The profile tests change the shared profile and clear it when done; they
 * check who may read its file and that a failed write leaves the old content on disk.
 */
#include "platform/SettingsFile.h"
#include "common/TestSupport.h"
#include "platform/Profile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Includes the zero byte and the bytes above 127, which a text format has to escape.
QByteArray AllBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}

// Each value needs its own treatment in an ini file: separators and quotes, blanks at the ends, a
// leading "@", which Qt uses to mark typed values, and a key without a group. In Controls the
// digit 1 follows the character 0x01; written plainly after its escape it would be read back as
// 0x11. Numbers are given as text because an ini file returns them as text.
const std::pair<const char*, QVariant> kValues[] = {
    {"Options/Number", QVariant(QStringLiteral("-2112"))},
    {"Options/Plain", QVariant(QStringLiteral("<SAVE_NEW_LIST>"))},
    {"Options/Signs", QVariant(QStringLiteral("a;b,c=d \"q\" back\\slash"))},
    {"Options/Blanks", QVariant(QStringLiteral("  both ends  "))},
    {"Options/Controls", QVariant(QStringLiteral("line\nfeed\ttab\r\x01"
                                                 "1"))},
    {"Options/Wide", QVariant(QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"))},
    {"Options/At", QVariant(QStringLiteral("@at"))},
    {"Options/Empty", QVariant(QString())},
    {"Options/Bytes", QVariant(AllBytes())},
    {"EditTextFont/Face Name", QVariant(QStringLiteral("Liberation Sans"))},
    {"Root", QVariant(QStringLiteral("1"))},
};

void Fill(QSettings& s)
{
    for (const auto& [key, value] : kValues)
        s.setValue(QLatin1String(key), value);
    // Writes the file now, so that it is complete before another reader opens it.
    s.sync();
}

void ExpectAll(QSettings& s)
{
    for (const auto& [key, value] : kValues)
    {
        const QVariant read = s.value(QLatin1String(key));
        // The type is checked by itself because QVariant may convert when comparing, and bytes
        // that came back as text could then pass as equal.
        EXPECT_EQ(read.typeId(), value.typeId()) << key;
        EXPECT_TRUE(read == value) << key << ": " << read.toString().toStdString();
    }
}
} // namespace

TEST(SettingsFile, ReadsAndWritesWhatQtsIniFormatDoes)
{
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours.conf");
    const QString qts = dir.filePath("qts.conf");
    {
        QSettings a(ours, SettingsFile::Format());
        Fill(a);
        QSettings b(qts, QSettings::IniFormat);
        Fill(b);
    }
    // Each file is read by both formats, so a mistake that writing and reading share in one of
    // them still shows in the other.
    for (const QString& path : {ours, qts})
    {
        SCOPED_TRACE(path.toStdString());
        QSettings mine(path, SettingsFile::Format());
        ExpectAll(mine);
        QSettings theirs(path, QSettings::IniFormat);
        ExpectAll(theirs);
    }
    EXPECT_EQ(TestSupport::ReadAll(ours), TestSupport::ReadAll(qts));
}

TEST(SettingsFile, OnlyItsOwnerMayReadTheProfile)
{
    const QString path = Profile::Open()->fileName();
    // Even a file that others could read before.
    ASSERT_TRUE(Profile::WriteProfileInt("Options", "MaxNoteID", 1001));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    // The file was opened up to group and others just before, so this write must narrow the
    // permissions and not carry them over.
    ASSERT_TRUE(Profile::WriteProfileString("Online", "Password", "secret"));
    EXPECT_EQ(QFile::permissions(path) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOwner);
    // The profile is shared by the whole process; values left here would be seen by later tests.
    Profile::Open()->clear();
}

TEST(SettingsFile, AFullDiskKeepsTheProfileAndSaysSo)
{
    ASSERT_TRUE(Profile::WriteProfileInt("Options", "MaxNoteID", 1001));
    const QString path = Profile::Open()->fileName();
    EXPECT_TRUE(path.endsWith("/Brassfeld/Tallowin.conf"));
    const QByteArray before = TestSupport::ReadAll(path);
    ASSERT_FALSE(before.isEmpty());
    {
        // Room for the lock file, not for the settings.
        TestSupport::ScopedFileSizeLimit full(before.size() + 100);
        // The value alone takes 400 bytes and the limit leaves 100 beyond the present size, so the
        // new content cannot fit.
        EXPECT_FALSE(Profile::WriteProfileString("Options", "ListSelection", QString(400, u'x')));
    }
    EXPECT_EQ(TestSupport::ReadAll(path), before);
    // Parsed straight from the file, because the open profile might answer from memory and hide a
    // damaged file.
    QSettings::SettingsMap onDisk;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SettingsFile::Read(file, onDisk);
    EXPECT_EQ(onDisk.value("Options/MaxNoteID").toString(), QString("1001"));
    Profile::Open()->clear();
}
