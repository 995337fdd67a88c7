#pragma once

#include <QString>

// The edits of a note's comma-separated key-word text when a key word is
// attached to the note or removed from it.
namespace KeyWordText
{
// Trailing blanks and commas go, then ", word," is appended; the result is
// trimmed at both ends.
QString Attach(const QString& text, const QString& word);
// Every entry equal to the word (after trimming) loses the word's text and the
// first comma after it; longer key words that contain the word stay as they
// are. The result is trimmed at both ends.
QString Detach(const QString& text, const QString& word);
} // namespace KeyWordText
