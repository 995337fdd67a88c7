#pragma once

#include "notesdb/NoteList.h"

class CSource;
class DatStream;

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

    // One hand-off source record into the source, which is reset first.
    static void ReadHandOff(CSource& source, DatStream* stream);

private:
    // Empties the list, opens the file and reads its version and count.
    bool OpenHandOff(DatStream& stream, const QString& path, double& version, int& count);
};
