// The print/save program composing the notes of a print hand-off file of
// 10,000 generated notes: how soon its progress shows, and the whole start-up
// until the document is composed, against reading the hand-off file alone.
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
#include "support/Generator.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    QTemporaryDir dir;
    BenchGenerator::Options options;
    options.notes = count;
    BenchGenerator::WriteDataRoot(dir.path(), options);
    {
        CNoteList all;
        all.LoadAllNotes();
        all.WritePrintPreviewFile(AppPaths::GetFullPath(QStringLiteral("Data Files/PrintPreview.rkf")),
                                  CAuthorList());
    }
    const QString handOff = AppPaths::GetFullPath(QStringLiteral("Data Files/PrintPreview.rkf"));

    QElapsedTimer t;
    t.start();
    CPrintNoteList read;
    read.ReadPrintPreviewFile(handOff);
    const double readMs = Ms(t);

    // The first time a progress dialog is seen on screen.
    double progressMs = -1;
    QTimer watch;
    t.restart();
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         for (QWidget* w : QApplication::topLevelWidgets())
                             if (progressMs < 0 && w->isVisible() && w->inherits("CSkinProgressDlg"))
                                 progressMs = Ms(t);
                     });
    watch.start(1);
    CPrintApp printApp;
    const bool composed = printApp.InitInstance({});
    const double composeMs = Ms(t);
    watch.stop();

    const QString saveTo = qEnvironmentVariable("BENCH_SAVE_RTF");
    if (!saveTo.isEmpty() && printApp.GetDocument())
    {
        QFile out(saveTo);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(RtfWriter::Write(*printApp.GetDocument()->GetDocument())) < 0)
            std::printf("could not save %s\n", qPrintable(saveTo));
    }
    std::printf("%d notes, hand-off %.1f MiB, read %.1f ms\n", read.GetCount(),
                QFileInfo(handOff).size() / 1048576.0, readMs);
    std::printf("progress shown after %.1f ms; composed (%s) after %.1f ms\n", progressMs,
                composed ? "yes" : "no", composeMs);
    const double ratio = composeMs / std::max(readMs, 0.001);
    std::printf("\ncomposing / reading the hand-off file: %.2fx (bound 5.00x) %s\n", ratio,
                ratio <= 5.0 ? "holds" : "MISSED");
    std::printf("progress at once (within 1 s): %s\n",
                progressMs >= 0 && progressMs < 1000 ? "holds" : "MISSED");
    return 0;
}
