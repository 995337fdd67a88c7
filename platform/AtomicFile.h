#pragma once

#include <QByteArrayView>
#include <QString>

// Every file the programs write goes through here: the bytes go to a temporary
// file beside the target, which replaces the target only when every byte was
// written and flushed. On any failure the old file stays as it was.
namespace AtomicFile
{
// False on failure, with the system's reason in error (e.g. "No space left
// on device").
bool Write(const QString& path, QByteArrayView bytes, QString* error = nullptr);
} // namespace AtomicFile
