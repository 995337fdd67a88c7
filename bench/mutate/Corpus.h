#pragma once

#include "mutate/Targets.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

// The inputs the mutations start from: the project's RTF fixtures, note bodies
// and small documents written by the program's own writer, and a data root of
// every data file made by the program's own writers. Every file is built the
// same way on every run, so that a seed and an index name one input.
struct Corpus
{
    std::map<Target, std::vector<QByteArray>> seeds;
    // Every data file, for splicing pieces of one file into another.
    std::vector<QByteArray> dataFiles;

    // Writes the data root (the one AppPaths resolves) and reads the fixtures
    // from sourceDir; false with why when a file could not be written.
    bool Build(const QString& sourceDir, QString& why);
    // A checksum of every seed, printed so that two runs can be told to
    // start from the same inputs.
    QByteArray Checksum() const;
};
