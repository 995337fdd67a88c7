#pragma once

#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"

#include <QCoreApplication>
#include <cstdio>

// The main program's start-up, then events until the cards are laid out;
// false, said on stderr, when the start-up failed.
inline bool StartToIdle(CNotesApp& app)
{
    if (!app.InitInstance({}))
    {
        std::fprintf(stderr, "start-up failed\n");
        return false;
    }
    CMainFrame* frame = app.MainFrame();
    while (frame->IsTimerPending(CMainFrame::TIMER_RECALC_CARDS))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return true;
}
