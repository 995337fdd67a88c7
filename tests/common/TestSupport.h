#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport
{
// Sets XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR below base.
void PointXdgFoldersAt(const QString& base);

// A fresh data root for one test: XDG_DATA_HOME moves to a new temporary
// folder for the lifetime of the object and the application paths follow it.
class ScopedDataRoot
{
public:
    ScopedDataRoot();
    ~ScopedDataRoot();
    QString DataRoot() const; // ".../Brassfeld Software/Tallowin"
    QString Path(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldDataHome;
};

QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& bytes);
QString SourceDir(); // the project's source folder, for fixtures

// Writes a stand-in program at path that, when started, writes its arguments,
// one a line, into "args.txt" beside itself (whole, once it is complete).
bool InstallArgsRecorder(const QString& path);
} // namespace TestSupport
