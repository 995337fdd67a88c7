#include "mainwnd/MainFrame.h"

#include "mainwnd/NotesApp.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("OrvTallowin"));
    resize(900, 700);
}

void CMainFrame::ApplyViewList(const CIdList& ids)
{
    if (ids == theApp->m_CurrentNotes.GetNoteIds())
        return;
    theApp->m_CurrentNotes.LoadNotes(ids, theApp->m_NoteFileIndex);
}
