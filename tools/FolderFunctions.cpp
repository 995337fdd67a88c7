#include "tools/FolderFunctions.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Every folder is opened through its own descriptor, never through a link, so
// that a link swapped in for a folder cannot lead a copy or delete elsewhere.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// O_NONBLOCK keeps a FIFO planted under a file's name from blocking the open.
constexpr int kFileFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

QByteArray NativePath(QString path)
{
    return QFile::encodeName(path.replace(u'\\', u'/'));
}

bool IsDotName(const char* name)
{
    return name[0] == '.';
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool CopyBytes(int in, int out)
{
    char buffer[64 * 1024];
    for (;;)
    {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;)
        {
            const ssize_t put = write(out, buffer + done, size_t(got - done));
            if (put < 0 && errno != EINTR)
                return false;
            if (put > 0)
                done += put;
        }
    }
}

// Copies one regular file, replacing a file of that name in the target; a
// target that is the source itself (the same folder, a hard link) is left alone.
void CopyOneFile(int sourceDir, int targetDir, const char* name, const struct stat& sourceStat)
{
    const int in = openat(sourceDir, name, O_RDONLY | kFileFlags);
    if (in < 0)
        return;
    const int out = openat(targetDir, name, O_WRONLY | O_CREAT | kFileFlags, sourceStat.st_mode & 0777);
    struct stat inStat;
    struct stat outStat;
    if (out >= 0 && fstat(in, &inStat) == 0 && S_ISREG(inStat.st_mode) && fstat(out, &outStat) == 0 &&
        S_ISREG(outStat.st_mode) && !SameFile(inStat, outStat) && ftruncate(out, 0) == 0 &&
        CopyBytes(in, out))
    {
        const timespec times[2] = {inStat.st_atim, inStat.st_mtim};
        futimens(out, times);
    }
    if (out >= 0)
        close(out);
    close(in);
}

// Calls visit(name, stat) for every entry of the folder open at folder, links
// described as links; the descriptor is taken over. False when the folder
// cannot be listed.
template <typename Visit> bool ForEachEntry(int folder, Visit visit)
{
    DIR* listing = fdopendir(folder);
    if (!listing)
    {
        close(folder);
        return false;
    }
    while (const dirent* entry = readdir(listing))
    {
        struct stat st;
        if (fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            visit(entry->d_name, st);
    }
    closedir(listing);
    return true;
}

// Empties the folder open at folder (the descriptor is taken over); false when
// it cannot be listed.
bool EmptyFolder(int folder)
{
    return ForEachEntry(folder,
                        [folder](const char* name, const struct stat& st)
                        {
                            if (!S_ISDIR(st.st_mode))
                            {
                                unlinkat(folder, name, 0);
                                return;
                            }
                            if (IsDotName(name))
                                return;
                            const int child = openat(folder, name, kFolderFlags);
                            if (child >= 0 && EmptyFolder(child))
                                unlinkat(folder, name, AT_REMOVEDIR);
                        });
}

// Copies the folder open at source into the one open at target (both
// descriptors are taken over; target may be -1, then every entry fails).
// topTarget is the folder the whole copy goes to: met inside the source, it is
// skipped, so that a copy never descends into itself.
bool CopyFolder(int source, int target, const struct stat& topTarget)
{
    const bool listed =
        ForEachEntry(source,
                     [&](const char* name, const struct stat& st)
                     {
                         if (S_ISREG(st.st_mode))
                             CopyOneFile(source, target, name, st);
                         if (!S_ISDIR(st.st_mode) || IsDotName(name) || SameFile(st, topTarget))
                             return;
                         mkdirat(target, name, 0777);
                         const int childSource = openat(source, name, kFolderFlags);
                         const int childTarget = openat(target, name, kFolderFlags);
                         if (childSource >= 0)
                             CopyFolder(childSource, childTarget, topTarget);
                         else if (childTarget >= 0)
                             close(childTarget);
                     });
    if (target >= 0)
        close(target);
    return listed;
}
} // namespace

int CopyDirectory_DLL(QString source, QString target, bool clearFirst)
{
    if (clearFirst)
        DeleteDirectory_DLL(target, false);
    const QByteArray targetPath = NativePath(target);
    mkdir(targetPath.constData(), 0777);
    const int targetFolder = open(targetPath.constData(), kFolderFlags);
    struct stat topTarget = {};
    if (targetFolder >= 0)
        fstat(targetFolder, &topTarget);
    const int sourceFolder = open(NativePath(source).constData(), kFolderFlags);
    if (sourceFolder < 0)
    {
        if (targetFolder >= 0)
            close(targetFolder);
        return 0;
    }
    return CopyFolder(sourceFolder, targetFolder, topTarget) ? 1 : 0;
}

int DeleteDirectory_DLL(QString folder, bool removeFolder)
{
    if (folder.size() <= 7)
        return 0;
    const QByteArray path = NativePath(folder);
    const int handle = open(path.constData(), kFolderFlags);
    if (handle < 0 || !EmptyFolder(handle))
        return 0;
    if (removeFolder)
        rmdir(path.constData());
    return ORVTOOLS_YES;
}

int ExtractFileName_DLL(QString path, QString& name)
{
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (separator <= 0)
        return -1;
    name = path.mid(separator + 1);
    return ORVTOOLS_YES;
}
