#pragma once

#include "platform/Prompts.h"

// The print/save program's prompts: Qt message boxes and the save dialog,
// owned by the active window; it asks for no text and opens no file. Filters
// may be given the Windows way ("Rich Text Document (*.rtf) |*.rtf|").
class CPrintPrompts final : public IPrompts
{
public:
    int MessageBox(const QString& text, const QString& caption, PromptButtons buttons,
                   PromptIcon icon) override;
    bool GetText(const QString& caption, const QString& prompt, QString& text) override;
    QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString GetSaveFileName(const QString& caption, const QString& path, const QString& filter,
                            const QString& defaultSuffix) override;

    // "Name (*.x) |*.x|" becomes "Name (*.x)"; a Qt filter stays as it is.
    static QString QtFilter(const QString& filter);
};
