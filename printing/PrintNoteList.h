#pragma once

#include "notesdb/DatStream.h"
#include "notesdb/NoteList.h"

#include <QFile>

class CSource;
class CPrintNoteList;

// Reads "Data Files\PrintPreview.rkf" a note at a time.
class CPrintPreviewReader
{
public:
    // False when the file cannot be opened.
    bool Open(const QString& path);
    // The number of records the file says it holds, and of those read so far.
    int Count() const { return m_nCount; }
    int Read() const { return m_nRead; }
    // Appends the next note with an id above 0; false at the end of the file.
    bool ReadNext(CPrintNoteList& notes);

private:
    // Mapped rather than read: its pages come in as the notes are read, so
    // even a large file costs next to nothing before the first note.
    QFile m_file;
    DatStream m_stream;
    double m_version = 0.0;
    int m_nCount = 0;
    int m_nRead = 0;
};

// What the print/save program reads from its hand-off files: the notes of
// "Data Files\PrintPreview.rkf", each with its source, or one entry per source
// of "Data Files\Bib.dat" whose only content is that source.
class CPrintNoteList : public CNoteList
{
public:
    // Both readers empty the list first; a missing file leaves it empty.
    void ReadPrintPreviewFile(const QString& path);
    void ReadBibliographyFile(const QString& path);
    // Loads the picture of every attachment shown as an image from the
    // attachment store; one that is missing or does not decode stays empty.
    void ReloadImages();
    // The same for one note.
    void ReloadImages(int index);

    // One hand-off source record into the source, which is reset first.
    static void ReadHandOff(CSource& source, DatStream* stream);

private:
    friend class CPrintPreviewReader;
    // Opens the file and reads its version and count.
    static bool OpenHandOff(DatStream& stream, const QString& path, double& version, int& count);
    static void ReadHeader(DatStream& stream, double& version, int& count);
};
