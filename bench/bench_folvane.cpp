// The print/save program composing the notes of a print hand-off file of
// 10,000 generated notes: how soon its progress shows, and its whole start-up
// until the document is composed, against a program that only reads the
// hand-off file. The print/save program always starts as a process of its
// own, so each side runs three times in a fresh process (the medians count):
// the same run's heap and page cache are not left to favour either side.
//
//   bench_folvane [notes]          (default 10,000)
//
// With BENCH_SAVE_RTF set, the composed document is saved there as RTF, for
// comparing what a change leaves of it byte for byte.
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "platform/AppPaths.h"
#include "platform/richtext/RtfWriter.h"
#include "printing/PrintApp.h"
#include "printing/PrintDoc.h"
#include "printing/PrintNoteList.h"
#include "support/BenchTimer.h"
#include "support/FreshProcess.h"
#include "support/Generator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace
{
QString HandOffPath()
{
    return AppPaths::GetFullPath(QStringLiteral("Data Files/PrintPreview.rkf"));
}

// Reads the hand-off file and nothing else; prints "RESULT notes".
int ReadChild()
{
    CPrintNoteList notes;
    notes.ReadPrintPreviewFile(HandOffPath());
    std::printf("RESULT %d\n", notes.GetCount());
    std::fflush(stdout);
    std::_Exit(0);
}

// The print/save program's start-up; prints "RESULT notes progress-ms". With
// copy, the composed document is then copied into an empty one by the toolkit
// itself, and "copy-ms" follows: what building a document this size costs
// with no reading, parsing or composing at all.
int ComposeChild(int argc, char** argv, bool copy)
{
    QElapsedTimer clock;
    clock.start();
    // As the program's own main() starts.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowin"));
    QApplication::setOrganizationName(QStringLiteral("Brassfeld"));
    std::setlocale(LC_NUMERIC, "C");
    // The first time a progress dialog is seen on screen.
    double progressMs = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         for (QWidget* w : QApplication::topLevelWidgets())
                             if (progressMs < 0 && w->isVisible() && w->inherits("CSkinProgressDlg"))
                                 progressMs = Ms(clock);
                     });
    watch.start(1);
    CPrintApp printApp;
    const bool composed = printApp.InitInstance({});
    watch.stop();
    const QTextDocument* document = printApp.GetDocument() ? printApp.GetDocument()->GetDocument() : nullptr;
    // Each note ends with a rule: counting them shows every note was composed.
    int rules = 0;
    if (composed && document)
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
            rules += b.text().startsWith(QLatin1String("____"));
    double copyMs = -1;
    if (copy && document)
    {
        const QTextDocumentFragment whole(document);
        QTextDocument into;
        QTextCursor cursor(&into);
        QElapsedTimer t;
        t.start();
        cursor.insertFragment(whole);
        copyMs = Ms(t);
    }
    std::printf("RESULT %d %.1f %.1f\n", rules, progressMs, copyMs);
    std::fflush(stdout);
    const QString saveTo = qEnvironmentVariable("BENCH_SAVE_TO");
    if (!saveTo.isEmpty() && document)
    {
        QFile out(saveTo);
        if (!out.open(QIODevice::WriteOnly) || out.write(RtfWriter::Write(*document)) < 0)
            std::printf("could not save %s\n", qPrintable(saveTo));
    }
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--read") == 0)
        return ReadChild();
    if (argc > 1 && qstrcmp(argv[1], "--compose") == 0)
        return ComposeChild(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--copy") == 0)
        return ComposeChild(argc, argv, true);

    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    QTemporaryDir home;
    FreshProcess::PrepareHome(home);
    BenchGenerator::Options options;
    options.notes = count;
    BenchGenerator::WriteNotes(options);
    {
        CNoteList all;
        all.LoadAllNotes();
        all.WritePrintPreviewFile(HandOffPath(), CAuthorList());
    }

    QList<double> reads, composes, progress, copies;
    int readNotes = -1, composedNotes = -1;
    for (int i = 0; i < 3; ++i)
    {
        const FreshProcess::Outcome read = FreshProcess::Run(QStringLiteral("--read"), home.path());
        const FreshProcess::Outcome compose = FreshProcess::Run(QStringLiteral("--compose"), home.path());
        reads.append(read.ms);
        composes.append(compose.ms);
        readNotes = read.result.value(0, "-1").toInt();
        composedNotes = compose.result.value(0, "-1").toInt();
        progress.append(compose.result.value(1, "-1").toDouble());
        copies.append(FreshProcess::Run(QStringLiteral("--copy"), home.path()).result.value(2, "-1").toDouble());
    }
    // The saved document comes from a run of its own: saving is not timed.
    const QString saveTo = qEnvironmentVariable("BENCH_SAVE_RTF");
    if (!saveTo.isEmpty())
    {
        qputenv("BENCH_SAVE_TO", saveTo.toLocal8Bit());
        FreshProcess::Run(QStringLiteral("--compose"), home.path());
        qunsetenv("BENCH_SAVE_TO");
    }
    const double readMs = FreshProcess::Median(reads), composeMs = FreshProcess::Median(composes),
                 progressMs = FreshProcess::Median(progress), copyMs = FreshProcess::Median(copies);
    std::printf("%d notes, hand-off %.1f MiB\n", count, QFileInfo(HandOffPath()).size() / 1048576.0);
    std::printf("reading the hand-off file: %.1f ms (%d notes read)\n", readMs, readNotes);
    std::printf("progress shown after %.1f ms; composed after %.1f ms (%d notes composed)\n", progressMs,
                composeMs, composedNotes);
    const double ratio = composeMs / std::max(readMs, 0.001);
    std::printf("\ncomposing / reading the hand-off file: %.2fx (bound 5.00x) %s\n", ratio,
                ratio <= 5.0 && composedNotes == count ? "holds" : "MISSED");
    std::printf("the toolkit copying the composed document into an empty one: %.1f ms, %.2fx the reading\n",
                copyMs, copyMs / std::max(readMs, 0.001));
    std::printf("progress at once (within 1 s): %s\n", progressMs >= 0 && progressMs < 1000 ? "holds" : "MISSED");
    return 0;
}
