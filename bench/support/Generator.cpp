/*
 * Fills a data root with made-up notes, attachments, sources and a last-view list for measuring.
 * Texts are drawn from a fixed word list by generators seeded from the options, so the same
 * options give the same note bodies. The files are tied together by numbers alone: note i has the
 * id 1001 + i, and the notes of file k name the source 1001 + k. WriteSources and
 * WriteLastViewList work these ids out again, so they need the same options as WriteNotes.
 * UsePrivateFolders or WriteDataRoot must run before the writers, because they decide where the
 * data root lies.
 */
#include "support/Generator.h"

#include "notesdb/AuthorList.h"
#include "notesdb/Guid.h"
#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace BenchGenerator
{
namespace
{
// The order matters: WriteNotes takes entries 0 to 6 as top categories and 8 to 12 as the level
// below, and a changed list changes every generated text. The rare word "zygote" must stay out of
// it, or searches for it would no longer find few notes.
const QStringList kWords = {
    "the",      "research", "method",   "analysis", "cell",   "membrane", "protein",  "history",
    "empire",   "trade",    "river",    "climate",  "theory", "evidence", "sample",   "survey",
    "economic", "policy",   "language", "grammar",  "poetry", "novel",    "author",   "chapter",
    "result",   "data",     "model",    "growth",   "energy", "quantum",  "particle", "field",
    "of",       "and",      "in",       "to",       "with",   "from",     "between",  "during",
};

// The longest key-word text a note file stores.
constexpr int kLongestText = 99999;

// Chooses among three kinds of key words: the first hugeKeyWordNotes notes get a text close to the
// longest one, a negative pool gives two ordinary words, and any other pool gives numbered words
// shared between notes.
QString KeyWordsOf(int i, const Options& options)
{
    if (i < options.hugeKeyWordNotes)
    {
        QString text;
        for (int w = 0;; ++w)
        {
            const QString word = QStringLiteral("n%1w%2").arg(i).arg(w);
            // The 2 stands for the separator, so the text stops at a whole word and never passes
            // the limit.
            if (text.size() + word.size() + 2 > kLongestText)
                return text;
            if (w)
                text += QStringLiteral(", ");
            text += word;
        }
    }
    // Note 5 gets "membrane, survey", entries 5 and 15.
    if (options.keyWordPool < 0)
        return kWords[i % kWords.size()] + QStringLiteral(", ") + kWords[(i * 3) % kWords.size()];
    // Notes take consecutive stretches of the pool and wrap at its end: with 3 words per note and
    // a pool of 10, note 3 gets kw00009, kw00000, kw00001. A pool of 0 gives an empty text.
    QStringList words;
    for (int k = 0; options.keyWordPool > 0 && k < options.keyWordsPerNote; ++k)
        words.append(QStringLiteral("kw%1").arg((i * options.keyWordsPerNote + k) % options.keyWordPool, 5,
                                                10, QChar(u'0')));
    return words.join(QStringLiteral(", "));
}
} // namespace

void UsePrivateFolders(const QString& folder)
{
    for (const char* sub : {"data", "config", "runtime"})
        QDir().mkpath(folder + u'/' + QLatin1String(sub));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(folder + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_DATA_HOME", (folder + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (folder + QStringLiteral("/runtime")).toUtf8());
    AppPaths::SetUpFolders();
}

// QDirIterator promises no order, so a caller that needs a stable one has to sort the list.
QStringList DataFiles()
{
    QStringList files;
    QDirIterator it(AppPaths::GetFullPath(QStringLiteral("Data Files")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Builds the RTF and its plain text side by side from one generator. That generator depends only
// on seed and index, so a note's body can be made again without making those before it.
void MakeBody(int index, int seed, QString& rtf, QString& plain)
{
    QRandomGenerator rng(quint32(seed * 7919 + index));
    const int paragraphs = 1 + int(rng.bounded(4));
    rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    plain.clear();
    for (int p = 0; p < paragraphs; ++p)
    {
        const int words = 20 + int(rng.bounded(80));
        QString text;
        for (int w = 0; w < words; ++w)
        {
            const QString& word = kWords[int(rng.bounded(qsizetype(kWords.size())))];
            if (w)
                text += u' ';
            text += word;
            // Two spaces follow the closing control words: the first only ends the control word,
            // the second is the space between the words.
            if (w % 17 == 5)
                rtf += QStringLiteral("\\b ") + word + QStringLiteral("\\b0  ");
            else if (w % 23 == 7)
                rtf += QStringLiteral("\\cf1\\i ") + word + QStringLiteral("\\cf0\\i0  ");
            else
                rtf += word + u' ';
        }
        // One note in a hundred carries a rare word, for searches that find few notes.
        if (p == 0 && index % 100 == 42)
        {
            text += QStringLiteral(" zygote");
            rtf += QStringLiteral(" zygote");
        }
        text += u'.';
        rtf += QStringLiteral(".\\par\r\n");
        plain += text;
        // Line breaks stand only between paragraphs, so the plain text does not end in one,
        // although the RTF closes each paragraph with \par.
        if (p + 1 < paragraphs)
            plain += u'\n';
    }
    rtf += QStringLiteral("}\r\n");
}

namespace
{
// Takes one draw per word, so a changed count shifts everything drawn after it in the same body.
QString Words(QRandomGenerator& rng, int count)
{
    QString text;
    for (int w = 0; w < count; ++w)
    {
        if (w)
            text += u' ';
        text += kWords[int(rng.bounded(qsizetype(kWords.size())))];
    }
    return text;
}

// What a rich-edit control restates at each paragraph it writes.
const QString kParagraph = QStringLiteral("\\pard\\sa200\\sl276\\slmult1\\f0\\fs20\\lang9 ");

// A list of three to five items as a rich-edit control writes it: a bullet
// in the Symbol face, or numbers with a full stop.
void AppendList(QRandomGenerator& rng, QString& rtf, QString& plain)
{
    const bool bullets = rng.bounded(2) == 0;
    const int items = 3 + int(rng.bounded(3));
    for (int item = 0; item < items; ++item)
    {
        const QString text = Words(rng, 4 + int(rng.bounded(9)));
        // Only the first item carries \pard and the \pn group that describes the list; later items
        // repeat just the \pntext text. Font 2 is Symbol only in the font table MakeRichBody
        // writes, so these pieces fit no other header.
        if (bullets)
            rtf += item == 0 ? QStringLiteral("\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0"
                                              "{\\pntxtb\\'B7}}\\fi-360\\li720\\sa200\\sl276\\slmult1 ")
                             : QStringLiteral("{\\pntext\\f2\\'B7\\tab}");
        else
            rtf += item == 0 ? QStringLiteral("\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0"
                                              "\\pnstart1\\pndec{\\pntxta.}}\\fi-360\\li720\\sa200\\sl276\\slmult1 ")
                             : QStringLiteral("{\\pntext\\f0 %1.\\tab}").arg(item + 1);
        rtf += text + QStringLiteral("\\par\r\n");
        plain += (bullets ? QStringLiteral("\u2022\t") : QStringLiteral("%1.\t").arg(item + 1)) + text;
        if (item + 1 < items)
            plain += u'\n';
    }
}

// A paragraph whose runs change size, face, colour and style.
void AppendFormatted(QRandomGenerator& rng, QString& rtf, QString& plain)
{
    // Each pair opens a format and returns to what kParagraph set, font 0 at size 20. The colour
    // numbers refer to MakeRichBody's table: 1 red, 2 blue, 3 yellow. The draw below is bounded by
    // 8, the number of pairs, and must follow any change here.
    static const char* const kRuns[][2] = {
        {"\\b ", "\\b0 "},           {"\\i ", "\\i0 "},
        {"\\ul ", "\\ulnone "},      {"\\cf1 ", "\\cf0 "},
        {"\\b\\fs28 ", "\\b0\\fs20 "}, {"\\f1\\fs24 ", "\\f0\\fs20 "},
        {"\\cf2\\ul ", "\\cf0\\ulnone "}, {"\\highlight3 ", "\\highlight0 "}};
    const int runs = 3 + int(rng.bounded(4));
    QString text;
    rtf += kParagraph;
    for (int r = 0; r < runs; ++r)
    {
        const QString words = Words(rng, 3 + int(rng.bounded(6)));
        if (r)
        {
            text += u' ';
            rtf += u' ';
        }
        text += words;
        // Odd runs are formatted, and since there are at least three runs, each such paragraph has
        // at least one.
        if (r % 2)
        {
            const auto& run = kRuns[rng.bounded(8)];
            rtf += QLatin1String(run[0]) + words + QLatin1String(run[1]);
        }
        else
            rtf += words;
    }
    rtf += QStringLiteral(".\\par\r\n");
    plain += text + u'.';
}
} // namespace

void MakeRichBody(int index, int seed, QString& rtf, QString& plain)
{
    QRandomGenerator rng(quint32(seed * 7919 + index));
    // One note in ten is long (an excerpt, minutes): the mean lies well above the median.
    const bool longNote = rng.bounded(10) == 0;
    // Long notes have 16 to 39 paragraphs, the others 2 to 6.
    const int paragraphs = longNote ? 16 + int(rng.bounded(24)) : 2 + int(rng.bounded(5));
    rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
        "Arial;}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue160;\\red255\\green255\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n");
    plain.clear();
    for (int p = 0; p < paragraphs; ++p)
    {
        // The break goes in front of every paragraph but the first, because AppendList and
        // AppendFormatted leave none at their end.
        if (p)
            plain += u'\n';
        // A quarter of the paragraphs are lists or formatted text.
        if (rng.bounded(4) == 0)
        {
            if (rng.bounded(2) == 0)
                AppendList(rng, rtf, plain);
            else
                AppendFormatted(rng, rtf, plain);
            continue;
        }
        QString text = Words(rng, 10 + int(rng.bounded(30)));
        // Reached only when the first paragraph is a plain one, so about three quarters of the
        // notes 42, 142, 242 and so on carry the word.
        if (p == 0 && index % 100 == 42)
            text += QStringLiteral(" zygote");
        text += u'.';
        rtf += kParagraph + text + QStringLiteral("\\par\r\n");
        plain += text;
    }
    rtf += QStringLiteral("}\r\n");
}

// Writes the notes in groups, one file per group, and returns the number of files. Ten notes at
// four per file give the ids 1001 to 1004, 1005 to 1008, and 1009 to 1010. notesPerFile must be
// above zero, or the loop would not advance.
int WriteNotes(const Options& options)
{
    // Used for attachment bytes alone; bodies have generators of their own, so attachment options
    // leave the texts unchanged.
    QRandomGenerator rng(quint32(options.seed));
    int files = 0;
    for (int start = 0; start < options.notes; start += options.notesPerFile)
    {
        CNoteList file;
        QString path;
        for (int i = start; i < std::min(options.notes, start + options.notesPerFile); ++i)
        {
            CNote n;
            n.m_nId = 1001 + i;
            // Days stop at 28, so every month has them. Note 45 is dated 18 October 2005,
            // 21:45:15.
            n.m_dtCreated = OleDate(2000 + i % 20, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i * 7) % 60);
            n.m_dtModified = n.m_dtCreated;
            n.m_strGuid = CGuid().CreateNew();
            n.m_strKeyWords = KeyWordsOf(i, options);
            QString rtf, plain;
            if (options.rich)
                MakeRichBody(i, options.seed, rtf, plain);
            else
                MakeBody(i, options.seed, rtf, plain);
            n.m_strRtf = rtf;
            n.m_strPlainText = plain;
            n.m_Categories.Reset(true);
            // Note 9 gets "method" and below it "theory"; the cycles of 7 and 5 give 35 different
            // pairs.
            n.m_Categories.SetLevel(CCategoryLevel(0, kWords[i % 7], QString()));
            n.m_Categories.SetLevel(CCategoryLevel(1, kWords[8 + i % 5], kWords[i % 7]));
            n.m_Source.m_nId = 1001 + start / options.notesPerFile;
            if (options.attachEvery > 0 && i % options.attachEvery == 0)
            {
                CAttachment a;
                a.m_strStoredFileName = QStringLiteral("%1.jpg").arg(i + 1, 7, 10, QChar(u'0'));
                a.m_strAttachedFileName = QStringLiteral("photo%1.jpg").arg(i);
                a.m_strTitle = a.m_strAttachedFileName;
                a.SetType(-1);
                // Hides the note list of the same name until this block ends; AddNote below means
                // the list again.
                QFile file(a.GetStoredFilePath());
                QDir().mkpath(QFileInfo(file).absolutePath());
                if (file.open(QIODevice::WriteOnly))
                {
                    QByteArray bytes(options.attachmentBytes, Qt::Uninitialized);
                    for (char& c : bytes)
                        c = char(rng.bounded(256));
                    file.write(bytes);
                }
                n.m_Attachments.Add(a);
            }
            // The first note of a group decides the path for the whole group.
            if (path.isEmpty())
                path = n.GetFilePath();
            file.AddNote(n);
        }
        file.WriteNoteFile(path);
        ++files;
    }
    return files;
}
// Writes one source for each note file, with the ids that WriteNotes put into the notes.
bool WriteSources(const Options& options)
{
    static const char* const kTitles[] = {"A History of the River Trade", "Cell Membranes and Their Proteins",
                                          "Grammar of the Early Novel", "Quantum Fields for Chemists"};
    CSourceList sources;
    // Rounds up, so a last file that is only partly filled has its source too: 10 notes at 4 per
    // file need 3.
    const int files = (options.notes + options.notesPerFile - 1) / options.notesPerFile;
    for (int i = 0; i < files; ++i)
    {
        CSource source;
        source.m_nId = 1001 + i;
        source.m_strGuidKey = CGuid().CreateNew();
        source.m_nType = SourceBook;
        source.m_nStyle = StyleGenericByTitle;
        source.m_Fields.SetAt(FieldTitle,
                              QString::fromLatin1(kTitles[i % 4]) + QStringLiteral(", Volume %1").arg(i));
        source.m_Fields.SetAt(FieldPublication, QStringLiteral("University Press of the North"));
        sources.AddSource(source);
    }
    return sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), CAuthorList());
}

bool WriteLastViewList(const Options& options, int count)
{
    CIdList ids;
    // A negative count means all notes; a larger one is cut to their number, so no id is listed
    // without a note.
    const int n = count < 0 ? options.notes : std::min(count, options.notes);
    for (int i = 0; i < n; ++i)
        ids.AddTail(CIdList::Id(1001 + i));
    return ids.SaveToFile(AppPaths::GetFullPath(QStringLiteral("Data Files/LastViewList.dat")));
}

qint64 NoteFileBytes()
{
    qint64 bytes = 0;
    for (const QString& path : CNoteList::ListNoteFiles())
        bytes += QFileInfo(path).size();
    return bytes;
}

// Moves only the data folder, and for the rest of the process; config and runtime folders stay as
// they were. Only notes and their attachments are written, so sources and the last-view list need
// calls of their own afterwards.
int WriteDataRoot(const QString& folder, const Options& options)
{
    qputenv("XDG_DATA_HOME", folder.toUtf8());
    AppPaths::SetUpFolders();
    return WriteNotes(options);
}
} // namespace BenchGenerator
