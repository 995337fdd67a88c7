/*
 * Answers the program's prompts with modal Qt dialogs. Prompt enums are turned into Qt icons and
 * buttons, Qt results into Windows-style ids, and Windows filter strings into Qt ones. An empty
 * string or false stands for no answer, which is also what the two requests this program does not
 * support return at once.
 */
#include "printing/PrintPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace
{
QMessageBox::Icon IconOf(PromptIcon icon)
{
    switch (icon)
    {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::None:
        break;
    }
    // None arrives here, as would a value outside the enum.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons)
{
    switch (buttons)
    {
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}
} // namespace

int CPrintPrompts::MessageBox(const QString& text, const QString& caption, PromptButtons buttons,
                              PromptIcon icon)
{
    QMessageBox box(IconOf(icon), caption, text, ButtonsOf(buttons), QApplication::activeWindow());
    switch (box.exec())
    {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    // Ok arrives here, as does any result not listed; a Yes/No question then counts as answered
    // No, the other button sets as OK.
    default:
        return buttons == PromptButtons::YesNo ? IDNO : IDOK;
    }
}

bool CPrintPrompts::GetText(const QString&, const QString&, QString&)
{
    return false; // this program asks for no text
}

QString CPrintPrompts::GetOpenFileName(const QString&, const QString&, const QString&)
{
    return QString(); // nor for a file to open
}

QString CPrintPrompts::GetSaveFileName(const QString& caption, const QString& path, const QString& filter,
                                       const QString& defaultSuffix)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, QString(), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog adds the suffix before it looks for an existing file.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(path);
    // An empty path means cancelled to the caller: CPrintDoc::OnFileSave then returns without
    // writing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString CPrintPrompts::QtFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Names and patterns alternate. "Text|*.txt;*.log|" splits into three parts, the last empty
    // and without a partner, and gives "Text (*.txt *.log)"; a name with a bracket is taken to
    // carry its pattern already and is used alone.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        const QString name = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed().replace(u';', u' ');
        if (name.isEmpty())
            continue;
        filters.append(name.contains(u'(') ? name : name + QStringLiteral(" (") + pattern + u')');
    }
    return filters.join(QStringLiteral(";;"));
}
