#pragma once

#include <QString>

// Small text rules shared by the author forms, the citation formatters and the
// source readers.
namespace CitationText
{
// The text without its trailing white space.
QString TrimRight(const QString& text);
// The C runtime's atol: leading white space, an optional sign, then digits up
// to the first other character; no digits read as 0. Clamped to the int range.
int Atol(const QString& text);
} // namespace CitationText
