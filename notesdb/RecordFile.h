#pragma once

#include "notesdb/FileStatus.h"

#include <QString>
#include <functional>

class DatStream;

// Reads a data file laid out as a version, a count and the records (the note
// files, Sources.dat, Authors.dat). Every record the count promises is read,
// and any that follow a count too small; reading stops at the end of the file
// or at the first record that ran into damage. readRecord reads one record
// and keeps it only when the stream is still undamaged after it (a text cut
// at the field limit leaves it undamaged). The file was read whole only when
// its records matched its count exactly and no text was cut.
NoteFileStatus ReadRecordFile(const QString& path,
                              const std::function<void(DatStream&, double version)>& readRecord);
