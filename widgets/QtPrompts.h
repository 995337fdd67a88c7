#pragma once

#include "platform/Prompts.h"

class QWidget;

// The prompts of the running program: Qt message boxes with the Windows icons
// and buttons, the text prompt CGetTextDlg (with Cancel), and Qt's file dialogs.
// Filters may be given the Qt way ("Archives (*.wqe)") or the Windows way
// ("Archives (*.wqe)|*.wqe||").
class QtPrompts final : public IPrompts
{
public:
    int MessageBox(const QString& text, const QString& caption, PromptButtons buttons,
                   PromptIcon icon) override;
    bool GetText(const QString& caption, const QString& prompt, QString& text) override;
    QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString GetSaveFileName(const QString& caption, const QString& path, const QString& filter,
                            const QString& defaultSuffix) override;

    // The Qt form of a filter.
    static QString QtFilter(const QString& filter);

private:
    static QWidget* Owner();
};
