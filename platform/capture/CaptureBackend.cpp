/*
 * Picks the backend by Qt's platform name: "xcb" tries the X11 one, and where that gives null, or
 * on another platform, a NullCaptureBackend carries the reason to show. Create thus returns an
 * object in every case, never null.
 */
#include "platform/capture/CaptureBackend.h"

#include "platform/capture/X11CaptureBackend.h"

#include <QGuiApplication>

NullCaptureBackend::NullCaptureBackend(QString reason) : m_strReason(std::move(reason)) {}

std::unique_ptr<CaptureBackend> CaptureBackend::Create()
{
    if (QGuiApplication::platformName() == u"xcb")
    {
        if (auto backend = CreateX11CaptureBackend())
            return backend;
        return std::make_unique<NullCaptureBackend>(
            QStringLiteral("The hot key is not available: the X display could not be opened."));
    }
    return std::make_unique<NullCaptureBackend>(
        QStringLiteral("The hot key is not available: this desktop session does not run on X11, and "
                       "without it no program may watch the keys pressed in other programs or copy "
                       "their selection."));
}
