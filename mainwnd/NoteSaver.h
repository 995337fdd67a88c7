#pragma once

#include <QString>
#include <functional>

class CCategoryTreeList;
class CIdList;
class CKeyWordList;
class CNote;
class CNoteFileIndex;
class CSourceList;

// The indexes of the database that a saved note moves in.
struct NoteIndexes
{
    CCategoryTreeList& forest;
    CSourceList& sources;
    CKeyWordList& keyWords;
    CIdList& unassigned;
    CIdList& noSource;
    CNoteFileIndex& fileIndex;
};

// Turns the editor's note copy into a stored note: dates, id, note files,
// indexes. The note's files are written before any index changes, so a save
// that cannot be written leaves the database as it was and the editor open.
class CNoteSaver
{
public:
    enum class Result
    {
        Saved,
        NoText,      // nothing to save; "No Text In Note" was shown
        TooLong,     // the rich text does not fit a stored field; nothing was cut
        WriteFailed, // a note file could not be written; reported
        NoId         // no note id is left for a new note; reported
    };

    // Hands out the next note id and makes it durable before any file is
    // written; 0 or less when no id is left.
    using IdProvider = std::function<int()>;
    // Shows a stage of the save on the busy notice (empty text hides it).
    using BusyNotice = std::function<void(const QString&)>;

    // False, once the user was told, when a text of the note does not fit
    // its field in a note file.
    static bool CheckSize(const CNote& note);

    // note: the edited copy, with its rich text, plain text, key words, source
    // and categories set. previous: the state before this edit, or null for a
    // new note; it receives the saved note.
    static Result Save(CNote& note, CNote* previous, const NoteIndexes& indexes, const IdProvider& nextId,
                       const BusyNotice& busy = {});
};
