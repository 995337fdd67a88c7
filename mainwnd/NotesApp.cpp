#include "mainwnd/NotesApp.h"

#include "mainwnd/MainFrame.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

CNotesApp* theApp = nullptr;

namespace
{
const char* const kAppName = "Tallowin";
const char* const kMakersLine = "Brassfeld Software";
} // namespace

CNotesApp::CNotesApp()
{
    theApp = this;
}

CNotesApp::~CNotesApp()
{
    if (theApp == this)
        theApp = nullptr;
}

bool CNotesApp::InitInstance(const QStringList& arguments)
{
    Q_UNUSED(arguments);
    m_bStarting = true;
    m_bPendingImport = m_bPendingCapture = m_bPasteAgentText = false;
    m_strPendingFile.clear();

    LoadSettings();

    m_pMainFrame = std::make_unique<CMainFrame>();
    if (m_nMaximized != 0)
        m_pMainFrame->showMaximized();
    else
        m_pMainFrame->show();

    SetUpFolders();
    UpdateTitle();
    UpdateTitle();

    m_dProgVersion = DATA_VERSION;
    Profile::WriteProfileString(QStringLiteral("Options"), QStringLiteral("ProgVersion"), DATA_VERSION_TEXT);

    CleanUpNoteFiles();
    LoadAllData();

    // Restore the last viewed list in its stored order.
    m_CurrentNotes.Clear();
    CIdList lastViewed;
    lastViewed.LoadFromFile(GetFullPath("Data Files/LastViewList.dat"));
    const int sortId = m_nNoteSortID;
    m_nNoteSortID = -1;
    m_pMainFrame->ApplyViewList(lastViewed);
    m_CurrentNotes.ClearNewFlags();
    m_nNoteSortID = sortId;

    m_bStarting = false;
    return true;
}

void CNotesApp::ExitInstance()
{
    SaveSettings();
}

void CNotesApp::SetUpFolders()
{
    AppPaths::SetUpFolders();
    m_strProgramFolder = AppPaths::ProgramFolder();
    m_strDataRoot = AppPaths::DataRoot();
}

QString CNotesApp::GetFullPath(const QString& relative)
{
    SetUpFolders();
    return AppPaths::GetFullPath(relative);
}

void CNotesApp::CleanUpNoteFiles()
{
    const QString folder = GetFullPath("Data Files/Notes/");
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
    {
        const QString path = AppPaths::JoinPath(folder, name);
        if (!path.endsWith(QLatin1String("dat")))
            continue;
        DatStream stream;
        if (!stream.OpenRead(path))
            continue;
        double version = 0.0;
        int count = 0;
        ReadDoubleField(&version, &stream);
        ReadIntField(&count, &stream);
        if (count == 0)
            QFile::remove(path);
    }
}

void CNotesApp::LoadAllData()
{
    m_UnassignedNoteIds.RemoveAll();
    m_NoSourceNoteIds.RemoveAll();
    m_NoteFileIndex.RemoveAll();
    m_KeyWords.RemoveAll();
    m_nTotalNotes = 0;

    int highestId = 0;
    for (const QString& path : CNoteList::ListNoteFiles())
    {
        CNoteList file;
        file.ReadNoteFile(path);
        m_nTotalNotes += file.GetCount();
        for (int i = 0; i < file.GetCount(); ++i)
        {
            const CNote* note = file.GetAt(i);
            highestId = std::max(highestId, note->m_nId);
            if (note->GetSourceId() <= 0)
                m_NoSourceNoteIds.AddUnique(CIdList::Id(note->m_nId));
            if (note->m_Categories.GetAssignedLevelCount() == 0)
                m_UnassignedNoteIds.AddUnique(CIdList::Id(note->m_nId));
            m_KeyWords.AddNote(note->m_strKeyWords, CIdList::Id(note->m_nId));
            CIdList ids;
            ids.AddTail(CIdList::Id(note->m_nId));
            m_NoteFileIndex.Add(CNoteFileEntry(path, ids));
        }
    }

    // Each start raises both counters by at least one.
    m_nMaxNoteID = highestId > m_nMaxNoteID ? highestId + 1 : m_nMaxNoteID + 1;
    Profile::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("MaxNoteID"), m_nMaxNoteID);
}

void CNotesApp::UpdateTitle()
{
    if (!m_pMainFrame)
        return;
    m_pMainFrame->setWindowTitle(
        QStringLiteral("<%1> - Ver. %2%3 - %4").arg(kAppName, DATA_VERSION_TEXT, QString(), kMakersLine));
}
