#pragma once

#include "common/TestSupport.h"
#include "platform/AppPaths.h"
#include "platform/StepHook.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <vector>

// Readable failures for the paths these tests compare.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace TestSupport
{
// Every file and link below a folder with its bytes (a link: "-> " and its target).
inline std::map<QString, QByteArray> FilesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::AllDirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            files[path] = "-> " + info.symLinkTarget().toUtf8();
        else if (info.isFile())
            files[path] = ReadAll(path);
    }
    return files;
}

// The data folder as a kill would leave it at each step of an operation: a
// copy of the data root at every step the operation reaches (StepHook), in
// order. Records keep their paths relative to the data folder, so each copy
// is a data root of its own.
class KillSnapshots
{
public:
    struct Snapshot
    {
        QString step;
        QString dataHome;                      // what XDG_DATA_HOME points at for this copy
        std::map<QString, QByteArray> outside; // the files of the folder outside, as they were
    };

    // outside: a folder beyond the data root whose files are kept too.
    explicit KillSnapshots(const QString& outside = QString()) : m_outside(outside)
    {
        StepHook::Set([this](const char* step) { Take(QString::fromLatin1(step)); });
    }
    ~KillSnapshots() { StepHook::Set({}); }
    KillSnapshots(const KillSnapshots&) = delete;
    KillSnapshots& operator=(const KillSnapshots&) = delete;

    // Stops taking copies.
    void Stop() { StepHook::Set({}); }
    const std::vector<Snapshot>& All() const { return m_snapshots; }
    // The last copy taken at the step; empty when none was.
    QString LastAt(const QString& step) const
    {
        for (auto it = m_snapshots.rbegin(); it != m_snapshots.rend(); ++it)
            if (it->step == step)
                return it->dataHome;
        return QString();
    }

private:
    void Take(const QString& step)
    {
        const QString home = m_dir.filePath(QString::number(m_snapshots.size()));
        CopyTree(AppPaths::DataRoot(), home + QStringLiteral("/Brassfeld Software/Tallowin"));
        m_snapshots.push_back(
            {step, home, m_outside.isEmpty() ? std::map<QString, QByteArray>() : FilesBelow(m_outside)});
    }

    // Files, folders and links as they are; a link is copied as a link.
    static void CopyTree(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            const QString target = to + path.mid(from.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (info.isSymLink())
                QFile::link(info.symLinkTarget(), target);
            else if (info.isDir())
                QDir().mkpath(target);
            else
                TestSupport::WriteAll(target, TestSupport::ReadAll(path));
        }
    }

    QString m_outside;
    QTemporaryDir m_dir;
    std::vector<Snapshot> m_snapshots;
};

// A fresh folder on another disk than the data root's (where a rename from the
// work folder cannot reach), or null when this machine has none to offer.
inline std::unique_ptr<QTemporaryDir> FolderOnAnotherDisk()
{
    struct stat data = {};
    struct stat other = {};
    if (stat(QFile::encodeName(AppPaths::DataRoot()).constData(), &data) != 0 ||
        stat("/dev/shm", &other) != 0 || data.st_dev == other.st_dev)
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tw-XXXXXX"));
    return folder->isValid() ? std::move(folder) : nullptr;
}

// Points the data root at another XDG data folder while it lives.
class ScopedDataHome
{
public:
    explicit ScopedDataHome(const QString& dataHome) : m_old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    }
    ~ScopedDataHome() { qputenv("XDG_DATA_HOME", m_old); }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

private:
    QByteArray m_old;
};
} // namespace TestSupport
