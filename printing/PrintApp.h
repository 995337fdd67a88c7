#pragma once

#include "printing/DocumentComposer.h"
#include "printing/PrintNoteList.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class CPrintDoc;
class CSkinProgressDlg;
class CPrintView;
namespace Folvane
{
class CMainFrame;
}

// The print/save program: started by the main program after it wrote a
// hand-off file, it reads that file and shows the notes (no argument) or the
// bibliography (the path of Bib.dat as its argument) as one document to
// print, preview or save. It writes no data file and no setting.
class CPrintApp
{
public:
    CPrintApp();
    ~CPrintApp();
    CPrintApp(const CPrintApp&) = delete;
    CPrintApp& operator=(const CPrintApp&) = delete;

    // Start-up with the command line's arguments (the program's name left
    // out); false when there is nothing to show and the program ends.
    bool InitInstance(const QStringList& arguments);
    // Start-up, then the event loop; returns the exit code.
    int Run(const QStringList& arguments);

    void SetUpFolders();
    QString GetFullPath(const QString& relative);
    bool LoadNotesPreview();
    bool LoadSourcesPreview();
    // The whole document composed again; false (and the document left as it
    // was) without a main window, an entry or a view. The composition goes on
    // in slices from the event loop, so the window answers meanwhile; what
    // would act on a half-built document waits greyed until it is whole.
    bool BuildNotesDocument();
    bool BuildSourcesDocument();
    bool IsComposing() const { return m_pComposer != nullptr; }
    // A composition under way stops where it is.
    void StopComposing();
    // How long one slice of the composition may take; 0 composes one entry a
    // slice, a negative time everything at once.
    void SetSliceMs(int ms) { m_nSliceMs = ms; }
    // The view takes the base font and its colour; its text stays.
    void ApplyBaseFont(CPrintView& view);

    // Sources mode is chosen by the length of the command line's file name alone.
    bool IsSourcesMode() const { return m_strCmdLineFile.size() > 3; }
    // Printing, saving and Exit end the program without asking.
    void EndProgram(int exitCode);
    bool HasEnded() const { return m_bEnded; }
    int ExitCode() const { return m_nExitCode; }

    Folvane::CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
    CPrintDoc* GetDocument() const { return m_pDoc.get(); }
    // Tests measure text with fixed widths.
    void SetTextMeasure(TextMeasure measure) { m_measure = std::move(measure); }

    CPrintNoteList m_Notes;
    CFontInfo m_fontBase;
    CFontInfo m_fontImgTitle;
    QString m_strProgramFolder;
    QString m_strDataRoot;
    QString m_strCmdLineFile;
    bool m_bIncludeSources = false;
    bool m_bIncludeCategories = false;
    bool m_bIncludeAttachedFiles = false;

private:
    bool Build(bool bibliography);
    // Composes entries until the slice's time is up, then lets the event loop
    // run; the last slice finishes the document.
    void ComposeSlice();
    void FinishComposing();
    // The next note of the hand-off file still being read, with its pictures;
    // false when there is none.
    bool ReadNextNote();
    // The progress dialog over the main window, made when first needed.
    CSkinProgressDlg& Progress();

    std::unique_ptr<CPrintDoc> m_pDoc;
    std::unique_ptr<Folvane::CMainFrame> m_pMainWnd;
    std::unique_ptr<CSkinProgressDlg> m_pProgress;
    // The hand-off file while its notes are read as they are composed.
    std::unique_ptr<CPrintPreviewReader> m_pReader;
    // The composition under way; it writes into the document above.
    std::unique_ptr<CDocumentComposer> m_pComposer;
    bool m_bComposingBibliography = false;
    int m_nNextEntry = 0;
    QSizeF m_composedPageSize;
    QTimer m_sliceTimer;
    TextMeasure m_measure;
    bool m_bRunning = false;
    bool m_bEnded = false;
    int m_nExitCode = 0;
    int m_nSliceMs = 5;
};
