#pragma once

#include <QString>
#include <QStringList>

// Every message box, question, text prompt and file dialog of the system goes
// through this interface: the main program installs one that shows Qt dialogs,
// tests install one that answers from a script.
enum class PromptIcon
{
    None,
    Information,
    Warning,
    Error,
    Question
};

enum class PromptButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};

// Values of the Windows message-box results, which callers compare with.
enum PromptResult
{
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7
};

class IPrompts
{
public:
    virtual ~IPrompts() = default;
    virtual int MessageBox(const QString& text, const QString& caption, PromptButtons buttons,
                           PromptIcon icon) = 0;
    // A one-line text prompt; false when cancelled. text holds the initial value.
    virtual bool GetText(const QString& caption, const QString& prompt, QString& text) = 0;
    // Empty when cancelled.
    virtual QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // defaultSuffix (without its dot) goes on a name typed without a suffix
    // before the dialog looks for an existing file, so that the overwrite
    // question is asked for the name actually written.
    virtual QString GetSaveFileName(const QString& caption, const QString& path, const QString& filter,
                                    const QString& defaultSuffix) = 0;
};

// The installed prompts; without one every box answers as if closed (IDOK for
// plain boxes, IDCANCEL or IDNO for questions) and every prompt is cancelled.
IPrompts& Prompts();
// Installs prompts (not owned); null restores the silent default.
void SetPrompts(IPrompts* prompts);

// Told with true when a prompt opens and with false when it has been answered:
// the main program keeps commands from starting meanwhile. Null for none.
using PromptObserver = void (*)(bool open);
void SetPromptObserver(PromptObserver observer);
