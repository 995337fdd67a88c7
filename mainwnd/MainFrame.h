#pragma once

#include "notesdb/IdList.h"
#include "notesdb/Note.h"

#include <QBasicTimer>
#include <QHash>
#include <QMainWindow>

class CChromaToolBar;
class CControlBarSheet;
class CFrameStatusBar;
class CNoteList;
class CNotesView;
struct ImportChoice;
class CShowCtrlBarButton;
class QAction;
class QToolBar;

// The main window: the search bar across the top, below it the side bar (or
// the strip that shows it again) at the left and the card view filling the
// rest, and the status bar. It owns the menu and routes its commands, keeps
// the window's place in the settings and runs two one-shot timers.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // Modes of RefreshView.
    enum RefreshMode
    {
        SCROLL_NOTES_BOTTOM = 2203,
        SCROLL_NOTES_TOP = 2204,
        REFRESH_SELECTED_INTO_VIEW = 2207,
        REFRESH_FIRST_SELECTED_INTO_VIEW = 2208
    };
    // What the view does after a refresh, by mode.
    enum class RefreshScroll
    {
        Top,
        Bottom,
        SelectedIntoView,
        FirstSelected,
        Redraw
    };
    static RefreshScroll ScrollForMode(int mode);

    // The one-shot timers: the cards are recalculated once more shortly after
    // a change; Add Note runs once the capture hand-off has returned.
    enum TimerId
    {
        TIMER_RECALC_CARDS = 103,
        TIMER_ADD_NOTE = 105
    };

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Runs the handler of a menu, accelerator or search-bar command; false when
    // the id has none.
    bool OnCommand(int id);
    static bool HasHandler(int id);
    // The menu item or accelerator of a command id; null when there is none.
    QAction* CommandAction(int id) const;

    // The user's manual in the program folder.
    static QString UsersManualPath();
    // The address of the tutorial videos the build was configured with; empty
    // when it has none, which greys the command.
    static QString TutorialVideosUrl();

    // The current list becomes the notes with exactly these ids; unchanged ids do nothing.
    void ApplyViewList(CIdList wanted);
    // ApplyViewList in the list's own order, no note marked new; the notes
    // loaded beforehand for it are let go.
    void RestoreViewList(const CIdList& ids);
    // Redraws the cards and scrolls as the mode says; a note id above 0 becomes
    // the view's selected note.
    void RefreshView(int mode, int noteId);

    void StartAddNoteTimer();
    bool IsTimerPending(int id) const;
    void EnableDeleteNoteItem(bool enable);
    void OnToggleControlBar();
    void LayoutPanes();
    void UpdateTotalNotesPane();
    CNotesView* GetActiveView() const { return m_pView; }

    // A text another program sent (a tag other than the single-instance one).
    bool OnCopyData(const QByteArray& text);

    void OnSize(int type);
    void OnMove();
    void OnTimer(int id);
    void OnAddNote();
    void OnClearCurrentNotes();
    void OnExportNotes();
    void OnImportNotes();
    void OnSavePrint();
    void OnCreateBibliography();
    void OnDeleteNote();
    void OnDeleteCurrentNotes();
    void OnBackupNotes();
    void OnEditCategoryTrees();
    void OnViewSources();
    void OnEditOptions();
    void OnAppAbout();
    void OnCheckForUpdates();
    void OnUsersManual();
    void OnTutorialVideos();
    void OnAccessInternet();
    void OnUpdateNotesInListPane();
    void OnUpdateTotalNotesPane();
    void OnUpdateDeleteNoteItem();
    // Imports an archive (a path handed on by another program, the command
    // line or a drop).
    void ImportFile(const QString& path);
    // The import dialog over the archive's notes; false when cancelled.
    bool ChooseImportNotes(CNoteList& imported, CNoteList& existing, const QString& importFolder,
                           ImportChoice& choice);

    CChromaToolBar* m_wndSearchBar = nullptr;
    CControlBarSheet* m_wndCtrlBarSheet = nullptr;
    CShowCtrlBarButton* m_btnShowCtrlBar = nullptr;
    bool m_bCtrlBarShown = false;
    bool m_bLayoutDirty = false;
    int m_nLastSizeType = -1;
    CNote m_noteLastAdded;
    QString m_strNotesInListPane;
    QString m_strTotalNotesPane;
    CFrameStatusBar* m_wndStatusBar = nullptr;

signals:
    // A file was dropped on the window; the application opens it as a document.
    void fileDropped(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    using Handler = void (CMainFrame::*)();
    static Handler HandlerOf(int id);
    void PreCreateWindow();
    void CreateSearchBar();
    void CreateMenus();
    void CreateAccelerators();
    QAction* AddCommand(QAction* action, int id);
    void SetTimer(int id);
    void KillTimer(int id);
    void OnAppExit();
    void OnDocumentCommand();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnSearchGo();
    void OnSearchDropdown();
    void OnIdleUpdate();
    void RemoveFromCurrentList(const CIdList& removed);
    void MergeIntoCurrentList(CNoteList& added, const CIdList& wanted);

    QWidget* m_pClientArea = nullptr;
    CNotesView* m_pView = nullptr;
    QBasicTimer m_timerRecalcCards;
    QBasicTimer m_timerAddNote;
    QHash<int, QAction*> m_commands;
};
