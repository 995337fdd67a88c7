#include "mainwnd/AttachmentActions.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/Attachment.h"
#include "platform/Prompts.h"
#include "platform/shell/PlatformShell.h"
#include "widgets/ViewImageWnd.h"

#include <QFileInfo>
#include <QImageReader>

namespace
{
bool ImageReadable(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}
} // namespace

namespace AttachmentActions
{
QString FileOf(const CAttachment& attachment)
{
    return attachment.IsNotStored() ? attachment.m_strSourcePath : attachment.GetStoredFilePath();
}

void Open(const CAttachment& attachment, QWidget* parent)
{
    const QString path = FileOf(attachment);
    const QString caption = QStringLiteral("Open Attachment");
    if (path.isEmpty() || !QFileInfo(path).isFile())
    {
        Prompts().MessageBox(
            QStringLiteral("The file of the attachment \"%1\" is missing.").arg(attachment.m_strTitle),
            caption, PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    // A picture that does not decode is opened as the file it is.
    if (attachment.GetType() == CAttachment::TypeImage && ImageReadable(path))
    {
        CViewImageDlg viewer(path, parent);
        viewer.exec();
        return;
    }
    if (!PlatformShell::IsSafeToOpen(path))
    {
        Prompts().MessageBox(
            QStringLiteral("The attachment \"%1\" is a program or a script. It is not opened, so "
                           "that nothing attached to a note can run; extract it to use it.")
                .arg(attachment.m_strTitle),
            caption, PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    if (!PlatformShell::OpenFile(path))
        Prompts().MessageBox(
            QStringLiteral("The attachment \"%1\" could not be opened: no program to open it was found.")
                .arg(attachment.m_strTitle),
            caption, PromptButtons::Ok, PromptIcon::Warning);
}

bool Extract(const CAttachment& attachment, QWidget*)
{
    const QString extension = QStringLiteral(".") + attachment.GetExtension();
    const QString filter =
        QStringLiteral("%1 (*%2) |*%3|").arg(attachment.GetTypeName(), extension, extension);
    const QString target = Prompts().GetSaveFileName(
        QStringLiteral("Save As"), attachment.m_strAttachedFileName, filter, attachment.GetExtension());
    if (target.isEmpty())
        return false;
    if (theApp)
        theApp->ShowBusy(QStringLiteral("Extracting file...."));
    QString error;
    const bool copied = attachment.SaveCopyAs(target, &error);
    if (theApp)
        theApp->ShowBusy(QString());
    if (!copied)
        Prompts().MessageBox(
            QStringLiteral("The attachment could not be extracted to\n%1\n(%2).").arg(target, error),
            QStringLiteral("Extract Attachment"), PromptButtons::Ok, PromptIcon::Warning);
    return copied;
}
} // namespace AttachmentActions
