/*
 * Holds the composed rich text and writes it out as RTF: the save command asks for a path, hands
 * it to OnSaveDocument and ends the program only when the write succeeded, so a cancelled dialog
 * or a failed write leaves the program running.
 */
#include "printing/PrintDoc.h"

#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "platform/richtext/RtfWriter.h"
#include "printing/PrintApp.h"

#include <QFile>
#include <QTextDocument>

CPrintDoc::CPrintDoc(CPrintApp& app) : m_app(app), m_pDocument(new QTextDocument(this)) {}

bool CPrintDoc::OnOpenDocument(const QString& path)
{
    // Opening is the whole test; nothing is read, and the file closes when it goes out of scope.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

bool CPrintDoc::OnSaveDocument(const QString& path)
{
    return AtomicFile::Write(path, RtfWriter::Write(*m_pDocument, RtfWriter::Form::Delimited));
}

void CPrintDoc::OnFileSave()
{
    const QString path = Prompts().GetSaveFileName(QStringLiteral("Save As"), QStringLiteral("Untitled.rtf"),
                                                   QStringLiteral("Rich Text Document (*.rtf) |*.rtf|"),
                                                   QStringLiteral("rtf"));
    if (path.isEmpty())
        return;
    if (!OnSaveDocument(path))
    {
        Prompts().MessageBox(QStringLiteral("Failed to save document.\n\n%1").arg(path),
                             QStringLiteral("Tallowin"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    m_app.EndProgram(0);
}
