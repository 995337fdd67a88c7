#pragma once

#include "tools/OrvToolsGlobal.h"

#include <QString>

// Folder copy and delete and file-name extraction, exported under their plain
// names. Paths may use either separator. Symbolic links are never followed:
// a link inside a folder is deleted as a link and never copied, and a folder
// given as a link is not listed.
extern "C"
{
    // 1 when the source could be listed, else 0. With clearFirst the target is
    // emptied first (as DeleteDirectory_DLL without removing it).
    ORVTOOLS_EXPORT int CopyDirectory_DLL(QString source, QString target, bool clearFirst);

    // 2112 when the folder could be listed, whatever else failed; 0 for a path
    // of 7 characters or fewer or a folder that cannot be listed. Folders whose
    // names begin with a dot are left alone with their content.
    ORVTOOLS_EXPORT int DeleteDirectory_DLL(QString folder, bool removeFolder);

    // 2112 with name set to what follows the last separator, or -1 with name
    // untouched when there is no separator after the first character.
    ORVTOOLS_EXPORT int ExtractFileName_DLL(QString path, QString& name);
}
