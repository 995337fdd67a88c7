#pragma once

#include "mainwnd/NoteEditTypes.h"

class QTextCharFormat;
class QTextDocument;

// Reading and clearing the character formats of a range of note text, as the
// note editor's format controls see them.
namespace NoteCharFormats
{
// The format of the characters [from, to): mask keeps the bits of the
// properties that are the same over all of them; an empty range reads the
// insertion format.
CNoteCharFormat Read(const QTextDocument& document, int from, int to, const QTextCharFormat& insertion,
                     unsigned mask);

// Removes a property from the characters [from, to), in one undo step.
void ClearProperty(QTextDocument& document, int from, int to, int property);

// into with the six properties of CNoteCharFormat::kEditMask taken from
// source (cleared where source has none, so "automatic" carries over too).
QTextCharFormat CarryEditProperties(const QTextCharFormat& into, const QTextCharFormat& source);
} // namespace NoteCharFormats
