#pragma once

// How reading a data file went. Only a file read whole (or missing) may be
// rewritten: anything else would replace records with an empty or mangled list.
enum class NoteFileStatus
{
    Ok,
    Missing,
    Unreadable,
    NewerVersion
};

inline bool MayRewrite(NoteFileStatus s)
{
    return s == NoteFileStatus::Ok || s == NoteFileStatus::Missing;
}
