#pragma once

// How reading a data file went. Only a file read whole (or missing) may be
// rewritten: anything else would replace records with an empty or mangled list.
// Damaged: the file was read, but not whole (cut short, a count that does not
// match its records, a field no writer produces); the whole records are kept.
enum class NoteFileStatus
{
    Ok,
    Missing,
    Unreadable,
    Damaged,
    NewerVersion
};

inline bool MayRewrite(NoteFileStatus s)
{
    return s == NoteFileStatus::Ok || s == NoteFileStatus::Missing;
}

// Why a file that may not be rewritten was left alone.
inline const char* const kNotReadWhole = "it could not be read completely or is of a newer version";
