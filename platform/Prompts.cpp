/*
 * Routes the program's message boxes, text questions and file choosers to a replaceable
 * implementation. Callers get one fixed wrapper from Prompts(), which tells the observer that a
 * prompt is open, passes the call on to the current implementation and reports the end. Until
 * SetPrompts supplies another, the silent one answers at once without showing anything.
 */
#include "platform/Prompts.h"

namespace
{
class SilentPrompts final : public IPrompts
{
public:
    int MessageBox(const QString&, const QString&, PromptButtons buttons, PromptIcon) override
    {
        // Picks the answer that declines wherever the buttons offer one, so nothing is confirmed
        // without a user.
        switch (buttons)
        {
        case PromptButtons::Ok:
            return IDOK;
        case PromptButtons::OkCancel:
            return IDCANCEL;
        case PromptButtons::YesNo:
            return IDNO;
        case PromptButtons::YesNoCancel:
            return IDCANCEL;
        }
        return IDCANCEL;
    }
    bool GetText(const QString&, const QString&, QString&) override { return false; }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};

SilentPrompts g_silent;
// Never null, because SetPrompts falls back to g_silent; the wrapper calls through it unchecked.
IPrompts* g_prompts = &g_silent;
PromptObserver g_observer = nullptr;

// Tells the observer for as long as a prompt is open, whoever answers it.
class ObservedPrompt
{
public:
    ObservedPrompt()
    {
        if (g_observer)
            g_observer(true);
    }
    ~ObservedPrompt()
    {
        if (g_observer)
            g_observer(false);
    }
};

class ObservedPrompts final : public IPrompts
{
public:
    int MessageBox(const QString& text, const QString& caption, PromptButtons buttons,
                   PromptIcon icon) override
    {
        // Lives until the function returns, so the observer hears false only after the answer is
        // in, even if the call throws.
        ObservedPrompt open;
        return g_prompts->MessageBox(text, caption, buttons, icon);
    }
    bool GetText(const QString& caption, const QString& prompt, QString& text) override
    {
        ObservedPrompt open;
        return g_prompts->GetText(caption, prompt, text);
    }
    QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) override
    {
        ObservedPrompt open;
        return g_prompts->GetOpenFileName(caption, folder, filter);
    }
    QString GetSaveFileName(const QString& caption, const QString& path, const QString& filter,
                            const QString& defaultSuffix) override
    {
        ObservedPrompt open;
        return g_prompts->GetSaveFileName(caption, path, filter, defaultSuffix);
    }
};

ObservedPrompts g_observed;
} // namespace

IPrompts& Prompts()
{
    // The wrapper looks up g_prompts on each call, so a reference kept from here follows later
    // SetPrompts calls.
    return g_observed;
}

void SetPrompts(IPrompts* prompts)
{
    // The pointer is only borrowed: the object must outlive its use here, and null brings back the
    // silent answers.
    g_prompts = prompts ? prompts : &g_silent;
}

void SetPromptObserver(PromptObserver observer)
{
    g_observer = observer;
}
