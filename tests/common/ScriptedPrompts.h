#pragma once

#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QList>
#include <QString>

#include <deque>
#include <functional>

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
        QString suffix; // the save dialog's default suffix
    };

    ScriptedPrompts() { SetPrompts(this); }
    ~ScriptedPrompts() override
    {
        SetPrompts(nullptr);
        EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answers were not used";
    }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // IDOK, IDCANCEL, IDYES or IDNO for the next message box. whileOpen runs
    // while the box is still open, before it answers.
    void AnswerBox(int result, std::function<void()> whileOpen = {})
    {
        m_answers.push_back({Kind::Box, result, true, QString(), std::move(whileOpen)});
    }
    void AnswerText(const QString& text) { m_answers.push_back({Kind::Text, 0, true, text, {}}); }
    void CancelText() { m_answers.push_back({Kind::Text, 0, false, QString(), {}}); }
    // An empty path cancels the file dialog. A save dialog adds its default
    // suffix to a name without one, as the real one does.
    void AnswerOpenFile(const QString& path) { m_answers.push_back({Kind::OpenFile, 0, true, path, {}}); }
    void AnswerSaveFile(const QString& path, std::function<void()> whileOpen = {})
    {
        m_answers.push_back({Kind::SaveFile, 0, true, path, std::move(whileOpen)});
    }

    int MessageBox(const QString& text, const QString& caption, PromptButtons buttons,
                   PromptIcon icon) override
    {
        calls.append({Kind::Box, text, caption, buttons, icon, QString(), QString()});
        const Answer a = Next(Kind::Box, caption + ": " + text);
        if (!a.scripted)
            return buttons == PromptButtons::Ok ? IDOK : buttons == PromptButtons::YesNo ? IDNO : IDCANCEL;
        return a.result;
    }

    bool GetText(const QString& caption, const QString& prompt, QString& text) override
    {
        calls.append(
            {Kind::Text, text, caption, PromptButtons::OkCancel, PromptIcon::None, prompt, QString()});
        const Answer a = Next(Kind::Text, caption);
        if (a.scripted && a.ok)
            text = a.text;
        return a.scripted && a.ok;
    }

    QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) override
    {
        calls.append(
            {Kind::OpenFile, folder, caption, PromptButtons::OkCancel, PromptIcon::None, filter, QString()});
        return Next(Kind::OpenFile, caption).text;
    }

    QString GetSaveFileName(const QString& caption, const QString& path, const QString& filter,
                            const QString& defaultSuffix) override
    {
        calls.append({Kind::SaveFile, path, caption, PromptButtons::OkCancel, PromptIcon::None, filter,
                      defaultSuffix});
        QString chosen = Next(Kind::SaveFile, caption).text;
        if (!chosen.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += u'.' + defaultSuffix;
        return chosen;
    }

    QList<Call> calls;

private:
    struct Answer
    {
        Kind kind;
        int result;
        bool ok;
        QString text;
        std::function<void()> whileOpen;
        bool scripted = true;
    };

    // Takes the next answer, which must be of this kind, and runs what the
    // test does while the prompt is open.
    Answer Next(Kind kind, const QString& what)
    {
        if (m_answers.empty() || m_answers.front().kind != kind)
        {
            ADD_FAILURE() << "unscripted prompt: " << what.toStdString();
            Answer none{kind, 0, false, QString(), {}};
            none.scripted = false;
            return none;
        }
        Answer a = std::move(m_answers.front());
        m_answers.pop_front();
        if (a.whileOpen)
            a.whileOpen();
        return a;
    }

    std::deque<Answer> m_answers;
};
