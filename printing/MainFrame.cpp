/*
 * Sets up a fixed-size window around the text view and turns menu, key and tool bar commands into
 * calls on the view, the document object and the application object. Each command is a QAction
 * kept in a table by id, and the code that greys, checks or renames commands later goes through
 * that table. The include flags and the base font live in the application object; changing one
 * here starts a new composition of the document. The application reports the start and end of a
 * composition through SetComposing, which locks the commands and the view meanwhile. Construction
 * order matters: view, then bars and flags, then menus.
 */
#include "printing/MainFrame.h"

#include "platform/Prompts.h"
#include "platform/capture/LockKeys.h"
#include "printing/FindReplaceDlg.h"
#include "printing/PrintApp.h"
#include "printing/PrintDoc.h"
#include "printing/PrintTypes.h"
#include "printing/PrintView.h"
#include "resources/TwResources.h"
#include "widgets/FontInfo.h"
#include "widgets/LockIndicators.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace
{
constexpr int kFrameWidth = 725;
constexpr int kFrameHeight = 650;

// The tool bar's two 16 x 15 buttons, drawn here: a disk and a printer.
template <class Draw> QIcon ToolIcon(Draw draw)
{
    QPixmap pixmap(16, 15);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn; what the
    // drawing leaves out stays see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    draw(p);
    return QIcon(pixmap);
}

QIcon DiskIcon()
{
    return ToolIcon(
        [](QPainter& p)
        {
            p.setBrush(QColor(0, 0, 128));
            p.drawRect(1, 0, 13, 13);
            p.setBrush(Qt::white);
            p.drawRect(4, 0, 7, 5);
            p.fillRect(5, 9, 5, 4, QColor(192, 192, 192));
        });
}

QIcon PrinterIcon()
{
    return ToolIcon(
        [](QPainter& p)
        {
            p.setBrush(Qt::white);
            p.drawRect(4, 0, 7, 5);
            p.setBrush(QColor(192, 192, 192));
            // The one-pixel outline makes a drawn rectangle one pixel wider and higher than its
            // size: this one covers columns 0 to 15, the full icon width, and rows 5 to 11. It
            // comes after the sheet above and covers that sheet's bottom edge in row 5. A filled
            // rectangle has no outline and keeps its exact size.
            p.drawRect(0, 5, 15, 6);
            p.setBrush(Qt::white);
            p.drawRect(3, 9, 9, 5);
            p.fillRect(12, 7, 2, 1, QColor(0, 128, 0));
        });
}
} // namespace

namespace Folvane
{
// The view comes first because the edit commands capture its pointer. OnCreate must precede
// BuildMenus, which looks up the tool bar made there and copies the include flags set there into
// the check marks. The view's signals are connected once the actions exist, and the last call
// gives the edit commands their first state.
CMainFrame::CMainFrame(CPrintApp& app, CPrintDoc& doc) : m_app(app), m_doc(doc)
{
    PreCreateWindow();
    m_pView = new CPrintView(app, this);
    m_pView->setDocument(doc.GetDocument());
    setCentralWidget(m_pView);
    OnCreate();
    BuildMenus();
    connect(m_pView, &QTextEdit::copyAvailable, this, [this] { UpdateEditCommands(); });
    connect(m_pView, &QTextEdit::undoAvailable, this, [this] { UpdateEditCommands(); });
    UpdateEditCommands();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::PreCreateWindow()
{
    // A caption and a system menu only: the window can be neither resized nor
    // minimised or maximised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kFrameWidth, kFrameHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        // The offsets 362 and 325 are half the frame's width and height, rounded down, and must
        // change along with them. On a 1920 x 1080 screen at the origin the window goes to 960 -
        // 362 = 598 and 540 - 325 = 215. The whole screen area counts, including what a task bar
        // covers.
        const QRect area = screen->geometry();
        move(area.x() + area.width() / 2 - 362, area.y() + area.height() / 2 - 325);
    }
    setWindowIcon(QIcon(IconResourcePath(128)));
}

void CMainFrame::OnCreate()
{
    auto* toolBar = addToolBar(QStringLiteral("Standard"));
    // BuildMenus finds the tool bar by this name and uses the result unchecked, so the two strings
    // must stay equal.
    toolBar->setObjectName(QStringLiteral("AFX_IDW_TOOLBAR"));
    toolBar->setIconSize(QSize(16, 15));
    toolBar->setMovable(true);
    toolBar->setFloatable(true);

    m_pReady = new QLabel(QStringLiteral("Ready"), this);
    statusBar()->setObjectName(QStringLiteral("AFX_IDW_STATUS_BAR"));
    // A widget added this way is covered by temporary messages, so a command's status tip takes
    // the place of "Ready" while it shows.
    statusBar()->addWidget(m_pReady, 1);
    m_pLockIndicators = new CLockIndicators(statusBar(), &LockKeys::Read);

    // Each new frame switches all three options on. This has to happen before the menus are built,
    // since their check marks are read from these flags.
    m_app.m_bIncludeSources = true;
    m_app.m_bIncludeCategories = true;
    m_app.m_bIncludeAttachedFiles = true;
}

// Creates an action owned by the frame and files it under its id, which must be unique: a second
// action with the same id would replace the first in the table, though both would go on existing.
// Without a menu the action is attached to the frame itself, because a shortcut works only for an
// action that belongs to some widget.
QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, const QString& prompt,
                                const QList<QKeySequence>& keys, std::function<void()> handler)
{
    auto* action = new QAction(text, this);
    action->setStatusTip(prompt);
    action->setShortcuts(keys);
    // Calling an empty std::function throws, so a command without a handler is left unconnected.
    // Its keys still belong to the action.
    if (handler)
        connect(action, &QAction::triggered, this, std::move(handler));
    if (menu)
        menu->addAction(action);
    else
        addAction(action); // keys only
    m_Commands.insert(id, action);
    return action;
}

void CMainFrame::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral(" Save / Print "));
    AddCommand(file, ID_FILE_SAVE, QStringLiteral("Save as Document"),
               QStringLiteral("Save notes to document"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
               [this] { m_doc.OnFileSave(); })
        ->setIcon(DiskIcon());
    file->addSeparator();
    AddCommand(file, ID_FILE_PRINT, QStringLiteral("&Print..."), QStringLiteral("Print notes"),
               {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { m_pView->OnFilePrint(true); })
        ->setIcon(PrinterIcon());
    AddCommand(file, ID_FILE_PRINT_PREVIEW, QStringLiteral("Print Pre&view"),
               QStringLiteral("Display full pages"), {}, [this] { m_pView->OnFilePrintPreview(); });
    AddCommand(file, ID_FILE_PRINT_SETUP, QStringLiteral("P&rint Setup..."),
               QStringLiteral("Change the printer and printing options"), {},
               [this] { m_pView->OnFilePrintSetup(); });
    file->addSeparator();
    AddCommand(file, ID_APP_EXIT, QStringLiteral("E&xit"), QStringLiteral("Quit the application"), {},
               [this] { m_app.EndProgram(0); });

    BuildEditMenu(menuBar()->addMenu(QStringLiteral(" &Edit ")));

    m_pOptionsMenu = menuBar()->addMenu(QStringLiteral(" Options "));
    AddCommand(
        m_pOptionsMenu, ID_CHANGE_FONT, QStringLiteral("Change Source, Category, and Attached Files Font..."),
        QStringLiteral("Change the font of the Sources and Categories"), {}, [this] { OnChangeFont(); });
    m_pOptionsMenu->addSeparator();
    AddCommand(m_pOptionsMenu, ID_INCLUDE_SOURCES, QStringLiteral("Include Sources"),
               QStringLiteral("Include sources in the document"), {}, [this] { OnIncludeSources(); });
    AddCommand(m_pOptionsMenu, ID_INCLUDE_CATEGORIES, QStringLiteral("Include Categories"),
               QStringLiteral("Include categories in the document"), {}, [this] { OnIncludeCategories(); });
    AddCommand(m_pOptionsMenu, ID_INCLUDE_ATTACHED_FILES, QStringLiteral("Include Attached Files List"),
               QString(), {}, [this] { OnIncludeAttachedFiles(); });
    for (int id : {ID_INCLUDE_SOURCES, ID_INCLUDE_CATEGORIES, ID_INCLUDE_ATTACHED_FILES})
        Action(id)->setCheckable(true);
    // The flags are the truth and the check marks a copy, so the copy is refreshed whenever the
    // menu opens.
    connect(m_pOptionsMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateIncludeChecks);
    UpdateIncludeChecks();

    // Keys without a menu item: New and Open answer and do nothing; Esc and
    // the pane keys have nothing to act on in a single view.
    AddCommand(nullptr, ID_FILE_NEW, QString(), QString(), {QKeySequence(Qt::CTRL | Qt::Key_N)},
               [this] { m_doc.OnFileNew(); });
    AddCommand(nullptr, ID_FILE_OPEN, QString(), QString(), {QKeySequence(Qt::CTRL | Qt::Key_O)},
               [this] { m_doc.OnFileOpen(); });
    AddCommand(nullptr, ID_CANCEL_EDIT_CNTR, QString(), QString(),
               {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)},
               {});

    QToolBar* toolBar = findChild<QToolBar*>(QStringLiteral("AFX_IDW_TOOLBAR"));
    // The tool bar shares the menu's actions, so greying a command greys its button too. The short
    // tool tips set below replace those Qt would derive from the menu texts.
    toolBar->addAction(Action(ID_FILE_SAVE));
    toolBar->addSeparator();
    toolBar->addAction(Action(ID_FILE_PRINT));
    Action(ID_FILE_SAVE)->setToolTip(QStringLiteral("Save"));
    Action(ID_FILE_PRINT)->setToolTip(QStringLiteral("Print"));
}

void CMainFrame::BuildEditMenu(QMenu* edit)
{
    CPrintView* view = m_pView;
    AddCommand(edit, ID_EDIT_UNDO, QStringLiteral("&Undo"), QStringLiteral("Undo the last action"),
               {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)},
               [view] { view->undo(); });
    edit->addSeparator();
    AddCommand(edit, ID_EDIT_CUT, QStringLiteral("Cu&t"),
               QStringLiteral("Cut the selection and put it on the Clipboard"),
               {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
               [view] { view->cut(); });
    AddCommand(edit, ID_EDIT_COPY, QStringLiteral("&Copy"),
               QStringLiteral("Copy the selection and put it on the Clipboard"),
               {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
               [view] { view->copy(); });
    AddCommand(edit, ID_EDIT_PASTE, QStringLiteral("&Paste"), QStringLiteral("Insert Clipboard contents"),
               {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
               [view] { view->paste(); });
    AddCommand(edit, ID_EDIT_PASTE_SPECIAL, QStringLiteral("Paste &Special..."),
               QStringLiteral("Insert Clipboard contents with options"), {},
               [this] { OnEditPasteSpecial(); });
    edit->addSeparator();
    AddCommand(edit, ID_EDIT_SELECT_ALL, QStringLiteral("Select A&ll"),
               QStringLiteral("Select the entire document"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
               [view] { view->selectAll(); });
    edit->addSeparator();
    AddCommand(edit, ID_EDIT_FIND, QStringLiteral("&Find..."), QStringLiteral("Find the specified text"),
               {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { ShowFindDialog(false); });
    AddCommand(edit, ID_EDIT_REPEAT, QStringLiteral("F&ind Next"), QStringLiteral("Repeat the last action"),
               {QKeySequence(Qt::Key_F3)}, [this] { OnEditRepeat(); });
    AddCommand(edit, ID_EDIT_REPLACE, QStringLiteral("R&eplace"),
               QStringLiteral("Replace specific text with different text"),
               {QKeySequence(Qt::CTRL | Qt::Key_H)}, [this] { ShowFindDialog(true); });
    edit->addSeparator();
    // Embedded objects cannot exist here: pictures are part of the text, so
    // the object commands never have anything to act on.
    AddCommand(edit, ID_OLE_INSERT_NEW, QStringLiteral("Insert &New Object..."),
               QStringLiteral("Insert new embedded object"), {}, {})
        ->setEnabled(false);
    AddCommand(edit, ID_OLE_EDIT_LINKS, QStringLiteral("Lin&ks..."), QStringLiteral("Edit linked objects"),
               {}, {})
        ->setEnabled(false);
    AddCommand(edit, ID_OLE_EDIT_PROPERTIES, QStringLiteral("Object P&roperties"),
               QStringLiteral("Edit properties of the selected object"),
               {QKeySequence(Qt::ALT | Qt::Key_Return)}, {})
        ->setEnabled(false);
    // The view's copy and undo signals say nothing about the clipboard, so the paste commands are
    // brought up to date when the menu opens.
    connect(edit, &QMenu::aboutToShow, this, &CMainFrame::UpdateEditCommands);
}

// Runs on the view's signals, on opening the Edit menu and at each change of the composing state.
// While a composition runs, everything handled here is off whatever the view reports, so a signal
// caused by the composed text cannot switch a command back on.
void CMainFrame::UpdateEditCommands()
{
    // Before the Edit menu is built the table has no such entry and there is nothing to update.
    if (!Action(ID_EDIT_UNDO))
        return;
    const bool idle = !m_bComposing;
    const bool selection = idle && m_pView->textCursor().hasSelection();
    const bool paste = idle && m_pView->canPaste();
    Action(ID_EDIT_UNDO)->setEnabled(idle && m_pView->document()->isUndoAvailable());
    Action(ID_EDIT_CUT)->setEnabled(selection);
    Action(ID_EDIT_COPY)->setEnabled(selection);
    Action(ID_EDIT_PASTE)->setEnabled(paste);
    Action(ID_EDIT_PASTE_SPECIAL)->setEnabled(paste);
}

void CMainFrame::ShowSourcesMode()
{
    for (int id : {ID_INCLUDE_SOURCES, ID_INCLUDE_CATEGORIES, ID_INCLUDE_ATTACHED_FILES})
        Action(id)->setEnabled(false);
    Action(ID_CHANGE_FONT)->setText(QStringLiteral("Change Sources Font..."));
}

// Locks and unlocks the frame around a composition. The flag is set first and UpdateEditCommands
// runs last, because it reads both the flag and the view's read-only state: a read-only text
// editor reports that it cannot paste. Print Setup and Exit are not touched and remain usable
// throughout.
void CMainFrame::SetComposing(bool composing)
{
    m_bComposing = composing;
    for (int id : {ID_FILE_SAVE, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_CHANGE_FONT, ID_EDIT_SELECT_ALL,
                   ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_REPLACE})
        Action(id)->setEnabled(!composing);
    // In sources mode the include options stay greyed for good.
    for (int id : {ID_INCLUDE_SOURCES, ID_INCLUDE_CATEGORIES, ID_INCLUDE_ATTACHED_FILES})
        Action(id)->setEnabled(!composing && !m_app.IsSourcesMode());
    m_pView->setReadOnly(composing);
    // The dialog changes the text through document cursors, which a read-only view does not stop,
    // so it has to be disabled as well.
    if (m_pFindDlg)
        m_pFindDlg->setEnabled(!composing);
    UpdateEditCommands();
}

void CMainFrame::UpdateIncludeChecks()
{
    Action(ID_INCLUDE_SOURCES)->setChecked(m_app.m_bIncludeSources);
    Action(ID_INCLUDE_CATEGORIES)->setChecked(m_app.m_bIncludeCategories);
    Action(ID_INCLUDE_ATTACHED_FILES)->setChecked(m_app.m_bIncludeAttachedFiles);
}

void CMainFrame::Rebuild()
{
    if (m_app.IsSourcesMode())
        m_app.BuildSourcesDocument();
    else
        m_app.BuildNotesDocument();
}

// Works on a copy of the base font, so a cancelled choice changes nothing and composes nothing. An
// installed chooser takes the place of the font dialog. An accepted font is copied back before the
// rebuild, which reads it from the application.
void CMainFrame::OnChangeFont()
{
    CFontInfo font = m_app.m_fontBase;
    const bool chosen = m_chooseFont ? m_chooseFont(font) : font.ChooseFont(true, this) == IDOK;
    if (!chosen)
        return;
    m_app.m_fontBase.CopyFrom(font);
    Rebuild();
}

void CMainFrame::OnIncludeSources()
{
    // The flag is flipped before the build because the composer receives the flags when it starts.
    // Qt has already toggled the check mark on the click; the update at the end sets it from the
    // flag, so the two agree even when the method is called directly. The other two include
    // commands work the same way.
    m_app.m_bIncludeSources = !m_app.m_bIncludeSources;
    m_app.BuildNotesDocument();
    UpdateIncludeChecks();
}

void CMainFrame::OnIncludeCategories()
{
    m_app.m_bIncludeCategories = !m_app.m_bIncludeCategories;
    m_app.BuildNotesDocument();
    UpdateIncludeChecks();
}

void CMainFrame::OnIncludeAttachedFiles()
{
    m_app.m_bIncludeAttachedFiles = !m_app.m_bIncludeAttachedFiles;
    m_app.BuildNotesDocument();
    UpdateIncludeChecks();
}

// Keeps at most one dialog. Its mode cannot change after construction, so asking for the other
// mode deletes it and builds a new one, and the text typed in the old one is lost. Asking for the
// same mode brings back the existing dialog with its text and options, even if it was hidden.
void CMainFrame::ShowFindDialog(bool replace)
{
    if (m_pFindDlg && m_pFindDlg->IsReplace() != replace)
    {
        delete m_pFindDlg;
        // SetComposing and OnEditRepeat use this pointer whenever it is not null, so it must not
        // outlive the dialog.
        m_pFindDlg = nullptr;
    }
    if (!m_pFindDlg)
        m_pFindDlg = new CFindReplaceDlg(m_pView, replace, this);
    m_pFindDlg->show();
    m_pFindDlg->raise();
    m_pFindDlg->activateWindow();
}

void CMainFrame::OnEditRepeat()
{
    // Until a find dialog has been opened there is no search to repeat, and F3 only beeps. A
    // hidden dialog still serves.
    if (!m_pFindDlg || !m_pFindDlg->FindNext())
        QApplication::beep();
}

void CMainFrame::OnEditPasteSpecial()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    const QString rich = QStringLiteral("Formatted Text");
    const QString plain = QStringLiteral("Unformatted Text");
    QStringList choices;
    // Offers only what the clipboard can supply: HTML with text gives both choices, a picture
    // alone gives just the formatted one, and bare text just the unformatted one. The formatted
    // choice comes first and so is preselected. With neither, no dialog opens.
    if (data->hasHtml() || data->hasFormat(QStringLiteral("text/rtf")) || data->hasImage())
        choices.append(rich);
    if (data->hasText())
        choices.append(plain);
    if (choices.isEmpty())
        return;
    bool ok = false;
    const QString choice = QInputDialog::getItem(this, QStringLiteral("Paste Special"), QStringLiteral("As:"),
                                                 choices, 0, false, &ok);
    if (!ok)
        return;
    // Plain text goes in without the source's formatting, while the formatted choice leaves the
    // conversion to the view's ordinary paste.
    if (choice == plain)
        m_pView->insertPlainText(data->text());
    else
        m_pView->paste();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The document never asks to be saved. A composition under way stops
    // with its progress window, which would otherwise keep the program alive.
    m_app.StopComposing();
    m_doc.SaveModified();
    event->accept();
}
} // namespace Folvane
