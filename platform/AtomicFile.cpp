#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile
{
bool Write(const QString& path, QByteArrayView bytes, QString* error)
{
    const auto fail = [error](const QString& reason)
    {
        if (error)
            *error = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No file name"));
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails only when the buffer is flushed
    // on commit would still replace the old file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    qsizetype written = 0;
    while (written < bytes.size())
    {
        const qint64 n = file.write(bytes.data() + written, bytes.size() - written);
        if (n <= 0)
        {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
        written += n;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
    {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
} // namespace AtomicFile
