/*
 * Builds the ":/folder/id.png" paths of the compiled-in artwork. Each path lookup goes through
 * Lookup, which registers the resources before it returns, so the path can be opened at once.
 */
#include "resources/TwResources.h"

#include <mutex>

// Q_INIT_RESOURCE must stand outside every namespace.
static void RegisterArtwork()
{
    Q_INIT_RESOURCE(bitmaps);
}

void InitTwResources()
{
    static std::once_flag once;
    // Threads that arrive during the first call wait here until registration is finished.
    std::call_once(once, RegisterArtwork);
}

namespace
{
QString Lookup(const char* folder, int id)
{
    InitTwResources();
    return QStringLiteral(":/%1/%2.png").arg(QLatin1String(folder)).arg(id);
}
} // namespace

QString BitmapResourcePath(int id)
{
    return Lookup("bitmaps", id);
}

QString CursorResourcePath(int id)
{
    return Lookup("cursors", id);
}

QString IconResourcePath(int id)
{
    return Lookup("icons", id);
}

QString AgentIconResourcePath(int id)
{
    return Lookup("agent", id);
}
