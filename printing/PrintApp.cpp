#include "printing/PrintApp.h"

#include "platform/AppPaths.h"
#include "platform/Settings.h"
#include "printing/MainFrame.h"
#include "printing/PrintDoc.h"
#include "printing/PrintView.h"
#include "tools/SkinProgressDlg.h"
#include "widgets/LogFont.h"
#include "widgets/MenuKeyGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace
{
// Composition starts below this many empty paragraphs, which are removed at
// the end, so the first paragraph of the document is laid out like any other.
constexpr int kPlaceholders = 50;
} // namespace

CPrintApp::CPrintApp()
{
    m_sliceTimer.setSingleShot(true);
    QObject::connect(&m_sliceTimer, &QTimer::timeout, [this] { ComposeSlice(); });
}

CPrintApp::~CPrintApp() = default;

int CPrintApp::Run(const QStringList& arguments)
{
    if (!InitInstance(arguments))
        return 0;
    if (m_bEnded)
        return m_nExitCode;
    m_bRunning = true;
    const int result = QApplication::exec();
    m_bRunning = false;
    return m_bEnded ? m_nExitCode : result;
}

bool CPrintApp::InitInstance(const QStringList& arguments)
{
    MenuKeyGuard::Install();
    m_fontImgTitle.LoadSetting(CSettings::ImgTitleFont);

    m_pDoc = std::make_unique<CPrintDoc>(*this);
    m_pMainWnd = std::make_unique<Folvane::CMainFrame>(*this, *m_pDoc);

    m_strCmdLineFile.clear();
    for (const QString& argument : arguments)
    {
        if (!argument.startsWith(u'-'))
        {
            m_strCmdLineFile = argument;
            break;
        }
    }
    if (!m_strCmdLineFile.isEmpty() && !m_pDoc->OnOpenDocument(m_strCmdLineFile))
        return false;

    m_pMainWnd->show();
    m_pMainWnd->GetActiveView()->OnInitialUpdate();
    SetUpFolders();
    m_pMainWnd->setWindowTitle(QStringLiteral("Save/Print Notes Preview"));
    m_fontBase.Create(18, 400, QStringLiteral("Times New Roman"), 0);
    m_fontBase.RecreateFont();

    if (!IsSourcesMode())
        return LoadNotesPreview();
    m_pMainWnd->setWindowTitle(QStringLiteral("Save/Print Sources Preview"));
    m_pMainWnd->ShowSourcesMode();
    return LoadSourcesPreview();
}

void CPrintApp::SetUpFolders()
{
    AppPaths::SetUpFolders(m_strProgramFolder, m_strDataRoot);
}

QString CPrintApp::GetFullPath(const QString& relative)
{
    SetUpFolders();
    return AppPaths::GetFullPath(relative);
}

CSkinProgressDlg& CPrintApp::Progress()
{
    if (!m_pProgress)
    {
        m_pProgress = std::make_unique<CSkinProgressDlg>();
        m_pProgress->CreateDlg(m_pMainWnd.get());
    }
    return *m_pProgress;
}

bool CPrintApp::LoadNotesPreview()
{
    // Progress shows at once: a large hand-off takes a while to read and compose.
    CSkinProgressDlg& progress = Progress();
    progress.SetRange(0, 1);
    progress.SetMessage(QStringLiteral("Preparing Preview...."));
    progress.ShowProgress(true);
    progress.PeekAndPump();
    // The notes are read as they are composed; the first one tells whether
    // there is anything to show.
    m_Notes.Clear();
    m_pReader = std::make_unique<CPrintPreviewReader>();
    if (!m_pReader->Open(GetFullPath(QStringLiteral("Data Files/PrintPreview.rkf"))) || !ReadNextNote())
    {
        m_pReader.reset();
        progress.ShowProgress(false);
        return false;
    }
    return BuildNotesDocument();
}

bool CPrintApp::ReadNextNote()
{
    if (!m_pReader)
        return false;
    if (!m_pReader->ReadNext(m_Notes))
    {
        m_pReader.reset();
        return false;
    }
    m_Notes.ReloadImages(m_Notes.GetCount() - 1);
    return true;
}

bool CPrintApp::LoadSourcesPreview()
{
    m_Notes.ReadBibliographyFile(m_strCmdLineFile);
    if (m_Notes.GetCount() < 1)
        return false;
    return BuildSourcesDocument();
}

bool CPrintApp::BuildNotesDocument()
{
    return Build(false);
}

bool CPrintApp::BuildSourcesDocument()
{
    return Build(true);
}

void CPrintApp::ApplyBaseFont(CPrintView& view)
{
    m_fontBase.RecreateFont();
    const QFont font = LogFont::ToPointQFont(m_fontBase.m_lf);
    view.setFont(font);
    view.document()->setDefaultFont(font);
    QTextCursor cursor(view.document());
    cursor.select(QTextCursor::Document);
    const QString kept = cursor.selection().toPlainText();
    cursor.removeSelectedText();
    QPalette palette = view.palette();
    palette.setColor(QPalette::Text, ColorFromColorref(m_fontBase.m_crText));
    view.setPalette(palette);
    cursor.insertText(kept);
    cursor.setPosition(0);
    view.setTextCursor(cursor);
}

bool CPrintApp::Build(bool bibliography)
{
    if (!m_pMainWnd || m_Notes.GetCount() == 0)
        return false;
    CPrintView* view = m_pMainWnd->GetActiveView();
    if (!view)
        return false;
    const QSizeF pageSize = IsComposing() ? m_composedPageSize : view->document()->pageSize();
    StopComposing();
    QTextDocument* document = view->document();
    // The composition is not the user's edit: it cannot be undone, and it
    // empties what could.
    document->setUndoRedoEnabled(false);
    // Everything goes, the pictures' resources included.
    document->clear();
    ApplyBaseFont(*view);
    QTextCursor cursor(document);
    cursor.setPosition(0);
    cursor.insertText(QString(kPlaceholders, u'\n'));
    const int width = view->CentreTextWidth();
    // Without a page size the document is not laid out while it grows: it is
    // laid out once, when it is whole, rather than again at every change.
    m_composedPageSize = pageSize;
    document->setPageSize(QSizeF(0, 0));
    // The view's caret stays at the start, not carried along to the end of
    // the text composed, where showing it would lay everything out at once.
    view->setTextCursor(QTextCursor(document));

    m_pComposer = std::make_unique<CDocumentComposer>(cursor, m_fontBase, m_fontImgTitle, m_measure);
    m_bComposingBibliography = bibliography;
    m_nNextEntry = 0;
    if (bibliography)
        m_pComposer->BeginBibliography(m_fontBase, width);
    else
    {
        m_pComposer->BeginNotes(m_fontBase, width, m_bIncludeSources, m_bIncludeCategories,
                                m_bIncludeAttachedFiles);
        CSkinProgressDlg& progress = Progress();
        progress.SetRange(0, m_pReader ? m_pReader->Count() : m_Notes.GetCount());
        progress.SetMessage(QStringLiteral("Preparing Preview...."));
        progress.ShowProgress(true);
    }
    m_pMainWnd->SetComposing(true);
    if (m_nSliceMs < 0)
        ComposeSlice();
    else
        m_sliceTimer.start(0);
    return true;
}

void CPrintApp::ComposeSlice()
{
    if (!m_pComposer)
        return;
    QElapsedTimer clock;
    clock.start();
    m_pComposer->BeginBatch();
    for (;;)
    {
        if (m_nNextEntry >= m_Notes.GetCount() && !ReadNextNote())
        {
            m_pComposer->EndBatch();
            FinishComposing();
            return;
        }
        const CNote& entry = *m_Notes.GetAt(m_nNextEntry++);
        if (m_bComposingBibliography)
            m_pComposer->AddEntry(entry.m_Source);
        else
            m_pComposer->AddNote(entry);
        if (m_nSliceMs >= 0 && clock.elapsed() >= m_nSliceMs)
            break;
    }
    m_pComposer->EndBatch();
    if (!m_bComposingBibliography)
        Progress().SetPositionUnpumped(m_nNextEntry);
    m_sliceTimer.start(0);
}

void CPrintApp::FinishComposing()
{
    m_pComposer->Finish();
    m_pComposer.reset();
    CPrintView* view = m_pMainWnd->GetActiveView();
    QTextDocument* document = view->document();
    // A paragraph's format belongs to its end, so the first composed paragraph
    // keeps its own when the placeholders before it go.
    const QTextBlock first = document->findBlock(kPlaceholders);
    const QTextBlockFormat blockFormat = first.blockFormat();
    const QTextCharFormat blockCharFormat = first.charFormat();
    QTextCursor cursor(document);
    cursor.setPosition(kPlaceholders, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setBlockFormat(blockFormat);
    cursor.setBlockCharFormat(blockCharFormat);
    document->setPageSize(m_composedPageSize);
    document->setUndoRedoEnabled(true);
    cursor.setPosition(0);
    view->setTextCursor(cursor);
    if (m_pProgress)
        m_pProgress->ShowProgress(false);
    m_pMainWnd->SetComposing(false);
}

void CPrintApp::StopComposing()
{
    m_sliceTimer.stop();
    if (!m_pComposer)
        return;
    m_pComposer.reset();
    if (m_pProgress)
        m_pProgress->ShowProgress(false);
    if (m_pMainWnd)
        m_pMainWnd->SetComposing(false);
}

void CPrintApp::EndProgram(int exitCode)
{
    StopComposing();
    m_bEnded = true;
    m_nExitCode = exitCode;
    if (m_pMainWnd)
        m_pMainWnd->hide();
    if (m_bRunning)
        QApplication::exit(exitCode);
}
