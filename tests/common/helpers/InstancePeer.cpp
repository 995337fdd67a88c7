// Starts as the main program does up to its single-instance test, without any
// window: the first start keeps running and reports on stdout what later starts
// hand it; a later start hands over its first argument and ends. Like the main
// program it holds its data folder (XDG_DATA_HOME).
#include "platform/AppPaths.h"
#include "platform/ipc/DataFolderLock.h"
#include "platform/ipc/InstanceHook.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace
{
void Report(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString text;
    for (const QString& argument : app.arguments().mid(1))
    {
        if (!argument.startsWith(u'-'))
        {
            text = argument;
            break;
        }
    }

    PeerChannel channel;
    // The main frame's own handling of texts the hook does not take.
    channel.SetWindowProc(
        [&app](const PeerMessage& message) -> std::int32_t
        {
            if (!message.Text().contains(QLatin1String(PEER_TEXT_CLOSE_MAIN)))
                return 0;
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            return 1;
        });
    CInstanceHook hook(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    QObject::connect(&hook, &CInstanceHook::textReceived,
                     [](const QString& received) { Report(QStringLiteral("text:") + received); });
    QObject::connect(&hook, &CInstanceHook::activateRequested, [] { Report(QStringLiteral("activate")); });

    DataFolderLock lock(AppPaths::DataRoot());
    switch (hook.BecomeFirstInstance(channel, text, &lock))
    {
    case CInstanceHook::InstanceStart::First:
        break;
    case CInstanceHook::InstanceStart::HandedOver:
        Report(QStringLiteral("handed over"));
        return 0;
    case CInstanceHook::InstanceStart::DataInUse:
        Report(QStringLiteral("data in use"));
        return 0;
    }
    Report(QStringLiteral("first:") + text);
    const int result = app.exec();
    Report(QStringLiteral("closed"));
    return result;
}
