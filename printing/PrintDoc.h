#pragma once

#include <QObject>
#include <QString>

class CPrintApp;
class QTextDocument;

// The composed document. It is never reset from outside (New and Open do
// nothing), never asks to be saved, and saves itself only as an RTF file
// chosen by the user, after which the program ends.
class CPrintDoc : public QObject
{
    Q_OBJECT

public:
    explicit CPrintDoc(CPrintApp& app);

    QTextDocument* GetDocument() const { return m_pDocument; }

    // The file named on the command line must be readable to be the document;
    // what it holds is replaced by the composition.
    bool OnOpenDocument(const QString& path);
    // The whole document as RTF with its pictures, written atomically.
    bool OnSaveDocument(const QString& path);
    bool SaveModified() { return true; }

    // Save as Document: a save dialog, then the file; a failed save is
    // reported and the program stays.
    void OnFileSave();
    // Ctrl+N, Ctrl+O and Save As answer here and do nothing.
    void OnFileNew() {}
    void OnFileOpen() {}
    void OnFileSaveAs() {}

private:
    CPrintApp& m_app;
    QTextDocument* m_pDocument;
};
