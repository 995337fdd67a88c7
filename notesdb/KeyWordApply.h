#pragma once

#include "notesdb/IdList.h"

#include <QString>

class CKeyWordList;
class CNoteFileIndex;
class CNoteList;
class CKeyWord;

// Attaching a key word to every note of a list, or removing it from them.
namespace KeyWordApply
{
struct Result
{
    CIdList changed;
    // Notes that needed the change but keep their old key words: their file
    // is not in the index, could not be read whole, lacks the note or could
    // not be written.
    CIdList notChanged;
};

// A note changes when it lacks the word (attach) or carries it (detach), as
// the index says. Each changed note's file, found through the note-file index,
// is read once and written once, atomically; only then do the notes in the
// list and the index take their new key words.
Result Apply(CNoteList& list, CKeyWordList& index, const CNoteFileIndex& files, const CKeyWord& word,
             bool attach);
} // namespace KeyWordApply
