#include "mainwnd/NotesApp.h"

#include "mainwnd/FrameLayout.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteEditCtrl.h"
#include "mainwnd/NotesView.h"
#include "mainwnd/OnlineServices.h"
#include "notesdb/CategoryPanelStyle.h"
#include "notesdb/CategorySkin.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/IdCounter.h"
#include "notesdb/Leftovers.h"
#include "panels/ChromaToolBar.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/TerminationSignal.h"
#include "platform/ipc/AgentControl.h"
#include "platform/ipc/DataFolderLock.h"
#include "platform/ipc/InstanceHook.h"
#include "platform/ipc/PeerChannel.h"
#include "platform/ipc/PeerTypes.h"
#include "platform/shell/AgentAutostart.h"
#include "platform/spell/SpellService.h"
#include "resources/TwResources.h"
#include "tools/CommandGate.h"
#include "tools/SkinProgressDlg.h"
#include "widgets/MenuKeyGuard.h"
#include "widgets/NotificationDlg.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QThread>

CNotesApp* theApp = nullptr;

namespace
{
const char* const kAppName = "Tallowin";
const char* const kMakersLine = "Brassfeld Software";

// The data files shipped beside the programs (logo, splash picture, busy
// animation, dictionaries) that the data root lacks are copied into it.
void CopyShippedDataFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists())
        return;
    QDir().mkpath(to);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
    {
        const QString target = AppPaths::JoinPath(to, entry.fileName());
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            CopyShippedDataFiles(entry.filePath(), target);
        else if (!QFileInfo::exists(target))
            QFile::copy(entry.filePath(), target);
    }
}
} // namespace

double CNotesApp::DpiScaleFor(int logicalDpi)
{
    if (logicalDpi == 96 || logicalDpi <= 0)
        return 0.0;
    return QString::asprintf("%.2f", logicalDpi / 96.0).toDouble();
}

CNotesApp::CNotesApp(int signalsBefore)
    : m_nSignalsAtStart(signalsBefore)
{
    theApp = this;
    // An open prompt holds the gate, whoever answers it.
    SetPromptObserver(
        [](bool open)
        {
            if (open)
            {
                CCommandGate::Instance().Enter(CCommandGate::Holder::Prompt);
                if (theApp)
                    theApp->HideBusyForPrompt();
            }
            else
                CCommandGate::Instance().Leave(CCommandGate::Holder::Prompt);
        });
    MenuKeyGuard::Install();
    connect(&TerminationSignal::Instance(), &TerminationSignal::received, this, &CNotesApp::OnTerminate);
    connect(this, &CNotesApp::spellSettingsChanged, &m_dlgEditNote, &CEditNoteDlg::OnSpellSettingsChanged);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        const int dpi = qRound(screen->logicalDotsPerInchX());
        m_bLargeFonts = dpi >= 100;
        m_dDpiScale = DpiScaleFor(dpi);
    }
}

CSkinProgressDlg& CNotesApp::Progress()
{
    if (!m_dlgProgress)
        m_dlgProgress = std::make_unique<CSkinProgressDlg>();
    return *m_dlgProgress;
}

CNotesApp::~CNotesApp()
{
    if (CNoteEditCtrl::GetSpellService() == m_pSpell.get())
        CNoteEditCtrl::SetSpellService(nullptr);
    if (m_pChannel)
        m_pChannel->Close();
    SetPromptObserver(nullptr);
    if (theApp == this)
        theApp = nullptr;
}

bool CNotesApp::BecomeFirstInstance(const QStringList& arguments)
{
    QString text;
    for (const QString& argument : arguments)
        if (!argument.startsWith(u'-'))
        {
            text = argument;
            break;
        }
    // A path means this start's folder, whether the file is there or not: the
    // running instance would take it in its own. The capture request is no path.
    if (!text.isEmpty() && !text.contains(QLatin1String(PEER_TEXT_CAPTURE)))
        text = QFileInfo(text).absoluteFilePath();

    m_pChannel = std::make_unique<PeerChannel>();
    m_pChannel->SetWindowProc(
        [this](const PeerMessage& message) -> std::int32_t
        {
            if (message.m_Data.contains(PEER_TEXT_CLOSE_MAIN) && m_pMainFrame)
                return m_pMainFrame->OnCopyData(message.m_Data) ? 1 : 0;
            return 0;
        });
    m_pInstanceHook = std::make_unique<CInstanceHook>(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    connect(m_pInstanceHook.get(), &CInstanceHook::textReceived, this, &CNotesApp::OpenDocumentFile);
    connect(m_pInstanceHook.get(), &CInstanceHook::activateRequested, this, &CNotesApp::RestoreMainWindow);
    // Held for the whole run: no second instance works on these files, whatever its runtime folder.
    m_pDataLock = std::make_unique<DataFolderLock>(AppPaths::DataRoot());
    switch (m_pInstanceHook->BecomeFirstInstance(*m_pChannel, text, m_pDataLock.get()))
    {
    case CInstanceHook::InstanceStart::First:
        break;
    case CInstanceHook::InstanceStart::HandedOver:
        return false;
    case CInstanceHook::InstanceStart::DataInUse:
        Prompts().MessageBox(
            QStringLiteral("Another Tallowin is using the notes in\n%1\nbut does not answer. "
                           "Close it, or wait until it has ended, then start Tallowin again.")
                .arg(AppPaths::DataRoot()),
            QStringLiteral("Tallowin Is Already Running"), PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    m_strPendingFile.clear();
    if (!text.isEmpty())
        OpenDocumentFile(text);
    return true;
}

bool CNotesApp::InitInstance(const QStringList& arguments)
{
    if (!StartUp(arguments))
        return false;
    m_bStarting = false;
    // Loaded whole: a TERM now ends the program as File > Exit does.
    if (Terminating())
        return true;
    // What arrived while starting runs now that the data is loaded; handed on
    // while still starting, it would only be recorded again.
    if (m_bPendingImport && !m_strPendingFile.isEmpty())
        OpenDocumentFile(m_strPendingFile);
    else if (m_bPendingCapture)
        HandleAgentText();
    m_bPendingImport = m_bPendingCapture = false;

    if (m_nCheckForUpdates > 0)
    {
        ShowBusy(QStringLiteral("Loading initial settings...."));
        OnlineServices().CheckForUpdate(m_pMainFrame.get(), ONLINE_PROGRAM_ID, DATA_VERSION, false, false);
        ShowBusy(QString());
    }
    return true;
}

bool CNotesApp::StepDone(StartupStep step)
{
    if (m_StepObserver)
        m_StepObserver(step);
    return !Terminating();
}

bool CNotesApp::StartUp(const QStringList& arguments)
{
    const CCommandGate::Hold starting(CCommandGate::Holder::Starting);
    m_bStarting = true;
    m_bPendingImport = m_bPendingCapture = m_bPasteAgentText = false;
    m_strPendingFile.clear();

    // A TERM or INT ends the start after the step it arrives in: every step
    // writes what it writes whole, and nothing after it runs. Once the notes
    // and the last viewed list are loaded, the program ends as File > Exit does.
    LoadSettings();
    if (!StepDone(StartupStep::Settings) || !BecomeFirstInstance(arguments) ||
        !StepDone(StartupStep::SingleInstance))
        return false;

    // The category panels on cards draw with the application's skin bitmaps.
    SetCategorySkinProvider([this](int id) { return SkinBitmapImage(id); });
    CCategoryPanelStyle::SetZoom(m_dZoom);
    m_pMainFrame = std::make_unique<CMainFrame>();
    connect(m_pMainFrame.get(), &CMainFrame::fileDropped, this, &CNotesApp::OpenDocumentFile);
    m_pMainFrame->m_wndSearchBar->FillZoomCombo(m_dZoom);
    m_pMainFrame->m_wndSearchBar->FillSortCombo(m_nNoteSortID);
    if (m_nMaximized != 0)
        m_pMainFrame->showMaximized();
    else
        m_pMainFrame->show();
    if (!StepDone(StartupStep::Window))
        return false;

    SetUpFolders();
    // The only instance: what a killed run left in the data folders is stale.
    Leftovers::RemoveStale(GetFullPath(QStringLiteral("Data Files")));
    CopyShippedDataFiles(AppPaths::JoinPath(m_strProgramFolder, QStringLiteral("Data Files")),
                         AppPaths::JoinPath(m_strDataRoot, QStringLiteral("Data Files")));
    UpdateTitle();
    m_dibLogo.LoadFromFile(GetFullPath(QStringLiteral("Data Files/Logo.bmp")), false);
    if (!StepDone(StartupStep::Folders))
        return false;
    ShowSplashAndReports();
    UpdateTitle();
    if (!StepDone(StartupStep::Online))
        return false;

    Progress().CreateDlg(m_pMainFrame.get());
    m_dlgBusy = new CNotificationDlg(m_pMainFrame.get());

    // The first run on this account registers the agent to start on its own.
    if (m_dProgVersion <= 0.0)
        RegisterAgentStartup();
    else if (AgentRunsWithProgram())
        StartAgent();
    if (!StepDone(StartupStep::Agent))
        return false;

    SetUpSpelling();

    m_dProgVersion = DATA_VERSION;
    CheckSettingsWritten(CSettings::Write(CSettings::ProgVersion, DATA_VERSION_TEXT));
    if (!StepDone(StartupStep::Spelling))
        return false;

    CleanUpNoteFiles();
    // The last viewed notes are taken while every note file is read anyway.
    CIdList lastViewed;
    lastViewed.LoadFromFile(GetFullPath("Data Files/LastViewList.dat"));
    LoadAllData(&lastViewed);
    if (!StepDone(StartupStep::Data))
        return false;
    m_CurrentNotes.Clear();
    m_pMainFrame->RestoreViewList(lastViewed);

    if (m_nShowCtrlBar != 0)
        m_pMainFrame->OnToggleControlBar();
    if (CNotesView* view = m_pMainFrame->GetActiveView())
    {
        view->SetNoteEditor(
            [view](CNote& working)
            {
                theApp->m_dlgEditNote.SetNote(view, &working, working, false);
                return theApp->m_dlgEditNote.DoModal() == IDOK;
            });
        view->update();
        view->setFocus();
        view->m_bMouseReady = true;
    }
    StepDone(StartupStep::Ready);
    return true;
}

void CNotesApp::OnTerminate()
{
    if (m_bStarting)
    {
        // The start ends at its next step; a dialog it waits on must not hold it there.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget);
                dialog && dialog->isVisible() && dialog->isModal())
                dialog->reject();
        return;
    }
    // As File > Exit: the settings and the last viewed list are saved on the way out.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void CNotesApp::ShowSplashAndReports()
{
    IOnlineServices& online = OnlineServices();
    QWidget* mainWindow = m_pMainFrame.get();
    const QString programFolder = GetFullPath(QString());
    online.DisplaySplashScreen(mainWindow, programFolder, 2000);
    if (m_nGetEmail != 0)
    {
        online.GetEmailAddress(mainWindow, ONLINE_PROGRAM_ID, QString::fromLatin1(kAppName));
        m_nGetEmail = 0;
    }
    // Asked again at every start until a report gets through.
    if (m_nRunOnce != 0)
    {
        m_nRunOnce =
            online.SendFirstTimeInfo(mainWindow, QString::fromLatin1(kAppName), programFolder) == 0 ? 1 : 0;
        CSettings::Write(CSettings::RunOnce, m_nRunOnce);
    }
    if (m_dProgVersion > 1.0 && m_dProgVersion < DATA_VERSION)
        online.SendUpdateInfo(mainWindow, m_dProgVersion, DATA_VERSION, QString::fromLatin1(kAppName),
                              programFolder);
}

void CNotesApp::OnAppAbout()
{
    OnlineServices().GenericAboutDlg(
        m_pMainFrame.get(), QIcon(IconResourcePath(128)), GetFullPath(QString()),
        QString::fromLatin1(kAppName), QString::fromLatin1(DATA_VERSION_TEXT),
        QStringLiteral("Thank you for keeping your research notes with Tallowin."), 2007);
}

void CNotesApp::ExitInstance()
{
    SaveSettings();
    if (AgentRunsWithProgram())
        SendAgentClose();
    if (m_pChannel)
        m_pChannel->Close();
}

void CNotesApp::RestoreMainWindow()
{
    if (!m_pMainFrame)
        return;
    // A minimised window comes back as it was before: maximised or not.
    if (m_pMainFrame->isMinimized() || !m_pMainFrame->isVisible())
    {
        if (m_pMainFrame->m_nLastSizeType == FrameLayout::SIZE_MAXIMIZED)
            m_pMainFrame->showMaximized();
        else
            m_pMainFrame->showNormal();
    }
    m_pMainFrame->raise();
    m_pMainFrame->activateWindow();
}

void CNotesApp::OpenDocumentFile(const QString& text)
{
    m_strPendingFile = text;
    if (text.contains(QLatin1String(PEER_TEXT_CAPTURE)))
    {
        RestoreMainWindow();
        QThread::msleep(10);
        if (m_bStarting)
            m_bPendingCapture = true;
        else
            HandleAgentText();
        return;
    }
    if (m_bStarting)
    {
        m_bPendingImport = true;
        return;
    }
    CCommandGate::Instance().RunWhenIdle(
        [app = QPointer<CNotesApp>(this), text]
        {
            if (!app || !app->m_pMainFrame)
                return;
            app->RestoreMainWindow();
            app->m_pMainFrame->ImportFile(text);
        });
}

void CNotesApp::HandleAgentText()
{
    if (!TryHandleAgentText())
        CCommandGate::Instance().Defer([app = QPointer<CNotesApp>(this)]
                                       { return !app || app->TryHandleAgentText(); });
}

bool CNotesApp::TryHandleAgentText()
{
    // A new note that pastes the clipboard is on its way already.
    if (m_bPasteAgentText)
        return true;
    CCommandGate& gate = CCommandGate::Instance();
    if (m_dlgEditNote.isVisible())
    {
        // Not while a prompt, menu or other dialog stands in front of the editor.
        if (!gate.IsInnermost(CCommandGate::Holder::Editor, &m_dlgEditNote))
            return false;
        m_dlgEditNote.raise();
        m_dlgEditNote.activateWindow();
        m_dlgEditNote.PasteAgentText();
        return true;
    }
    if (gate.IsBusy() || !m_pMainFrame)
        return false;
    m_bPasteAgentText = true;
    m_pMainFrame->StartAddNoteTimer();
    return true;
}

void CNotesApp::ShowBusy(const QString& text)
{
    if (!m_dlgBusy)
        return;
    if (text.isEmpty())
    {
        m_dlgBusy->hide();
        return;
    }
    m_dlgBusy->show();
    m_dlgBusy->SetMessage(text);
}

void CNotesApp::HideBusyForPrompt()
{
    ShowBusy(QString());
    if (m_dlgProgress)
        m_dlgProgress->ShowProgress(false);
}

void CNotesApp::SetUpSpelling()
{
    m_pSpell = std::make_unique<SpellService>();
    m_pSpell->SetOptionsFile(GetFullPath(QStringLiteral("sscesets.ini")));
    m_pSpell->SetHelpFile(GetFullPath(QStringLiteral("ssce.chm")));
    m_pSpell->SetMainLexPath(GetFullPath(QStringLiteral("Data Files/Lexicons")));
    m_pSpell->SetUserLexPath(GetFullPath(QStringLiteral("Data Files/Lexicons")));
    for (SpellOption option : {SpellOption::IgnoreDomainNames, SpellOption::IgnoreHtmlMarkups,
                               SpellOption::IgnoreAllCapsWords, SpellOption::IgnoreNonAlphaWords})
        m_pSpell->SetOption(option, true);
    CNoteEditCtrl::SetSpellService(m_pSpell.get());
}

void CNotesApp::RegisterAgentStartup()
{
    CSettings::Write(CSettings::StartupAgent, CSettings::RawYes);
    // The stored choice holds only with the entry that makes the desktop start
    // the agent; like the agent's own start, a failure is not reported.
    AgentAutostart::Set(true, m_strProgramFolder);
    StartAgent();
}

bool CNotesApp::StartAgent()
{
    return AgentControl::StartAgent();
}

bool CNotesApp::FindAgentWindow()
{
    return AgentControl::FindAgentWindow();
}

void CNotesApp::SendAgentCheckSettings()
{
    AgentControl::SendAgentCheckSettings();
}

void CNotesApp::SendAgentClose()
{
    AgentControl::SendAgentClose();
}

void CNotesApp::SetUpFolders()
{
    AppPaths::SetUpFolders(m_strProgramFolder, m_strDataRoot);
}

QImage CNotesApp::SkinBitmapImage(int resourceId) const
{
    const int index = SkinBitmapIndex(resourceId);
    return index >= 0 ? m_SkinBitmaps[size_t(index)].Image() : QImage();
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
        // A header alone takes a few dozen bytes: a longer file holds more
        // and stays, without reading it all.
        constexpr qint64 kHeaderBytes = 256;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray head = file.read(kHeaderBytes + 1);
        if (file.error() != QFileDevice::NoError || head.size() > kHeaderBytes)
            continue;
        DatStream stream;
        stream.OpenBytes(head);
        // Only a file that holds nothing after a header counting 0 notes goes:
        // a count that reads 0 ahead of records is damage, and the file stays.
        double version = 0.0;
        int count = 0;
        ReadDoubleField(&version, &stream);
        ReadIntField(&count, &stream);
        const bool empty =
            stream.StoredBytes().isEmpty() ||
            (count == 0 && stream.AtEnd() && !stream.IsDamaged() && version <= DATA_VERSION + 1e-9);
        if (empty)
            QFile::remove(path);
    }
}

void CNotesApp::LoadAllData(const CIdList* keep)
{
    m_PreloadedNotes.Clear();
    QSet<int> wanted;
    if (keep)
        for (CIdList::Id id : keep->Ids())
            wanted.insert(int(id));
    QSet<int> kept;
    CSkinProgressDlg& progress = Progress();
    progress.SetRange(0, 20);
    progress.ShowProgress(true);
    progress.SetMessage(QStringLiteral("Loading Notes Information..."));
    progress.StepIt();

    m_UnassignedNoteIds.RemoveAll();
    m_NoSourceNoteIds.RemoveAll();
    m_NoteFileIndex.RemoveAll();
    m_Sources.RemoveAll();
    m_KeyWords.RemoveAll();
    m_CategoryForest.RemoveAll();
    m_Authors.RemoveAllAuthors();
    m_nTotalNotes = 0;
    progress.StepIt();

    // Files not read whole are shown as far as they could be read, never
    // rewritten; each is named once a session, not again after every reload.
    QStringList unread;
    const auto checkRead = [this, &unread](NoteFileStatus status, const QString& path)
    {
        if (!MayRewrite(status) && !m_DamagedFilesShown.contains(path))
        {
            m_DamagedFilesShown.insert(path);
            unread.append(path);
        }
    };
    const QString sourcesFile = QStringLiteral("Data Files/Sources.dat");
    checkRead(m_Authors.LoadFile(QStringLiteral("Data Files/Authors.dat")),
              GetFullPath(QStringLiteral("Data Files/Authors.dat")));
    progress.StepIt();
    checkRead(m_Sources.LoadFile(sourcesFile, m_Authors), GetFullPath(sourcesFile));
    progress.StepIt();
    progress.SetMessage(QStringLiteral("Setting Global Info..."));

    int highestId = 0;
    int highestSourceId = 0;
    const QHash<int, CSource*> sourceOfId = m_Sources.SourcesById();
    for (const QString& path : CNoteList::ListNoteFiles())
    {
        CNoteList file;
        checkRead(file.ReadNoteFile(path), path);
        m_nTotalNotes += file.GetCount();
        progress.SetRange(0, file.GetCount() + 1);
        progress.ShowProgress(true);
        progress.SetMessage(QStringLiteral("Loading info:  *%1*").arg(AppPaths::FileNameOf(path)));
        progress.StepIt();
        for (int i = 0; i < file.GetCount(); ++i)
        {
            const CNote* note = file.GetAt(i);
            const auto id = CIdList::Id(note->m_nId);
            highestId = std::max(highestId, note->m_nId);
            highestSourceId = std::max(highestSourceId, note->GetSourceId());
            // The note link of CSourceList::AddNoteLink, without a search of the list per note.
            // A note whose source Sources.dat lacks is listed with the notes without one.
            if (CSource* source = note->GetSourceId() > 0 ? sourceOfId.value(note->GetSourceId()) : nullptr)
                source->m_NoteIds.AddUnique(id);
            else
                m_NoSourceNoteIds.AddUnique(id);
            // A block the forest cannot file (a gap at level 1) counts as no category.
            if (note->m_Categories.GetAssignedLevelCount() == 0 ||
                !m_CategoryForest.AddNote(note->m_Categories, note->m_nId))
                m_UnassignedNoteIds.AddUnique(id);
            m_KeyWords.AddNote(note->m_strKeyWords, id);
            CIdList ids;
            ids.AddTail(id);
            m_NoteFileIndex.Add(CNoteFileEntry(path, ids));
            progress.StepIt();
        }
        // The first file holding an id is the one the index finds it in.
        if (keep)
            for (std::unique_ptr<CNote>& note : file.TakeAll())
                if (wanted.contains(note->m_nId) && !kept.contains(note->m_nId))
                {
                    kept.insert(note->m_nId);
                    m_PreloadedNotes.AddNote(std::move(note));
                }
    }

    if (!unread.isEmpty())
        Prompts().MessageBox(
            QStringLiteral("These files could not be read completely or are of a newer version. "
                           "What could be read is shown, but the files will not be changed:\n\n%1")
                .arg(unread.join(u'\n')),
            QStringLiteral("Damaged Data Files"), PromptButtons::Ok, PromptIcon::Warning);

    // Stores the note links just rebuilt; a file not read whole was reported above.
    QString error;
    if (m_Sources.MayRewriteFile() && !m_Sources.SaveFile(sourcesFile, m_Authors, &error))
        Prompts().MessageBox(
            QStringLiteral("The file\n%1\ncould not be written: %2.\n\nYour notes can be read, but "
                           "changes cannot be saved until the data folder can be written.")
                .arg(GetFullPath(sourcesFile), error),
            QStringLiteral("Data Not Saved"), PromptButtons::Ok, PromptIcon::Warning);

    // A note may still carry the id of a source that Sources.dat lost.
    m_nHighestSourceId = std::max(highestSourceId, m_Sources.GetMaxId());
    // Each start raises both counters by at least one, up to the last id there is.
    m_nMaxNoteID = IdCounter::AtStart(m_nMaxNoteID, highestId);
    m_nMaxAuthorID = IdCounter::AtStart(m_nMaxAuthorID, m_Authors.GetNextId());
    CSettings::Batch batch;
    CSettings::Write(CSettings::MaxNoteID, m_nMaxNoteID);
    CSettings::Write(CSettings::MaxAuthorID, m_nMaxAuthorID);
    CheckSettingsWritten(batch.Commit());
    progress.ShowProgress(false);
}

void CNotesApp::CheckSettingsWritten(bool written)
{
    if (written || m_bSettingsFailureShown)
    {
        m_bSettingsFailureShown = m_bSettingsFailureShown && !written;
        return;
    }
    m_bSettingsFailureShown = true;
    Prompts().MessageBox(
        QStringLiteral("Your settings could not be saved to\n%1").arg(Profile::Open()->fileName()),
        QStringLiteral("Settings Not Saved"), PromptButtons::Ok, PromptIcon::Warning);
}

void CNotesApp::UpdateTitle()
{
    if (!m_pMainFrame)
        return;
    m_pMainFrame->setWindowTitle(
        QStringLiteral("<%1> - Ver. %2%3 - %4").arg(kAppName, DATA_VERSION_TEXT, QString(), kMakersLine));
}
