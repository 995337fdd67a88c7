#pragma once

#include "notesdb/IdList.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"

#include <QObject>
#include <QString>
#include <memory>

class CMainFrame;

// The application object: start-up and shutdown, the folders and path
// resolution, and for the whole run every shared collection of the database.
class CNotesApp : public QObject
{
    Q_OBJECT

public:
    CNotesApp();
    ~CNotesApp() override;

    // Start-up; false ends the program at once.
    bool InitInstance(const QStringList& arguments);
    void ExitInstance();

    void SetUpFolders();
    QString GetFullPath(const QString& relative);
    void CleanUpNoteFiles();
    void LoadAllData();
    void UpdateTitle();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    bool m_bStarting = false;
    bool m_bPendingImport = false;
    bool m_bPendingCapture = false;
    bool m_bPasteAgentText = false;
    int m_nTotalNotes = 0;
    QString m_strProgramFolder;
    QString m_strDataRoot;
    QString m_strPendingFile;

    CNoteList m_CurrentNotes;
    CIdList m_UnassignedNoteIds;
    CIdList m_NoSourceNoteIds;
    CNoteFileIndex m_NoteFileIndex;

private:
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

// The one application object of the main program, while it runs.
extern CNotesApp* theApp;
