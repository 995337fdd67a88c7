#include "mainwnd/MainFrame.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("OrvTallowin"));
    resize(900, 700);
}
