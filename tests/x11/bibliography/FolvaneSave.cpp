/*
 * Runs the print/save program inside the calling process: it waits for the composed document,
 * triggers the save command with a file name answered in advance and reads the result back.
 */
#include "FolvaneSave.h"

#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "printing/MainFrame.h"
#include "printing/PrintApp.h"
#include "printing/PrintTypes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>

QByteArray SaveBibliographyAsRtf(const QString& bibPath, const QString& folder)
{
    CPrintApp folvane;
    if (!folvane.InitInstance({bibPath}) || !folvane.IsSourcesMode())
        return QByteArray();
    // Composing goes on in the event loop, so events are handled until it ends.
    while (folvane.IsComposing())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ScriptedPrompts prompts;
    // The answer has no extension, yet the file is read back as .rtf.
    prompts.AnswerSaveFile(QDir(folder).filePath(QStringLiteral("Bibliography")));
    folvane.GetMainWnd()->Action(ID_FILE_SAVE)->trigger();
    return TestSupport::ReadAll(QDir(folder).filePath(QStringLiteral("Bibliography.rtf")));
}
