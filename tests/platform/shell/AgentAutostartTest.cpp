/*
 * Checks the autostart entry: how the program path is escaped for its Exec line, and how Set
 * creates and deletes the file that IsSet reports on.
 */
#include "platform/shell/AgentAutostart.h"
#include "common/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

// Two layers of escaping add up: quoting puts a backslash before $, a quote or a backtick, then
// the entry's string rules double every backslash. So $ gets two backslashes, and one backslash in
// the path ends up as four.
TEST(AgentAutostart, ExecQuotesTheProgramAsOneArgument)
{
    struct Case
    {
        const char* program;
        const char* exec;
    };
    const Case cases[] = {
        {"/opt/tallowin/Mirrick", R"("/opt/tallowin/Mirrick")"},
        {"/home/ann/Program Files/Tallowin 1.34/Mirrick",
         R"("/home/ann/Program Files/Tallowin 1.34/Mirrick")"},
        {"/home/ann/100% $HOME/\"q\"/`x`/Mirrick", R"("/home/ann/100%% \\$HOME/\\"q\\"/\\`x\\`/Mirrick")"},
        {"/a\\b/Mirrick", R"("/a\\\\b/Mirrick")"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(AgentAutostart::ExecLine(QString::fromUtf8(c.program)), QString::fromUtf8(c.exec));
    }
}

TEST(AgentAutostart, TheEntryIsWrittenAndRemoved)
{
    QFile::remove(AgentAutostart::EntryPath());
    EXPECT_TRUE(AgentAutostart::EntryPath().endsWith("/autostart/Mirrick.desktop"));
    // Set takes the program's folder, not the program; /Mirrick is appended for the Exec line.
    ASSERT_TRUE(AgentAutostart::Set(true, QStringLiteral("/opt/Program Files/Tallowin")));
    EXPECT_TRUE(AgentAutostart::IsSet());
    const QByteArray entry = TestSupport::ReadAll(AgentAutostart::EntryPath());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nType=Application\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/Program Files/Tallowin/Mirrick\"\n"));
    ASSERT_TRUE(AgentAutostart::Set(false, QString()));
    EXPECT_FALSE(AgentAutostart::IsSet());
    // Removing what is not there is no failure.
    EXPECT_TRUE(AgentAutostart::Set(false, QString()));
}
