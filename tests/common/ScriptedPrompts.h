#pragma once

#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <deque>

// Prompts for tests: every box, text prompt and file dialog is answered from a
// script and recorded. Installed for its lifetime. A prompt without a scripted
// answer of its kind fails the test (and answers as if closed); answers left
// over at the end fail it too.
class ScriptedPrompts final : public IPrompts
{
public:
    enum class Kind
    {
        Box,
        Text,
        OpenFile,
        SaveFile
    };

    struct Call
    {
        Kind kind = Kind::Box;
        QString text; // the box's text, the prompt's initial value, or the dialog's folder or path
        QString caption;
        PromptButtons buttons = PromptButtons::Ok;
        PromptIcon icon = PromptIcon::None;
        QString prompt; // the text prompt's label, or the file dialog's filter
    };

    ScriptedPrompts() { SetPrompts(this); }
    ~ScriptedPrompts() override
    {
        SetPrompts(nullptr);
        EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answers were not used";
    }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // IDOK, IDCANCEL, IDYES or IDNO for the next message box.
    void AnswerBox(int result) { m_answers.push_back({Kind::Box, result, true, QString()}); }
    void AnswerText(const QString& text) { m_answers.push_back({Kind::Text, 0, true, text}); }
    void CancelText() { m_answers.push_back({Kind::Text, 0, false, QString()}); }
    // An empty path cancels the file dialog.
    void AnswerOpenFile(const QString& path) { m_answers.push_back({Kind::OpenFile, 0, true, path}); }
    void AnswerSaveFile(const QString& path) { m_answers.push_back({Kind::SaveFile, 0, true, path}); }

    int MessageBox(const QString& text, const QString& caption, PromptButtons buttons,
                   PromptIcon icon) override
    {
        calls.append({Kind::Box, text, caption, buttons, icon, QString()});
        const Answer* a = Next(Kind::Box, caption + ": " + text);
        const int result = a ? a->result
                             : (buttons == PromptButtons::Ok      ? IDOK
                                : buttons == PromptButtons::YesNo ? IDNO
                                                                  : IDCANCEL);
        Pop(a);
        return result;
    }

    bool GetText(const QString& caption, const QString& prompt, QString& text) override
    {
        calls.append({Kind::Text, text, caption, PromptButtons::OkCancel, PromptIcon::None, prompt});
        const Answer* a = Next(Kind::Text, caption);
        const bool ok = a && a->ok;
        if (ok)
            text = a->text;
        Pop(a);
        return ok;
    }

    QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) override
    {
        return File(Kind::OpenFile, caption, folder, filter);
    }

    QString GetSaveFileName(const QString& caption, const QString& path, const QString& filter) override
    {
        return File(Kind::SaveFile, caption, path, filter);
    }

    QList<Call> calls;

private:
    struct Answer
    {
        Kind kind;
        int result;
        bool ok;
        QString text;
    };

    const Answer* Next(Kind kind, const QString& what)
    {
        if (m_answers.empty() || m_answers.front().kind != kind)
        {
            ADD_FAILURE() << "unscripted prompt: " << what.toStdString();
            return nullptr;
        }
        return &m_answers.front();
    }

    void Pop(const Answer* a)
    {
        if (a)
            m_answers.pop_front();
    }

    QString File(Kind kind, const QString& caption, const QString& path, const QString& filter)
    {
        calls.append({kind, path, caption, PromptButtons::OkCancel, PromptIcon::None, filter});
        const Answer* a = Next(kind, caption);
        const QString result = a ? a->text : QString();
        Pop(a);
        return result;
    }

    std::deque<Answer> m_answers;
};
