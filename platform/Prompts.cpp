#include "platform/Prompts.h"

namespace
{
class SilentPrompts final : public IPrompts
{
public:
    int MessageBox(const QString&, const QString&, PromptButtons buttons, PromptIcon) override
    {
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
IPrompts* g_prompts = &g_silent;
} // namespace

IPrompts& Prompts()
{
    return *g_prompts;
}

void SetPrompts(IPrompts* prompts)
{
    g_prompts = prompts ? prompts : &g_silent;
}
