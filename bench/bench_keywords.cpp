// Attaching a key word to the 1,000 notes of a current list spread over 200
// note files, beside the lower bound: reading and writing those files once.
#include "notesdb/KeyWordApply.h"
#include "notesdb/KeyWordList.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "support/BenchTimer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kFiles = 200;
constexpr int kNotesPerFile = 5;

// The vector comes in by value, so sorting leaves the caller's figures in run order. With five
// runs it returns element 2, the third smallest; an even count would give the upper of the two
// middle values, and an empty vector must not be passed.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    // On Unix, Qt's application constructor takes the locale from the environment, so this has to
    // come after it for printf to write a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir folder;

    CNoteFileIndex files;
    CNoteList current;
    CKeyWordList keyWords;
    QStringList paths;
    int id = 0;
    for (int f = 0; f < kFiles; ++f)
    {
        CNoteList file;
        CIdList ids;
        for (int n = 0; n < kNotesPerFile; ++n)
        {
            CNote note;
            // Ids run on across the files, from 1 to 1,000, so that file, current list and key
            // word list know each note by one distinct number.
            note.m_nId = ++id;
            note.m_strKeyWords = QStringLiteral("history, sources,");
            note.m_strPlainText = QStringLiteral("A note of a few lines about its topic, number %1.").arg(id);
            note.m_strRtf = "{\\rtf1\\ansi\\pard " + note.m_strPlainText + "\\par}";
            file.AddNote(note);
            current.AddNote(note);
            keyWords.AddNote(note.m_strKeyWords, CIdList::Id(id));
            ids.AddTail(CIdList::Id(id));
        }
        // Zero-padded to ten digits: the first file, f = 0, is SRC0000000001.dat.
        const QString path = folder.filePath(QStringLiteral("SRC%1.dat").arg(f + 1, 10, 10, QChar('0')));
        if (!file.WriteNoteFile(path))
            return 1;
        files.Add(CNoteFileEntry(path, ids));
        paths.append(path);
    }

    constexpr int kRuns = 5;
    std::vector<double> bounds, attaches;
    for (int run = 0; run < kRuns; ++run)
    {
        QElapsedTimer t;
        t.start();
        for (const QString& path : paths)
        {
            CNoteList file;
            file.ReadNoteFile(path);
            if (!file.WriteNoteFile(path))
                return 1;
        }
        bounds.push_back(Ms(t));

        CKeyWord word;
        // Each run needs a new word, "attached 0" to "attached 4", because the same notes go
        // through all the runs.
        word.m_strWord = QStringLiteral("attached %1").arg(run);
        t.restart();
        const KeyWordApply::Result r = KeyWordApply::Apply(current, keyWords, files, word, true);
        attaches.push_back(Ms(t));
        // A run that does not report all 1,000 notes as changed ends the program, so no figure is
        // printed for a partial attach.
        if (r.changed.GetCount() != kFiles * kNotesPerFile)
            return 1;
    }
    const double bound = Median(bounds), attach = Median(attaches);
    std::printf("%d notes in %d files, median of %d runs\n", kFiles * kNotesPerFile, kFiles, kRuns);
    std::printf("%-36s %10.2f ms\n", "read and write every file once", bound);
    std::printf("%-36s %10.2f ms %6.2fx\n", "attach a key word to every note", attach,
                attach / std::max(bound, 0.001));
    std::printf("\nattaching stays within 2x of one read and write per file: %s\n",
                attach <= 2 * bound ? "holds" : "MISSED");
    return 0;
}
