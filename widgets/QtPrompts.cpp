/*
 * Turns the program's prompt requests into modal Qt dialogs and their outcome into Windows result
 * codes, text or file names. Each call blocks until its dialog closes, and each dialog takes its
 * parent from Owner. A cancelled text prompt returns false and a cancelled file dialog an empty
 * string. Both file dialogs pass their filter through QtFilter first.
 */
#include "widgets/QtPrompts.h"

#include "widgets/GetTextDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace
{
QMessageBox::Icon IconOf(PromptIcon icon)
{
    switch (icon)
    {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons)
{
    switch (buttons)
    {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// What a box that was closed without a button answers.
int ClosedResult(PromptButtons buttons)
{
    switch (buttons)
    {
    case PromptButtons::Ok:
        return IDOK;
    case PromptButtons::YesNo:
        return IDNO;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel:
        return IDCANCEL;
    }
    return IDCANCEL;
}
} // namespace

// A modal dialog comes first, so that a prompt raised from inside it is parented to it and not to
// the window it blocks. The result is null when the program has no active window, and the prompt
// then has no parent.
QWidget* QtPrompts::Owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int QtPrompts::MessageBox(const QString& text, const QString& caption, PromptButtons buttons, PromptIcon icon)
{
    QMessageBox box(IconOf(icon), caption, text, ButtonsOf(buttons), Owner());
    // The first button is the default, as in a Windows message box.
    box.setDefaultButton(buttons == PromptButtons::Ok || buttons == PromptButtons::OkCancel
                             ? QMessageBox::Ok
                             : QMessageBox::Yes);
    box.exec();
    // With no clicked button standardButton gives NoButton, which reaches the default case and
    // lets ClosedResult decide from the button set.
    switch (box.standardButton(box.clickedButton()))
    {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return ClosedResult(buttons);
    }
}

bool QtPrompts::GetText(const QString& caption, const QString& prompt, QString& text)
{
    CGetTextDlg dialog(caption, text, true, Owner());
    if (!prompt.isEmpty())
        dialog.SetPrompt(prompt);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Assigned only after acceptance, so the caller can keep using its old text when this returns
    // false.
    text = dialog.GetText();
    return true;
}

QString QtPrompts::GetOpenFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(Owner(), caption, folder, QtFilter(filter));
}

QString QtPrompts::GetSaveFileName(const QString& caption, const QString& path, const QString& filter,
                                   const QString& defaultSuffix)
{
    QFileDialog dialog(Owner(), caption, QString(), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog adds the suffix before it looks for an existing file; a
    // desktop's dialog would ask about the name as typed.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(defaultSuffix);
    // The path may be a folder, a path with a file name, or a bare name. "/notes/a.wqe" opens in
    // /notes with a.wqe filled in, provided it is not itself a folder.
    const QFileInfo start(path);
    if (!path.isEmpty() && start.isDir())
        dialog.setDirectory(path);
    else if (!path.isEmpty())
    {
        // For a bare name absolutePath would give the working directory, so the dialog's own
        // starting folder is kept instead.
        if (path.contains(u'/'))
            dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString QtPrompts::QtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    // Windows pairs of description and patterns, ended by "||".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Each step takes one pair, and the i + 1 test drops a description left without patterns.
    // "Text|*.txt;*.md||" splits into "Text", "*.txt;*.md" and two empty parts; the first pair
    // becomes "Text (*.txt *.md)" and the empty name at index 2 ends the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        // Qt reads the patterns from a closing bracket at the very end.
        const QString name = parts[i].trimmed();
        if (name.isEmpty())
            break;
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that already has a bracket is used as it stands, and the patterns of its pair are
        // then ignored.
        filters << (name.contains(QLatin1Char('(')) ? name : name + " (" + patterns + ")");
    }
    return filters.join(QStringLiteral(";;"));
}
