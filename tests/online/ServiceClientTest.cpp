/*
 * Runs the online service clients against a loopback SOAP server and checks both ends of the
 * exchange: what the call returns and what the server received. A test queues a reply on m_server,
 * makes the blocking call, then looks at m_server.requests. The queue has to come first, because
 * the reply must be ready when the call sends its request. Requests add up within a test, so a
 * test that checks several exchanges clears the list before it uses OnlyRequest, which insists on
 * exactly one. The later tests cover hosts that must not be contacted, servers that stall, and
 * answers that are too large or too slow.
 */
#include "OnlineFixture.h"
#include "online/ActionLogService.h"
#include "online/HttpPost.h"
#include "online/NotificationService.h"
#include "online/OrvOnline.h"
#include "online/UpdateService.h"
#include "platform/OleDate.h"
#include "platform/Profile.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace OnlineTest;

namespace
{
class ServiceClients : public OnlineFixture
{
protected:
    // The one request the server saw, checked for what every call sends.
    SoapRequest OnlyRequest(const char* path, const QString& ns, const QString& operation)
    {
        // A gtest ASSERT needs a function returning void, so the count is checked with EXPECT and
        // the early return below keeps front() away from an empty list.
        EXPECT_EQ(m_server.requests.size(), 1);
        if (m_server.requests.isEmpty())
            return SoapRequest();
        const LoopbackSoapServer::Request& r = m_server.requests.front();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, path);
        EXPECT_EQ(r.version, "HTTP/1.1");
        EXPECT_EQ(r.Header("Content-Type"), "text/xml; charset=utf-8");
        EXPECT_EQ(r.Header("Accept"), "text/xml");
        // The action is the namespace directly followed by the operation name, in double quotes.
        // Nothing is put between the two, so a separator has to be part of the namespace.
        EXPECT_EQ(QString::fromUtf8(r.Header("SOAPAction")), '"' + ns + operation + '"');
        // Both sides count bytes, not characters. A missing header reads as 0 and fails for a
        // request that has a body.
        EXPECT_EQ(r.Header("Content-Length").toLongLong(), r.body.size());
        EXPECT_TRUE(r.Header("Host").startsWith("127.0.0.1:"));
        // isNull asks that the header be absent, as an empty value would not be null. The
        // credentials belong in the SOAP header of the body, see AuthFields, not in the HTTP head.
        EXPECT_TRUE(r.Header("Authorization").isNull());
        EXPECT_TRUE(r.Header("Cookie").isNull());
        const SoapRequest parsed = ParseRequest(r.body);
        EXPECT_TRUE(parsed.wellFormed) << r.body.toStdString();
        EXPECT_EQ(parsed.operation, operation);
        EXPECT_EQ(parsed.operationNs, ns);
        return parsed;
    }

    // Written as the "name=value" strings that ParseRequest yields. Lists compare element by
    // element, so user name before password is part of the check.
    static QStringList AuthFields() { return {"Username=" + kUser, "Password=" + kPassword}; }
};
} // namespace

TEST_F(ServiceClients, ActionLogEntryCarriesTheAuthHeaderAndItsFieldsInOrder)
{
    // The answer holds no result element, and the call must still report Ok.
    m_server.Queue(LoopbackSoapServer::Answer(kActionLogNs, "AddActionLogEntry", ""));
    EXPECT_EQ(CActionLogService().AddActionLogEntry("Tallowin", "USE", "Research"), SoapStatus::Ok);
    const SoapRequest r = OnlyRequest("/orvwebservices/actionlog.asmx", kActionLogNs, "AddActionLogEntry");
    EXPECT_EQ(r.headerElement, "AuthHeader");
    EXPECT_EQ(r.headerNs, kActionLogNs);
    EXPECT_EQ(r.headerFields, AuthFields());
    EXPECT_EQ(r.fields,
              QStringList({"ApplicationName=Tallowin", "ActionName=USE", "AdditionalDetails=Research"}));
}

TEST_F(ServiceClients, UpdateCheckHasNoHeaderAndReadsTheProgramInfo)
{
    // The blanks around the version are deliberate: the client hands the text on untrimmed, as the
    // comparison with " 1.35 " shows.
    m_server.Queue(LoopbackSoapServer::Answer(kUpdateNs, "CheckForUpdate",
                                              "<CheckForUpdateResult><VersionNumber> 1.35 </VersionNumber>"
                                              "<DownloadUrl>https://dl.example/t.tar</DownloadUrl>"
                                              "</CheckForUpdateResult>"));
    ProgramInfo info;
    EXPECT_EQ(CUpdateService().CheckForUpdate(4, info), SoapStatus::Ok);
    EXPECT_EQ(info.VersionNumber, " 1.35 ");
    EXPECT_EQ(info.DownloadUrl, "https://dl.example/t.tar");
    const SoapRequest r =
        OnlyRequest("/orvwebservices/orvregistrationservice.asmx", kUpdateNs, "CheckForUpdate");
    // Unlike the action log call, this one must send no SOAP header, so no credentials go out with
    // an update check.
    EXPECT_TRUE(r.headerElement.isEmpty());
    EXPECT_EQ(r.fields, QStringList({"programID=4"}));
}

TEST_F(ServiceClients, NotificationOperations)
{
    // One row per operation: the answer the server gives, the call to make, the number it must
    // return and what the request must have carried.
    struct Case
    {
        const char* operation;
        QString result; // inner XML of the answer
        // Lambdas without parameters give functions of different signatures one common shape, so a
        // single loop can call them.
        std::function<int()> call;
        int expected;
        bool auth;
        QStringList fields;
    };
    // The connection test returns its own success code 2112 whatever time the server names, while
    // the other rows return the number from the result element, negative ones such as -3 included.
    // Fields inside a structure appear with their path, as in oInfo/strType, and the null GUID
    // must arrive as nil, not as empty text.
    const Case cases[] = {
        {"GetServerTime",
         "<GetServerTimeResult>3/15/2006 10:30:00 AM</GetServerTimeResult>",
         [] { return TestServerConnection_DLL(); },
         2112,
         false,
         {}},
        {"SendTestTextMsg",
         "<SendTestTextMsgResult>7</SendTestTextMsgResult>",
         [] { return SendTestTxtMsg_DLL("me@host.org"); },
         7,
         true,
         {"strEmail=me@host.org"}},
        {"NotificationSetSent",
         "<NotificationSetSentResult>1</NotificationSetSentResult>",
         [] { return SetSentNotification_DLL(42); },
         1,
         true,
         {"iDatabaseID=42"}},
        {"NotificationSetDelete",
         "<NotificationSetDeleteResult>-3</NotificationSetDeleteResult>",
         [] { return SetDeleteNotification_DLL(-1); },
         -3,
         true,
         {"iDatabaseID=-1"}},
        {"InsertUpdateNotification",
         "<InsertUpdateNotificationResult>5</InsertUpdateNotificationResult>",
         [] { return InsertUpdateNotification_DLL(9, "SMS", QString(), "2006-03-15 10:00", "a@b.cd", "Hi"); },
         5,
         true,
         {"oInfo/iDatabaseID=9", "oInfo/strType=SMS", "oInfo/strGUID=(nil)",
          "oInfo/strSendDT=2006-03-15 10:00", "oInfo/strEmail=a@b.cd", "oInfo/strMessage=Hi"}},
    };
    for (const Case& c : cases)
    {
        // Names the operation in failures reported from inside OnlyRequest, which would otherwise
        // look alike for all rows.
        SCOPED_TRACE(c.operation);
        // Without this the second row would already find two requests and fail the count in
        // OnlyRequest.
        m_server.requests.clear();
        m_server.Queue(LoopbackSoapServer::Answer(kNotificationNs, c.operation, c.result));
        EXPECT_EQ(c.call(), c.expected);
        const SoapRequest r =
            OnlyRequest("/orvwebservices/NotificationService.asmx", kNotificationNs, c.operation);
        EXPECT_EQ(r.headerFields, c.auth ? AuthFields() : QStringList());
        // A null QString equals an empty one, so this holds for rows without a header whichever of
        // the two the parser leaves.
        EXPECT_EQ(r.headerNs, c.auth ? kNotificationNs : QString());
        EXPECT_EQ(r.fields, c.fields);
    }
}

TEST_F(ServiceClients, ServerTimeAndNotificationRun)
{
    // Year first and with seconds here, month first with AM in the table above. The seconds must
    // survive the conversion.
    m_server.Queue(LoopbackSoapServer::Answer(
        kNotificationNs, "GetServerTime", "<GetServerTimeResult>2006-03-15 10:30:05</GetServerTimeResult>"));
    OleDate date;
    ASSERT_TRUE(GetServerTime_DLL(&date));
    EXPECT_EQ(date, OleDate(2006, 3, 15, 10, 30, 5));
    // An answer that names no time is no success.
    m_server.Queue(LoopbackSoapServer::Answer(kNotificationNs, "GetServerTime",
                                              "<GetServerTimeResult>soon</GetServerTimeResult>"));
    EXPECT_FALSE(GetServerTime_DLL(&date));

    // Drops the two time requests so that OnlyRequest sees the notification check alone.
    m_server.requests.clear();
    m_server.Queue(LoopbackSoapServer::Answer(
        kNotificationNs, "InitiateNotificationCheck",
        "<InitiateNotificationCheckResult><iSuccess>1</iSuccess><strStartDT>3/15/2006 10:00</strStartDT>"
        "<strEndDT>3/15/2006 10:05</strEndDT></InitiateNotificationCheckResult>"));
    CNotificationRunInfo run;
    EXPECT_TRUE(run.InitiateNotificationCheck());
    EXPECT_EQ(run.m_strStartDT, "3/15/2006 10:00");
    EXPECT_EQ(run.m_strEndDT, "3/15/2006 10:05");
    const SoapRequest r =
        OnlyRequest("/orvwebservices/NotificationService.asmx", kNotificationNs, "InitiateNotificationCheck");
    EXPECT_EQ(r.headerFields, AuthFields());
    EXPECT_TRUE(r.fields.isEmpty());

    // No success reported, or none at all (202): the run failed and the texts stay.
    for (const LoopbackSoapServer::Reply& reply :
         {LoopbackSoapServer::Answer(kNotificationNs, "InitiateNotificationCheck",
                                     "<InitiateNotificationCheckResult><iSuccess>0</iSuccess><strStartDT>x"
                                     "</strStartDT></InitiateNotificationCheckResult>"),
          LoopbackSoapServer::Reply{202, {}, {}, {}, 0, false, -1}})
    {
        m_server.Queue(reply);
        // Each pass starts from a copy of the run that succeeded, so its start text is already
        // filled. The first reply offers "x" as a new one, and the last check shows that a failed
        // run does not take it over.
        CNotificationRunInfo copy(run);
        EXPECT_FALSE(copy.InitiateNotificationCheck());
        EXPECT_FALSE(copy.m_bSuccess);
        EXPECT_EQ(copy.m_strStartDT, "3/15/2006 10:00");
    }
}

TEST_F(ServiceClients, AnswersThatFail)
{
    using Reply = LoopbackSoapServer::Reply;
    // A valid result of 3. The replies built from it differ in delay, length or framing, so a
    // return of 3 or -1 shows the effect of that one change.
    const QString ok = "<SendTestTextMsgResult>3</SendTestTextMsgResult>";
    Reply slow = LoopbackSoapServer::Answer(kNotificationNs, "SendTestTextMsg", ok);
    slow.delayMs = 1500;
    Reply cut = LoopbackSoapServer::Answer(kNotificationNs, "SendTestTextMsg", ok);
    cut.cutAfter = 60;
    Reply faultIn200 = LoopbackSoapServer::FaultAnswer();
    // The status alone must not decide: a fault in the body makes the call fail even under 200.
    faultIn200.status = 200;
    // The target is this same server, so a client that followed the redirect would show up as a
    // second request in the count below.
    Reply redirect{302, {}, {}, {{"Location", m_server.HostUrl().toUtf8() + "/elsewhere"}}, 0, false, -1};
    // The padding alone is as long as the cap, so the envelope around it takes the answer over.
    // The valid 3 comes before the padding and must still not be returned.
    Reply huge = LoopbackSoapServer::Answer(kNotificationNs, "SendTestTextMsg",
                                            "<SendTestTextMsgResult>3</SendTestTextMsgResult><Pad>" +
                                                QString(CSoapClient::kMaxAnswerBytes, 'x') + "</Pad>");
    Reply chunked = LoopbackSoapServer::Answer(kNotificationNs, "SendTestTextMsg", ok);
    // Neither this framing nor the next announces a length, so the client has to find the end of
    // the answer from the chunks or from the closed connection.
    chunked.framing = LoopbackSoapServer::Framing::Chunked;
    Reply untilClose = LoopbackSoapServer::Answer(kNotificationNs, "SendTestTextMsg", ok);
    untilClose.framing = LoopbackSoapServer::Framing::UntilClose;
    Reply badInt = LoopbackSoapServer::Answer(kNotificationNs, "SendTestTextMsg",
                                              "<SendTestTextMsgResult>three</SendTestTextMsgResult>");
    struct Case
    {
        const char* what;
        Reply reply;
        int expected;
    };
    // Three outcomes are kept apart: the number from the answer, 0 when the server accepted
    // without giving a result, and -1 when the exchange or its answer failed.
    const Case cases[] = {
        {"an answer that comes late but in time", slow, 3},
        {"an answer in chunks", chunked, 3},
        {"an answer that ends with the connection", untilClose, 3},
        {"accepted without a result", Reply{202, {}, {}, {}, 0, false, -1}, 0},
        {"a fault", LoopbackSoapServer::FaultAnswer(), -1},
        {"a fault with status 200", faultIn200, -1},
        {"not found", Reply{404, "<html/>", "text/html", {}, 0, false, -1}, -1},
        {"a 500 without a fault", Reply{500, "oops", "text/plain", {}, 0, false, -1}, -1},
        {"a redirect, not followed", redirect, -1},
        {"an answer cut short", cut, -1},
        {"an answer larger than the cap", huge, -1},
        {"a result that is no number", badInt, -1},
        {"not XML", Reply{200, "<html><body>Hello", "text/html", {}, 0, false, -1}, -1},
    };
    for (const Case& c : cases)
    {
        m_server.requests.clear();
        m_server.Queue(c.reply);
        EXPECT_EQ(SendTestTxtMsg_DLL("x@y.zz"), c.expected) << c.what;
        // Exactly one request, also after a failure: the client neither repeats the call nor goes
        // on to another address.
        EXPECT_EQ(m_server.requests.size(), 1) << c.what;
    }
}

TEST_F(ServiceClients, WithoutAUsableHostNothingIsSent)
{
    const QString port = m_server.HostUrl().section(':', 2);
    // The loopback entries carry the server's real port, so one accepted by mistake would reach it
    // and be counted in m_server.connections. The last entry points elsewhere and cannot show
    // there; for it the NotConfigured results and the time limit have to do.
    const QString hosts[] = {"", "   ", "ftp://127.0.0.1:" + port, "127.0.0.1:" + port,
                             "http://user:pw@127.0.0.1:" + port, "http://127.0.0.1:" + port + "/?q=1",
                             // Plain http only to the machine itself.
                             "http://192.0.2.1:" + port};
    for (const QString& host : hosts)
    {
        ConfigureServices(host);
        // Covers all nine calls below. Refusing a host is a matter of reading the settings, so
        // together they must stay under a second.
        QElapsedTimer clock;
        clock.start();
        OleDate date;
        CNotificationRunInfo run;
        // The failure value differs by function: 0 for the connection test, false for the two that
        // return a bool, and -1 for those that return the server's number.
        EXPECT_EQ(TestServerConnection_DLL(), 0) << host.toStdString();
        EXPECT_FALSE(GetServerTime_DLL(&date));
        EXPECT_EQ(SendTestTxtMsg_DLL("a@b.cd"), -1);
        EXPECT_EQ(InsertUpdateNotification_DLL(1, "", "", "", "", ""), -1);
        EXPECT_EQ(SetSentNotification_DLL(1), -1);
        EXPECT_EQ(SetDeleteNotification_DLL(1), -1);
        EXPECT_FALSE(run.InitiateNotificationCheck());
        EXPECT_EQ(CActionLogService().AddActionLogEntry("Tallowin", "USE", "Home"),
                  SoapStatus::NotConfigured);
        ProgramInfo info;
        EXPECT_EQ(CUpdateService().CheckForUpdate(4, info), SoapStatus::NotConfigured);
        EXPECT_LT(clock.elapsed(), 1000) << host.toStdString();
    }
    // A host without the service's namespace is no usable host either.
    ConfigureServices(m_server.HostUrl());
    // The host is usable again at this point, so the blank namespace is the one thing left that
    // can stop the call.
    Profile::WriteProfileString("Options", "NotificationNamespace", "");
    EXPECT_EQ(TestServerConnection_DLL(), 0);
    // Counts connections rather than requests, so even one that was opened and sent nothing would
    // fail. The count spans the whole test.
    EXPECT_EQ(m_server.connections, 0);
}

TEST_F(ServiceClients, AServerThatDoesNotAnswerIsGivenUpAfterTenSecondsAndThenSkipped)
{
    LoopbackSoapServer::Reply never;
    never.never = true;
    m_server.Queue(never);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(TestServerConnection_DLL(), 0);
    // The lower bound allows 50 ms for timer tolerance, the upper one 2 s for a slow machine. With
    // a limit of 10000 ms, any time from 9950 to 11999 passes.
    EXPECT_GE(clock.elapsed(), CSoapClient::kTimeoutMs - 50);
    EXPECT_LT(clock.elapsed(), CSoapClient::kTimeoutMs + 2000);

    // Later calls of this run skip the host at once and send nothing...
    clock.restart();
    // The host timed out in a notification call, yet the action log client is refused too: the
    // mark belongs to the host and is shared by the clients, not kept in one object.
    EXPECT_EQ(SendTestTxtMsg_DLL("a@b.cd"), -1);
    EXPECT_EQ(CActionLogService().AddActionLogEntry("Tallowin", "FIRSTTIME", "a <> b"),
              SoapStatus::Unreachable);
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_EQ(m_server.requests.size(), 1);

    // ...except one the user asked for, whose answer makes the host usable again.
    m_server.Queue(LoopbackSoapServer::Answer(kUpdateNs, "CheckForUpdate",
                                              "<CheckForUpdateResult><VersionNumber>1.34</VersionNumber>"
                                              "</CheckForUpdateResult>"));
    CUpdateService asked;
    // Lets this one client try a host that is marked as unreachable. Its success must also clear
    // the mark for the others.
    asked.SetTryUnreachableHost(true);
    ProgramInfo info;
    EXPECT_EQ(asked.CheckForUpdate(4, info), SoapStatus::Ok);
    // This call does not ask to try the host anyway, so 2112 proves that the mark is gone. The
    // answer has no result element, which the connection test accepts.
    m_server.Queue(LoopbackSoapServer::Answer(kNotificationNs, "GetServerTime", ""));
    EXPECT_EQ(TestServerConnection_DLL(), 2112);
    // The request that timed out, the update check and this last test. The skipped calls added
    // none.
    EXPECT_EQ(m_server.requests.size(), 3);
}

TEST_F(ServiceClients, AHugeAnswerIsCutAtTheCapWhateverItsFraming)
{
    using Framing = LoopbackSoapServer::Framing;
    const struct
    {
        const char* what;
        Framing framing;
    } cases[] = {{"chunked", Framing::Chunked},
                 {"until the close", Framing::UntilClose},
                 {"announced", Framing::Length}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoopbackSoapServer::Reply huge;
        // 256 shifted left by 20 is 268435456 bytes, far more than connection buffers could hide
        // if the client kept on reading.
        huge.streamBytes = qint64(256) << 20;
        huge.framing = c.framing;
        m_server.Queue(huge);
        // Uses CSoapClient directly to see the status TooLarge, which the notification functions
        // would report as a plain -1.
        CSoapClient client(m_server.HostUrl(), "/orvwebservices/NotificationService.asmx", kNotificationNs);
        EXPECT_EQ(client.Call("GetServerTime", {}, false), SoapStatus::TooLarge);
        // The client stopped reading: the server sees the connection closed long
        // before the end, having sent the cap and what the connection holds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.streamEnded.load(); }, 60000));
        EXPECT_TRUE(m_server.streamCut);
        // The 16 MiB on top of the cap, 16777216 bytes, leave room for data the server has handed
        // over but the client has not read.
        EXPECT_LT(m_server.streamed, CSoapClient::kMaxAnswerBytes + (qint64(16) << 20));

        // What the transport itself took: no more than one step past the cap.
        m_server.Queue(huge);
        CHttpPost post(QUrl(m_server.HostUrl() + "/x"), {}, "<x/>");
        EXPECT_EQ(post.Send(QDeadlineTimer(CSoapClient::kTimeoutMs), CSoapClient::kMaxAnswerBytes),
                  CHttpPost::Result::TooLarge);
        // BytesRead may pass the cap by one read step and by the response head. The body kept for
        // the caller, checked next, must stay within the cap itself.
        EXPECT_LE(post.BytesRead(),
                  CSoapClient::kMaxAnswerBytes + CHttpPost::kReadChunkBytes + CHttpPost::kMaxHeadBytes);
        EXPECT_TRUE(post.Body().size() <= CSoapClient::kMaxAnswerBytes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.streamEnded.load(); }, 60000));
    }
}

TEST_F(ServiceClients, ACallEndsAtItsDeadlineWhileTheAnswerStillDrips)
{
    // A piece every 20 ms for far longer than the deadline.
    LoopbackSoapServer::Reply drip;
    // 768000 bytes in all. The size matters only in that the stream must still be running when the
    // deadline comes.
    drip.streamBytes = 256 * 3000;
    drip.dripMs = 20;
    m_server.Queue(drip);
    CSoapClient client(m_server.HostUrl(), "/orvwebservices/NotificationService.asmx", kNotificationNs);
    // Data arrives every 20 ms, so a limit that started anew with each read would not run out
    // during the drip. The 300 ms therefore have to cover the whole call.
    client.SetTimeoutMs(300);
    EXPECT_EQ(client.Call("GetServerTime", {}, false), SoapStatus::TimedOut);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.streamEnded.load(); }, 60000));
    EXPECT_TRUE(m_server.streamCut);
    // Something was sent, so the deadline struck during the answer and not while waiting for its
    // start.
    EXPECT_GT(m_server.streamed, 0);
}
