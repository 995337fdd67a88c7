/*
 * Runs the update check against a SOAP server on the loopback interface and compares what the user
 * would meet: message boxes, progress texts and opened addresses. Where an answer is needed, a
 * test queues it first, scripts the reply to the box, then calls CheckForUpdate_DLL and reads the
 * records. Answers are used up in the order they were queued, so queue and calls must match. A
 * ScriptedPrompts object covers the calls made in its own scope, while the server, m_progress and
 * m_urls last for the whole test and add up unless cleared.
 */
#include "OnlineFixture.h"
#include "common/ScriptedPrompts.h"
#include "common/UrlCatcher.h"
#include "online/OnlineWorker.h"
#include "online/OrvOnline.h"
#include "platform/Profile.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace OnlineTest;

namespace
{
class UpdateCheck : public OnlineFixture
{
protected:
    // Both texts go into the XML as they stand. Blanks in the version therefore reach the code
    // under test, and a caller whose url may hold & or < has to escape it first.
    void Offer(const QString& version, const QString& url = "https://dl.example/tallowin.tar.gz")
    {
        m_server.Queue(LoopbackSoapServer::Answer(kUpdateNs, "CheckForUpdate",
                                                  "<CheckForUpdateResult><VersionNumber>" + version +
                                                      "</VersionNumber><DownloadUrl>" + url +
                                                      "</DownloadUrl></CheckForUpdateResult>"));
    }

    UrlCatcher m_urls;
};

const char* const kNewVersion =
    "There is newer version of the program available, would you like to download the FREE update now?";
} // namespace

// Blanks around the number are dropped, while an exponent, a hex prefix, a minus sign, a comma, a
// bare trailing point or stray letters give 0.0. As 0.0 is below 1.34, an unreadable version such
// as "soon" ends in the same "No Updates" box as an equal one.
TEST(UpdateVersion, OnlyAPlainDecimalCounts)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"1.35", 1.35}, {" 1.35 ", 1.35}, {"2", 2.0},   {"1.34", 1.34}, {"abc", 0.0},
                 {"", 0.0},      {"1.35b", 0.0},   {"1e5", 0.0}, {"0x2", 0.0},   {"inf", 0.0},
                 {"-3", 0.0},    {"1,35", 0.0},    {"1.", 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(COnlineWorker::VersionOf(c.text), c.value) << c.text;
}

TEST_F(UpdateCheck, OutcomesAskedFor)
{
    struct Case
    {
        const char* what;
        std::function<void()> serve;
        int answer; // to the one box shown
        const char* caption;
        const char* text;
        PromptIcon icon;
        bool opened;
    };
    const Case cases[] = {
        {"equal is not newer", [this] { Offer("1.34"); }, IDOK, "No Updates",
         "There are no updates currently available.", PromptIcon::None, false},
        {"newer, taken", [this] { Offer(" 1.35 "); }, IDYES, "New Version!", kNewVersion,
         PromptIcon::Question, true},
        {"newer, declined", [this] { Offer("1.35"); }, IDNO, "New Version!", kNewVersion,
         PromptIcon::Question, false},
        {"not a number", [this] { Offer("soon"); }, IDOK, "No Updates",
         "There are no updates currently available.", PromptIcon::None, false},
        {"a fault", [this] { m_server.Queue(LoopbackSoapServer::FaultAnswer()); }, IDOK, "Connection Failed",
         "Failed to connect to the server, please check internet connection.", PromptIcon::Error, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The fixture's lists outlive a case. Without clearing them, the address opened by "newer,
        // taken" would still be there when "newer, declined" expects none.
        m_progress.clear();
        m_urls.opened.clear();
        ScriptedPrompts prompts;
        prompts.AnswerBox(c.answer);
        c.serve();
        CheckForUpdate_DLL(nullptr, 4, 1.34, true, true);
        // Must be fatal, because calls[0] is read next. It leaves the whole test, so the remaining
        // cases do not run after a wrong count.
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].caption, c.caption);
        EXPECT_EQ(prompts.calls[0].text, c.text);
        EXPECT_EQ(prompts.calls[0].icon, c.icon);
        EXPECT_EQ(m_urls.opened,
                  c.opened ? QList<QUrl>({QUrl("https://dl.example/tallowin.tar.gz")}) : QList<QUrl>());
        EXPECT_EQ(m_progress, QStringList({"Checking for updates...."}));
        EXPECT_TRUE(VisibleProgressMessage().isNull());
    }
    EXPECT_EQ(ParseRequest(m_server.requests.value(0).body).fields, QStringList({"programID=4"}));
}

TEST_F(UpdateCheck, TheSilentCheckOnlyAsksWhenThereIsANewVersion)
{
    Offer("1.34");
    m_server.Queue(LoopbackSoapServer::FaultAnswer());
    {
        // The first call takes the equal version, the second the fault, and neither may show a
        // box. The scope ends this object before the next ScriptedPrompts is made.
        ScriptedPrompts none;
        CheckForUpdate_DLL(nullptr, 4, 1.34, false, false);
        CheckForUpdate_DLL(nullptr, 4, 1.34, false, false);
        EXPECT_TRUE(none.calls.isEmpty());
    }
    LoopbackSoapServer::Reply slow =
        LoopbackSoapServer::Answer(kUpdateNs, "CheckForUpdate",
                                   "<CheckForUpdateResult><VersionNumber>2.0</VersionNumber><DownloadUrl>"
                                   "http://dl.example/t</DownloadUrl></CheckForUpdateResult>");
    // Gives a progress dialog time to appear, if the silent check were to raise one.
    slow.delayMs = 300;
    m_server.Queue(slow);
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDYES);
    // With both flags false a call leaves a null text in m_progress. This is the third such call,
    // hence the three null strings compared at the end.
    CheckForUpdate_DLL(nullptr, 4, 1.34, false, false);
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, "New Version!");
    // Plain http is accepted for the download address, as https is in the test above.
    EXPECT_EQ(m_urls.opened, QList<QUrl>({QUrl("http://dl.example/t")}));
    // No progress dialog, even while the answer is slow.
    EXPECT_EQ(m_progress, QStringList({QString(), QString(), QString()}));
}

TEST_F(UpdateCheck, OnlyAWebAddressIsOpened)
{
    for (const char* url : {"", "download.html", "file:///etc/passwd", "javascript:alert(1)",
                            "ftp://dl.example/t", "https://", "mailto:a@b.cd"})
    {
        // 9.9 is above 1.34, so the address alone decides the outcome. Escaping keeps the answer
        // well-formed XML whatever address is added to the list.
        Offer("9.9", QString::fromLatin1(url).toHtmlEscaped());
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        CheckForUpdate_DLL(nullptr, 4, 1.34, false, true);
        // m_urls is not cleared between the rounds, so one wrongly opened address also fails the
        // rounds after it. The first failure names the culprit.
        EXPECT_TRUE(m_urls.opened.isEmpty()) << url;
    }
}

TEST_F(UpdateCheck, WithoutAServiceTheCheckSaysSoAndWhereItIsSet)
{
    const QString settingsFile = Profile::Open()->fileName();
    ASSERT_TRUE(settingsFile.endsWith("/Brassfeld/Tallowin.conf")) << settingsFile.toStdString();
    const QString port = m_server.HostUrl().section(':', 2);
    const struct
    {
        const char* what;
        QString host;
        bool withNamespace;
    } cases[] = {{"no host", QString(), true},
                 {"a host that may not be spoken to in the clear", "http://192.0.2.1:" + port, true},
                 {"no namespace", m_server.HostUrl(), false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Comes before the namespace is blanked, so that nothing this call stores can undo the
        // blank value.
        ConfigureServices(c.host);
        if (!c.withNamespace)
            Profile::WriteProfileString("Options", "UpdateServiceNamespace", "");
        {
            // The check at start-up stays silent.
            ScriptedPrompts none;
            CheckForUpdate_DLL(nullptr, 4, 1.34, false, false);
        }
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        CheckForUpdate_DLL(nullptr, 4, 1.34, true, true);
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].caption, "No Update Service");
        EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Information);
        const QString text = prompts.calls[0].text;
        EXPECT_TRUE(text.startsWith("No update service is set")) << text.toStdString();
        // The text for a failed call speaks of the internet connection. A missing setting must not
        // send the user looking there.
        EXPECT_FALSE(text.contains("connection")) << text.toStdString();
        for (const QString& where : {QString("ServiceHostUrl"), QString("UpdateServiceNamespace"),
                                     QString("[Options]"), settingsFile})
            EXPECT_TRUE(text.contains(where)) << where.toStdString() << " in " << text.toStdString();
    }
    // Covers the silent and the loud call of every case. It tells most for "no namespace", where
    // the host is this very server and a request would have reached it.
    EXPECT_EQ(m_server.connections, 0);
}
