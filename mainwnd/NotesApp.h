#pragma once

#include "mainwnd/EditNoteDlg.h"
#include "notesdb/AuthorList.h"
#include "notesdb/CategoryTreeList.h"
#include "notesdb/IdList.h"
#include "notesdb/KeyWordList.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/Rect.h"
#include "platform/TerminationSignal.h"
#include "widgets/DibBitmap.h"
#include "widgets/FontInfo.h"
#include "widgets/SkinBitmaps.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class CMainFrame;
class CNotificationDlg;
class SpellService;
class CSkinProgressDlg;
class CInstanceHook;
class DataFolderLock;
class PeerChannel;

// The application object: start-up and shutdown, the folders and path
// resolution, and for the whole run every shared collection of the database.
class CNotesApp : public QObject
{
    Q_OBJECT

public:
    // signalsBefore: the count of TERM and INT that came before this start;
    // any later one ends it, even one that came before this object was made.
    explicit CNotesApp(int signalsBefore = TerminationSignal::Count());
    ~CNotesApp() override;

    // The steps of the start-up, in their order; each one done is told to
    // the observer (tests stop the start there).
    enum class StartupStep
    {
        Settings,       // the settings read
        SingleInstance, // the only instance on its data folder
        Window,         // the main window shown
        Folders,        // the data folders set up
        Online,         // splash screen, sign-up and reports
        Agent,          // the capture agent started
        Spelling,       // the spelling engine set up
        Data,           // every note file loaded
        Ready           // the last viewed list shown
    };
    void SetStartupObserver(std::function<void(StartupStep)> observer)
    {
        m_StepObserver = std::move(observer);
    }

    // Start-up; false ends the program at once.
    bool InitInstance(const QStringList& arguments);
    // A TERM or INT arrived since signalsBefore: the program ends.
    bool Terminating() const { return TerminationSignal::Count() != m_nSignalsAtStart; }
    void ExitInstance();
    // A text from the command line, a dropped file or another program: an
    // archive path or the capture request. Recorded while starting.
    void OpenDocumentFile(const QString& text);
    // Hands the captured text (already on the clipboard) to the open editor or a new note.
    void HandleAgentText();

    // The capture agent.
    void RegisterAgentStartup();
    bool StartAgent();
    bool FindAgentWindow();
    void SendAgentCheckSettings();
    void SendAgentClose();

    void SetUpFolders();
    QString GetFullPath(const QString& relative);
    // The skin bitmap of a resource id; null when it is none or not loaded.
    QImage SkinBitmapImage(int resourceId) const;
    void CleanUpNoteFiles();
    // With keep, the notes of those ids are kept as they are read
    // (m_PreloadedNotes), so showing them afterwards reads no file twice.
    void LoadAllData(const CIdList* keep = nullptr);
    void UpdateTitle();
    // Help > About: the online library's about box.
    void OnAppAbout();

    // Settings: read once at start-up, all written at once (the shared profile).
    void LoadSettings();
    // Writes every setting and the last viewed list; a failure is reported and gives false.
    bool SaveSettings();
    void UpdateSpellMarkStyle();
    // The spell-check setting or the mark style changed: the open editor follows at once.
    void OnSpellSettingsChanged();
    // The agent's raw "RunAgent" value says yes.
    bool AgentRunsWithProgram() const { return m_nRunAgent == 2112; }
    static CRect ClampFrameRect(const CRect& rect, const QSize& screen);
    // The layouts' scale for a screen's horizontal logical pixels per inch:
    // 0.0 at 96, else dpi / 96 to two decimals.
    static double DpiScaleFor(int logicalDpi);

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    // Shows a text on the busy notice; an empty text hides it.
    void ShowBusy(const QString& text);
    // Hides the busy notice and the progress dialog: a prompt never stands in
    // front of a bar that says work is going on. The operation shows its bar
    // again when it goes on.
    void HideBusyForPrompt();
    // The modeless progress dialog every long operation drives.
    CSkinProgressDlg& Progress();

    bool m_bStarting = false;
    bool m_bPendingImport = false;
    bool m_bPendingCapture = false;
    bool m_bPasteAgentText = false;
    bool m_bLargeFonts = false;

    // Members named after the profile values of the "Options" section.
    int m_nMaximized = 1;
    int m_nShowSources = 1;
    int m_nShowCats = 1;
    int m_nSourceSize = 15;
    int m_nSourceFormat = 1;
    int m_nMaxNoteID = 1000;
    int m_nNoteSortID = 805;
    int m_nCatsTop = 0;
    int m_nSourceTop = 0;
    int m_nShowCtrlBar = 1;
    int m_nActIndCtrlBar = 0;
    int m_nCtrlBarSortSrc = 30;
    int m_nMaxAuthorID = 1;
    int m_nShowSrcFilters = 1;
    int m_nCheckForUpdates = 1;
    int m_nTotalNotes = 0; // notes stored in the database; not a setting
    int m_nEnableSpellCheck = 1;
    int m_nMarkBold = 0;
    int m_nMarkItalics = 1;
    int m_nMarkUnderline = 1;
    int m_nMarkStrike = 0;
    int m_nMarkSelColor = 9;
    int m_nGetEmail = 1;
    int m_nRunOnce = 1;     // "szRunOnce"
    int m_nSaveWarning = 1; // "szSaveWarning"
    int m_nRunAgent = 0;    // raw value shared with the capture agent
    double m_dProgVersion = -1.0;
    double m_dZoom = 1.0;
    double m_dDpiScale = 0.0;
    int m_nSpellMarkFlags = 0;
    unsigned m_crSpellMarkColor = 0x0000FF;
    CRect m_rcFrame;
    CRect m_rcViewSrc;
    CRect m_rcEditNote;
    QString m_strListSelection = QStringLiteral("<SAVE_NEW_LIST>");
    QString m_strProgramFolder;
    QString m_strDataRoot;
    QString m_strPendingFile;
    // The highest source id that Sources.dat and the notes held when loaded:
    // a new source takes an id above it.
    int m_nHighestSourceId = 0;

    CNoteList m_CurrentNotes;
    // During the start-up only: the notes of the last viewed list as loaded.
    CNoteList m_PreloadedNotes;
    CIdList m_UnassignedNoteIds;
    CIdList m_NoSourceNoteIds;
    CNoteFileIndex m_NoteFileIndex;
    CSourceList m_Sources;
    CKeyWordList m_KeyWords;
    CAuthorList m_Authors;
    CCategoryTreeList m_CategoryForest;

    // The one note editor. It is nobody's child: while it shows, it belongs to
    // the window that opened it.
    CEditNoteDlg m_dlgEditNote;
    // The busy notice, created hidden at start-up with the main window as its
    // parent, which owns it.
    QPointer<CNotificationDlg> m_dlgBusy;
    // The default font of note text (profile section "EditTextFont"); the
    // editor and the options set it up.
    CFontInfo m_fontEditText;
    // Image captions (profile section "ImgTitleFont") and attachment lines on cards (not stored).
    CFontInfo m_fontImgTitle;
    CFontInfo m_fontAttachTitle;

    // The logo the empty note view shows; empty when "Data Files/Logo.bmp" is missing.
    CDibBitmap m_dibLogo;
    // The bitmaps of the user interface, by index (SkinBitmaps.h).
    SkinBitmapArray m_SkinBitmaps;

signals:
    void spellSettingsChanged();

private:
    // Every start-up step up to the pending requests, holding the gate.
    bool StartUp(const QStringList& arguments);
    // Tells the observer; false when the start must end here.
    bool StepDone(StartupStep step);
    // A TERM or INT: the start ends at its next step, a running program as by File > Exit.
    void OnTerminate();
    // Hands a capture to the open editor or a new note; false when it must wait.
    bool TryHandleAgentText();
    // Step 11: hands the command line to a running instance; false when one took it.
    bool BecomeFirstInstance(const QStringList& arguments);
    void RestoreMainWindow();
    void SetUpSpelling();
    // Reports a failed settings write, once until the settings can be written again.
    void CheckSettingsWritten(bool written);
    // Steps of the start-up that the online library carries out: the splash
    // screen, the once-only sign-up and the first-run and update reports.
    void ShowSplashAndReports();

    bool m_bSettingsFailureShown = false;
    // The damaged files already named this session: a reload (after an
    // import) names only files not named before.
    QSet<QString> m_DamagedFilesShown;
    std::function<void(StartupStep)> m_StepObserver;
    const int m_nSignalsAtStart;
    std::unique_ptr<DataFolderLock> m_pDataLock;
    std::unique_ptr<PeerChannel> m_pChannel;
    std::unique_ptr<CInstanceHook> m_pInstanceHook;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CSkinProgressDlg> m_dlgProgress;
    std::unique_ptr<SpellService> m_pSpell;
};

// The one application object of the main program, while it runs.
extern CNotesApp* theApp;
