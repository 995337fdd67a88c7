// Reads and writes 10,000 note bodies of the size and form the note control
// writes, and sets each figure beside a plain scan of the same bytes.
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
const char* const kWords[] = {"the",
                              "source",
                              "argues",
                              "that",
                              "early",
                              "evidence",
                              "was",
                              "misread",
                              "caf\\'e9",
                              "na\\'efve",
                              "r\\'e9sum\\'e9",
                              "\\u1046?\\u1091?\\u1082?",
                              "chapter",
                              "review",
                              "quote",
                              "\\ldblquote notes\\rdblquote",
                              "method",
                              "sample",
                              "1998",
                              "p. 42",
                              "however",
                              "\\'93key\\'94",
                              "see",
                              "also",
                              "data",
                              "analysis"};

// One body in the rich-edit form: font and colour tables, runs with effects,
// colours and search highlights, now and then a numbered or bulleted list.
QByteArray MakeBody(std::mt19937& random)
{
    // Yields 0 to n - 1; n must be above 0.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // The runs below refer to these tables by index. The colour table's first entry is empty, the
    // default colour, so \cf1 is red and \highlight3 is 255, 142, 40; \fs20 counts half points and
    // means 10 points.
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;\\red255\\green142\\blue40;}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    const int paragraphs = 3 + pick(10);
    for (int p = 0; p < paragraphs; ++p)
    {
        // Of the six values, one makes a numbered paragraph, one a bulleted one and four a plain
        // one. Each begins with \pard, so that indents don't carry over from the paragraph before.
        const int list = pick(6);
        if (list == 0)
            rtf += "\\pard{\\pntext\\f0 " + QByteArray::number(p + 1) +
                   ")\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent300\\pnstart1\\pndec{\\pntxta)}}\\li300 ";
        else if (list == 1)
            rtf += "\\pard{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}\\fi-"
                   "360\\li720 ";
        else
            rtf += "\\pard ";
        const int words = 8 + pick(50);
        for (int w = 0; w < words; ++w)
        {
            // Values 0 to 5 of 30 style a word, one in five on average. Each of those cases
            // switches its effect off again, so that the next word starts from Arial at 10 points.
            const int effect = pick(30);
            const QByteArray word = kWords[pick(int(std::size(kWords)))];
            switch (effect)
            {
            case 0:
                rtf += "\\b " + word + "\\b0 ";
                break;
            case 1:
                rtf += "\\i " + word + "\\i0 ";
                break;
            case 2:
                rtf += "\\ul " + word + "\\ulnone ";
                break;
            case 3:
                rtf += "\\cf1 " + word + "\\cf0 ";
                break;
            case 4:
                rtf += "\\highlight3 " + word + "\\highlight0 ";
                break;
            case 5:
                rtf += "\\f1\\fs24 " + word + "\\f0\\fs20 ";
                break;
            default:
                rtf += word + ' ';
                break;
            }
        }
        rtf += "\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}

// A zero time gives 0 instead of a division by zero. 2,000,000 bytes in 50,000,000 ns are 2 MB in
// 0.05 s, or 40 MB/s.
double MegabytesPerSecond(qint64 bytes, qint64 nanoseconds)
{
    return nanoseconds > 0 ? bytes / 1e6 / (nanoseconds / 1e9) : 0;
}

void Report(const char* what, qint64 bytes, qint64 nanoseconds)
{
    std::printf("%-34s %9.1f ms %9.1f MB/s\n", what, nanoseconds / 1e6,
                MegabytesPerSecond(bytes, nanoseconds));
}

// One body as long as a note may be (99,999 bytes), made of the paragraphs of
// the generated bodies.
QByteArray LimitBody(std::mt19937& random)
{
    constexpr qsizetype kLimit = 99'999;
    const QByteArray head = MakeBody(random);
    // Everything before \viewkind4 is the opening brace with the font and colour tables. It is
    // kept once, and the paragraphs of further bodies can use its indexes because MakeBody writes
    // the same tables every time.
    const qsizetype bodyStart = head.indexOf("\\viewkind4");
    QByteArray rtf = head.left(bodyStart);
    while (true)
    {
        const QByteArray body = MakeBody(random);
        const qsizetype from = body.indexOf("\\viewkind4");
        // Stops before the last brace, which closes the body's own group; taken along, it would
        // end the note after the first batch.
        const QByteArray paragraphs = body.mid(from, body.lastIndexOf('}') - from);
        // The 3 is the closing brace and line end added on return. The first batch that would not
        // fit ends the loop, so the note may be shorter than the limit but never longer.
        if (rtf.size() + paragraphs.size() + 3 > kLimit)
            break;
        rtf += paragraphs;
    }
    return rtf + "}\r\n";
}

// The best of several reads of the note at the limit, beside the best of as
// many byte scans of the same bytes.
void ReportLimitNote(std::mt19937& random)
{
    const QByteArray body = LimitBody(random);
    constexpr int kRounds = 30;
    qint64 scan = std::numeric_limits<qint64>::max();
    qint64 read = scan;
    // Summed over all rounds, and so divided by kRounds when printed.
    qint64 controls = 0;
    QElapsedTimer timer;
    for (int round = 0; round < kRounds; ++round)
    {
        timer.start();
        for (char c : body)
            controls += c == '\\' || c == '{' || c == '}';
        // Held to at least 1 ns, since the read time is divided by this figure at the end.
        scan = std::min(scan, std::max<qint64>(1, timer.nsecsElapsed()));
        // A new document each round, built and destroyed outside the timed stretch.
        QTextDocument document;
        timer.restart();
        RtfReader::ReadDocument(body, document);
        read = std::min(read, timer.nsecsElapsed());
    }
    std::printf("\none note of %lld bytes, best of %d (%lld control bytes)\n",
                static_cast<long long>(body.size()), kRounds, static_cast<long long>(controls / kRounds));
    Report("plain byte scan (lower bound)", body.size(), scan);
    Report("read into QTextDocument", body.size(), read);
    std::printf("%-34s %9.0f x the byte scan\n", "read", double(read) / double(scan));
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    // atoi gives 0 for text that is no number, which becomes 1 here, so the average below never
    // divides by zero.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    // The fixed seed repeats the same bodies on every start. ReportLimitNote draws on from the
    // same generator, so its note changes with the count.
    std::mt19937 random(1234);
    std::vector<QByteArray> bodies;
    qint64 total = 0;
    for (int i = 0; i < count; ++i)
    {
        bodies.push_back(MakeBody(random));
        total += bodies.back().size();
    }
    std::printf("%d note bodies, %.2f MB, %lld bytes on average\n\n", count, total / 1e6,
                static_cast<long long>(total / count));

    QElapsedTimer timer;
    timer.start();
    qint64 controls = 0;
    for (const QByteArray& body : bodies)
        for (char c : body)
            controls += c == '\\' || c == '{' || c == '}';
    Report("plain byte scan (lower bound)", total, timer.nsecsElapsed());

    timer.restart();
    qint64 characters = 0;
    for (const QByteArray& body : bodies)
        characters += RtfPlainText::FromRtf(body).size();
    Report("plain text from RTF", total, timer.nsecsElapsed());

    // Kept after the read because the writing pass below takes them as input. Unlike in
    // ReportLimitNote, building each document counts towards the read time.
    std::vector<std::unique_ptr<QTextDocument>> documents;
    documents.reserve(bodies.size());
    timer.restart();
    for (const QByteArray& body : bodies)
    {
        documents.push_back(std::make_unique<QTextDocument>());
        RtfReader::ReadDocument(body, *documents.back());
    }
    Report("read into QTextDocument", total, timer.nsecsElapsed());

    timer.restart();
    qint64 written = 0;
    for (const auto& document : documents)
        written += RtfWriter::Write(*document).size();
    Report("write from QTextDocument (output)", written, timer.nsecsElapsed());

    std::printf("\n(%lld control bytes, %lld characters of text, %.2f MB written)\n",
                static_cast<long long>(controls), static_cast<long long>(characters), written / 1e6);

    ReportLimitNote(random);
    return 0;
}
