/*
 * Drives the HTTP client against a loopback server whose answers are malformed, oversized or
 * without end, and checks which result each one gives. A reply is queued as raw bytes, if need be
 * followed by one piece streamed over and over, and must be in place before the post that consumes
 * it. For an accepted answer the status and body are compared too. The remaining tests cover a
 * wait without a deadline, which must not poll, and header values holding line breaks, which must
 * fail before a connection is opened.
 */
#include "OnlineFixture.h"
#include "online/ActionLogService.h"
#include "online/HttpPost.h"
#include "online/NotificationService.h"
#include "online/OrvOnline.h"
#include "online/SoapClient.h"
#include "online/UpdateService.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

using namespace OnlineTest;
using Reply = LoopbackSoapServer::Reply;
using Result = CHttpPost::Result;

// GoogleTest finds this overload through the type of its argument and uses it to print results by
// name in failure messages.
void PrintTo(Result result, std::ostream* os)
{
    // Indexed by the enum's value, so the names must stay in its order and a new result needs an
    // entry here.
    static const char* const names[] = {"Ok", "Failed", "TimedOut", "TooLarge", "FramingTooLarge"};
    *os << names[int(result)];
}

namespace
{
class HostileAnswers : public OnlineFixture
{
protected:
    static Reply Raw(const QByteArray& bytes)
    {
        Reply reply;
        reply.raw = bytes;
        return reply;
    }
    // A start and then one piece over and over, far past every limit.
    static Reply Endless(const QByteArray& start, const QByteArray& piece)
    {
        Reply reply;
        reply.raw = start;
        reply.streamPiece = piece;
        // 64 * 2^20 is 67,108,864 bytes. The stream is finite, so the server can finish even if a
        // client keeps reading.
        reply.streamBytes = qint64(64) << 20;
        return reply;
    }
    // By default a post gets the SOAP client's own time limit and body limit, so the cases run
    // under the limits named there.
    Result Post(CHttpPost& post, QDeadlineTimer deadline = QDeadlineTimer(CSoapClient::kTimeoutMs))
    {
        return post.Send(deadline, CSoapClient::kMaxAnswerBytes);
    }
    QUrl Endpoint() const { return QUrl(m_server.HostUrl() + "/x"); }
};

// A head of exactly this many bytes, announcing a body of "ok".
QByteArray HeadOfSize(qint64 size)
{
    // The fixed parts take 24 and 23 bytes, so a head of 100 bytes gets 53 of padding. A size
    // below 47 cannot be met, as the padding is then empty and the head stays at 47.
    const QByteArray start = "HTTP/1.1 200 OK\r\nX-Pad: ";
    const QByteArray end = "\r\nContent-Length: 2\r\n\r\n";
    return start + QByteArray(size - start.size() - end.size(), 'p') + end;
}

// Ends with the blank line that closes the head, so whatever a case appends is read as chunk data.
const QByteArray kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

// Counts the timer events the thread delivers.
class TimerEvents : public QObject
{
public:
    int count = 0;
    // Returning false passes each event on to its receiver. Swallowing the timers would stop the
    // server's delayed answer from being sent.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        return false;
    }
};
} // namespace

TEST_F(HostileAnswers, EachEndsAsItDeservesAndNamesWhatHappened)
{
    // Longer than the 10 that the folded line seems to announce. Read as a field of its own, that
    // line would cut the body to 10 bytes; read as a continuation it leaves no length, and all 40
    // arrive.
    const QByteArray body40(40, 'b');
    struct Case
    {
        const char* what;
        Reply reply;
        Result expected;
        QByteArray body; // of an answer that is read
    };
    // 7fffffffffffffff is 2^63 - 1, so adding it to the 5 bytes already read would overflow a
    // signed 64-bit total and could slip under the limit. It is a valid size, hence TooLarge.
    // 10000000000000000 is 2^64, which does not fit 64 bits at all, hence Failed.
    const Case cases[] = {
        // Chunk sizes.
        {"a chunk as large as a signed 64-bit size after one of 5 bytes",
         Raw(kChunked + "5\r\nhello\r\n7fffffffffffffff\r\n"),
         Result::TooLarge,
         {}},
        {"a chunk size past 64 bits", Raw(kChunked + "10000000000000000\r\n"), Result::Failed, {}},
        {"a negative chunk size", Raw(kChunked + "-1\r\nx\r\n0\r\n\r\n"), Result::Failed, {}},
        // The head's limit holds wherever its end arrives.
        {"a head of exactly the limit", Raw(HeadOfSize(CHttpPost::kMaxHeadBytes) + "ok"), Result::Ok, "ok"},
        {"a head one byte past the limit",
         Raw(HeadOfSize(CHttpPost::kMaxHeadBytes + 1) + "ok"),
         Result::FramingTooLarge,
         {}},
        {"a head of 128 KB whose end comes in the second read",
         Raw(HeadOfSize(128 * 1024 - 16) + "ok"),
         Result::FramingTooLarge,
         {}},
        // Folded lines continue the field above them.
        {"a fold that would announce a length",
         Raw("HTTP/1.1 200 OK\r\nX-Foo: bar\r\n Content-Length: 10\r\n\r\n" + body40), Result::Ok, body40},
        {"a length continued on a folded line",
         Raw("HTTP/1.1 200 OK\r\nContent-Length:\r\n\t4\r\n\r\nbodyrest"), Result::Ok, "body"},
        {"a fold before the first field",
         Raw("HTTP/1.1 200 OK\r\n Content-Length: 2\r\n\r\nok"),
         Result::Failed,
         {}},
        // A bare LF ends a line of the head as it ends a chunk line.
        {"a head whose lines end in a bare LF", Raw("HTTP/1.1 200 OK\nContent-Length: 5\n\nhello"),
         Result::Ok, "hello"},
        {"a head of both line ends", Raw("HTTP/1.1 200 OK\r\nContent-Length: 5\n\r\nhello"), Result::Ok,
         "hello"},
        {"chunks in bare LFs throughout",
         Raw("HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n5\nhello\n0\n\n"), Result::Ok, "hello"},
        // Only a closing "chunked" frames the body in chunks; other codings cannot be undone.
        {"a coding that only contains the word chunked",
         Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: xchunkedx\r\n\r\n5\r\nhello\r\n0\r\n\r\n"),
         Result::Failed,
         {}},
        {"a compressed body in chunks",
         Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"),
         Result::Failed,
         {}},
        {"chunks in capitals over a wrong length",
         Raw("HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: "
             "Chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"),
         Result::Ok, "hello"},
        // Framing without end is named as such, not as a body past the cap.
        {"interim answers, then the answer",
         Raw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 200 OK\r\n"
             "Content-Length: 2\r\n\r\nok"),
         Result::Ok, "ok"},
        {"interim answers without end",
         Endless("HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 100 Continue\r\n\r\n"),
         Result::FramingTooLarge,
         {}},
        {"trailers without end",
         Endless(kChunked + "5\r\nhello\r\n0\r\n", "X-Trailer: yes\r\n"),
         Result::FramingTooLarge,
         {}},
        {"a chunk-size line without end", Endless(kChunked, "a"), Result::FramingTooLarge, {}},
        {"chunk lines of 4 KB that carry a byte each",
         Endless(kChunked, "1;" + QByteArray(4000, 'e') + "\r\nx\r\n"),
         Result::FramingTooLarge,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int before = m_server.requests.size();
        m_server.Queue(c.reply);
        CHttpPost post(Endpoint(), {}, "<x/>");
        EXPECT_EQ(Post(post), c.expected);
        // Exactly one request for each post, so a bad answer is not followed by a retry.
        EXPECT_EQ(m_server.requests.size(), before + 1);
        if (c.expected == Result::Ok)
        {
            EXPECT_EQ(post.Status(), 200);
            EXPECT_EQ(post.Body(), c.body);
        }
        // The client stopped reading what never ends.
        if (c.reply.streamBytes > 0)
        {
            // Whether the stream was cut is known only once it has ended. The assertion also keeps
            // the next case from starting while the server is still sending.
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.streamEnded.load(); }, 60000));
            EXPECT_TRUE(m_server.streamCut);
        }
    }

    // A service call says the same.
    m_server.Queue(Endless("HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 100 Continue\r\n\r\n"));
    CSoapClient client(m_server.HostUrl(), "/orvwebservices/NotificationService.asmx", kNotificationNs);
    EXPECT_EQ(client.Call("GetServerTime", {}, false), SoapStatus::FramingTooLarge);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.streamEnded.load(); }, 60000));
}

TEST_F(HostileAnswers, AnEndlessDeadlineWaitsWithoutWakingUp)
{
    Reply late = Raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    // Half a second with nothing to read, long enough for a polling wait to show up in the timer
    // count.
    late.delayMs = 500;
    m_server.Queue(late);
    TimerEvents timers;
    // A filter on the application object sees the events of every object in the main thread. It is
    // removed right after the post, so only the wait is counted.
    QCoreApplication::instance()->installEventFilter(&timers);
    CHttpPost post(Endpoint(), {}, "<x/>");
    const Result result = Post(post, QDeadlineTimer(QDeadlineTimer::Forever));
    QCoreApplication::instance()->removeEventFilter(&timers);
    EXPECT_EQ(result, Result::Ok);
    EXPECT_EQ(post.Body(), "ok");
    // The server's own delay is one timer; a wait that polled would be hundreds.
    EXPECT_LT(timers.count, 20);
}

TEST_F(HostileAnswers, ANamespaceWithALineBreakIsRefusedBeforeAnythingIsSent)
{
    // A CR LF pair, a lone LF and a lone CR. Each must be refused, since a reader may take any of
    // them as the end of a header line.
    const QString values[] = {"urn:a\r\nX-Injected: 1", "urn:a\nX-Injected: 1", "urn:a\rb"};
    for (const QString& value : values)
    {
        // Escapes the breaks in a copy so that the trace stays on one line; replace changes the
        // string it is called on.
        SCOPED_TRACE(QString(value).replace("\r", "\\r").replace("\n", "\\n").toStdString());
        for (const char* name : {"ActionLogNamespace", "UpdateServiceNamespace", "NotificationNamespace"})
            Profile::WriteProfileString("Options", name, value);
        EXPECT_FALSE(CActionLogService().IsConfigured());
        EXPECT_EQ(CActionLogService().AddActionLogEntry("Tallowin", "USE", "Home"), SoapStatus::BadSetting);
        ProgramInfo info;
        EXPECT_EQ(CUpdateService().CheckForUpdate(4, info), SoapStatus::BadSetting);
        EXPECT_EQ(TestServerConnection_DLL(), 0);
    }
    // Nor does the transport put such a header on the wire.
    CHttpPost post(Endpoint(), {{"SOAPAction", "\"urn:a\r\nX-Injected: 1\""}}, "<x/>");
    EXPECT_EQ(Post(post), Result::Failed);
    // Counts the whole test, so neither the service calls in the loop nor this post reached the
    // server.
    EXPECT_EQ(m_server.connections, 0);
}
