// Which texts are links, which links and files the shell opens, and that a
// program starts with its arguments as they are.
#include "common/TestSupport.h"
#include "mainwnd/LinkOverlay.h"
#include "platform/shell/PlatformShell.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace
{
// Joins the text of the links found in the text with " | ", in the order FindLinks gives them, so
// a case compares the whole result as one string. A text without links gives an empty string.
std::string Links(const QString& text)
{
    QStringList out;
    for (const LinkOverlay::LinkRange& link : LinkOverlay::FindLinks(text))
    {
        // The range must cut exactly the link's own text out of the source, so a wrong offset
        // fails here even when the text carried beside it is right.
        EXPECT_EQ(text.mid(link.start, link.length), link.text);
        out << link.text;
    }
    return out.join(" | ").toStdString();
}
} // namespace

TEST(LinkOverlay, FindsTheLinksTheShellOpens)
{
    const struct
    {
        const char* text;
        const char* links;
    } cases[] = {
        {"see http://example.com/a?b=1 now", "http://example.com/a?b=1"},
        {"HTTPS://EXAMPLE.COM.", "HTTPS://EXAMPLE.COM"},
        {"(www.example.org/page), next", "www.example.org/page"},
        {"wiki http://en.example.org/A_(b) end", "http://en.example.org/A_(b)"},
        {"ftp://files.example.net/x.zip;", "ftp://files.example.net/x.zip"},
        {"write mailto:someone@example.com!", "mailto:someone@example.com"},
        {"two: www.a.com and https://b.org", "www.a.com | https://b.org"},
        {"<http://example.com/x>", "http://example.com/x"},
        {"file:///etc/passwd javascript:alert(1) news:comp.lang", ""},
        {"http:// alone and mailto:nobody", ""},
        {"xwww.example.com a.www.example.com user@www.example.com", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Links(QString::fromLatin1(c.text)), std::string(c.links)) << c.text;
}

TEST(LinkOverlay, LinkAtCoversTheLinksCharactersOnly)
{
    QTextDocument document;
    document.setPlainText("first line\nsee www.example.com here");
    // The link stands in the second paragraph, so its position counts from the start of the
    // document: 11 characters for the first line with its break, 4 for "see ", giving 15.
    const int start = int(document.toPlainText().indexOf("www"));
    const auto link = LinkOverlay::LinkAt(document, start + 3);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->start, start);
    EXPECT_EQ(link->length, 15);
    // With a length of 15 the last character is at start + 14. The spaces at start + 15 and start
    // - 1 are already outside.
    EXPECT_TRUE(LinkOverlay::LinkAt(document, start + 14).has_value());
    EXPECT_FALSE(LinkOverlay::LinkAt(document, start + 15).has_value());
    EXPECT_FALSE(LinkOverlay::LinkAt(document, start - 1).has_value());
}

TEST(PlatformShell, LinksOpenOnlyForWebAndMailSchemes)
{
    const struct
    {
        const char* text;
        const char* url; // empty: refused
    } cases[] = {
        {"http://example.com/a", "http://example.com/a"},
        {"https://example.com", "https://example.com"},
        {"ftp://files.example.net/x", "ftp://files.example.net/x"},
        {"mailto:a@example.com", "mailto:a@example.com"},
        {"www.example.com/p", "http://www.example.com/p"},
        {"WWW.Example.com", "http://www.example.com"},
        {"file:///etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"javascript:alert(1)", ""},
        {"smb://server/share", ""},
        {"http:///nohost", ""},
        {"mailto:", ""},
        // Only the addresses, the subject and the body reach the mail program.
        {"mailto:a@example.com?attach=/home/me/.ssh/id_rsa", "mailto:a@example.com"},
        {"mailto:a@example.com?Subject=Hi%20there&attachment=x&cc=b@example.com&body=See%20you",
         "mailto:a@example.com?subject=Hi there&body=See you"},
        {"mailto:a@example.com?subject=Q%26A%3Fattach%3Dx",
         "mailto:a@example.com?subject=Q%26A%3Fattach%3Dx"},
        {"mailto:a@example.com,b@example.com?body=x&subject=y&subject=z",
         "mailto:a@example.com,b@example.com?subject=y&body=x"},
    };
    // A refused text gives a URL that prints as an empty string. toString() prints an encoded
    // space as a space but leaves %26, %3F and %3D encoded, so a subject holding & or ? cannot
    // turn into further fields.
    for (const auto& c : cases)
        EXPECT_EQ(PlatformShell::LinkUrl(QString::fromLatin1(c.text)).toString().toStdString(),
                  std::string(c.url))
            << c.text;
}

TEST(PlatformShell, ProgramsScriptsAndDesktopEntriesAreNeverOpened)
{
    QTemporaryDir dir;
    // Writes a file into the temporary directory and returns its path. The execute bit is added to
    // the permissions the file already has, so it stays readable.
    const auto make = [&](const QString& name, const QByteArray& bytes, bool executable = false)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(TestSupport::WriteAll(path, bytes));
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    };
    // The bytes of a real program are needed for the photo.jpg case below. The test stops here if
    // this one cannot be read.
    QFile program("/bin/true");
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QByteArray elf = program.readAll();

    EXPECT_TRUE(PlatformShell::IsSafeToOpen(make("notes.txt", "just text\n")));
    EXPECT_TRUE(PlatformShell::IsSafeToOpen(make("paper.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")));
    // A harmless suffix does not help a file that holds a program or a script and may be executed.
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(make("photo.jpg", elf, true)));
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(make("readme.txt", "#!/bin/sh\nrm -rf ~\n", true)));
    // These have no execute bit and hold plain text, so it is the name that has to get them
    // refused.
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(make("run.sh", "echo hi\n")));
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(make("tool.py", "print(1)\n")));
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(make("setup.exe", "MZ\x90\x00", false)));
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(make("app.desktop", "[Desktop Entry]\nExec=xterm\n")));
    // A directory and a path where nothing exists are refused too.
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(dir.path()));
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(dir.filePath("missing.txt")));
    // A link is judged by its target.
    ASSERT_TRUE(QFile::link(dir.filePath("run.sh"), dir.filePath("innocent.txt")));
    EXPECT_FALSE(PlatformShell::IsSafeToOpen(dir.filePath("innocent.txt")));
    EXPECT_FALSE(PlatformShell::OpenFile(dir.filePath("run.sh")));
}

TEST(PlatformShell, ProgramsGetTheirArgumentsWithoutAShell)
{
    QTemporaryDir dir;
    // Through a shell this name would fall apart at the space and the semicolon, and "touch
    // injected" would run as a second command. Passed as one argument it is just an odd file name.
    const QString odd = dir.filePath("a b;touch injected $(x)");
    ASSERT_TRUE(PlatformShell::StartDetached("touch", {odd}, dir.path()));
    QElapsedTimer waited;
    waited.start();
    // The program runs on its own after StartDetached returns, so the file is awaited for up to
    // five seconds, and no longer than it takes to appear.
    while (!QFileInfo::exists(odd) && waited.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_TRUE(QFileInfo::exists(odd));
    // The directory was given as the working directory, so a file made by an injected command
    // would turn up here.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("injected")));
    EXPECT_FALSE(PlatformShell::StartDetached(QString(), {}));
}
