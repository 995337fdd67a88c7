#pragma once

#include <QByteArray>
#include <QString>
#include <string>

class QTextDocument;

namespace RtfTest
{
// A fixture of tests/fixtures/rtf.
QByteArray Fixture(const QString& name);

// The content of a document as the codec promises to keep it, one line a
// paragraph: the paragraph format in twips (tab stops with their kinds,
// shading) with its numbering, then each run with its text and resolved
// character format (family, points, effects, underline kinds, capitals,
// colours, link addresses); pictures by size and pixels. Empty paragraphs show their format.
QString Dump(const QTextDocument& document);

// A test case's name as a parameterised test's name: letters and digits.
std::string CaseName(const char* name);

// A document read from RTF; fails the current test when the reader did not say Ok.
void Read(const QByteArray& rtf, QTextDocument& document);
} // namespace RtfTest
