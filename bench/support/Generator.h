#pragma once

#include <QString>

// Writes a data root of generated notes for the benchmarks: realistic RTF
// bodies and plain texts, about ten notes per note file, categories and key
// words. The data root is the one AppPaths resolves (set XDG_DATA_HOME first).
namespace BenchGenerator
{
struct Options
{
    int notes = 10000;
    int notesPerFile = 10;
    int seed = 2112;
    // Every n-th note gets an attached file of attachmentBytes in the store; 0 for none.
    int attachEvery = 0;
    int attachmentBytes = 20000;
    // Key words: -1 two common words per note; 0 none; n words per note drawn
    // in turn from n distinct words (keyWordsPerNote of them).
    int keyWordPool = -1;
    int keyWordsPerNote = 3;
    // The first n notes carry a key-word text of the longest storable length,
    // made of words no other note has.
    int hugeKeyWordNotes = 0;
    // Bodies as a working notebook has them (MakeRichBody) instead of MakeBody's.
    bool rich = false;
};

// Points XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR below folder, so
// that a benchmark that starts the application touches no real user's files.
void UsePrivateFolders(const QString& folder);

// Returns the number of note files written.
int WriteNotes(const Options& options);

// Makes folder the data home of this process and writes the notes there.
int WriteDataRoot(const QString& folder, const Options& options);

// Writes "Data Files/Sources.dat" with the sources the generated notes name
// (one per note file, each worth a citation). Returns false when it failed.
bool WriteSources(const Options& options);

// Writes "Data Files/LastViewList.dat" with the first count generated notes
// (every note when count is negative).
bool WriteLastViewList(const Options& options, int count = -1);

// The bytes of every note file of the data root.
qint64 NoteFileBytes();

// Every file of the data root's "Data Files" folder, notes included.
QStringList DataFiles();

// A realistic note body: its RTF and the plain text a rich-edit control gives.
void MakeBody(int index, int seed, QString& rtf, QString& plain);

// A body like those of a working notebook, as a rich-edit control writes it:
// two to six paragraphs, one note in ten much longer, a median of about 730
// characters, and a quarter of the paragraphs a bulleted or numbered list or
// text in several sizes, faces, colours and styles.
void MakeRichBody(int index, int seed, QString& rtf, QString& plain);
} // namespace BenchGenerator
