#pragma once

#include <QByteArray>
#include <QString>

// Runs the print/save program in this process on a bibliography hand-off file
// and saves its document as RTF into folder; the bytes saved, empty when the
// program did not start in sources mode or saved nothing.
QByteArray SaveBibliographyAsRtf(const QString& bibPath, const QString& folder);
