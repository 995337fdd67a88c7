/*
 * Stands in for the user in tests: answers are queued beforehand and handed out in order as the
 * code under test asks. Boxes and text prompts share one queue, so the script also fixes the order
 * in which the two kinds appear. A question of the wrong kind fails the test and leaves the
 * waiting answer in place.
 */
#pragma once

#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QList>
#include <deque>

// Answers every box and text prompt from a script and records what was asked.
// Installed for its lifetime; a question without a scripted answer fails the test.
class ScriptedPrompts final : public IPrompts
{
public:
    struct Call
    {
        bool isText = false;
        QString text; // the box's text, or the prompt's initial value
        QString caption;
        PromptButtons buttons = PromptButtons::Ok;
        PromptIcon icon = PromptIcon::None;
    };

    ScriptedPrompts() { SetPrompts(this); }
    ~ScriptedPrompts() override
    {
        // No earlier prompts object is restored, so two of these must not be nested.
        SetPrompts(nullptr);
        EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answers were not used";
    }

    void AnswerBox(int result) { m_answers.push_back({false, result, false, QString()}); }
    void AnswerText(const QString& text) { m_answers.push_back({true, 0, true, text}); }
    void CancelText() { m_answers.push_back({true, 0, false, QString()}); }

    int MessageBox(const QString& text, const QString& caption, PromptButtons buttons,
                   PromptIcon icon) override
    {
        calls.append({false, text, caption, buttons, icon});
        if (m_answers.empty() || m_answers.front().isText)
        {
            ADD_FAILURE() << "unexpected message box: " << caption.toStdString() << ": "
                          << text.toStdString();
            // After the failure the code under test still needs a reply. It gets the declining one
            // where the box offers a choice, and OK where that is the only button.
            return buttons == PromptButtons::Ok ? IDOK : IDCANCEL;
        }
        const int result = m_answers.front().result;
        m_answers.pop_front();
        return result;
    }

    bool GetText(const QString& caption, const QString&, QString& text) override
    {
        // Recorded before the answer is looked up, while text still holds the initial value. A
        // cancelled prompt leaves it unchanged.
        calls.append({true, text, caption, PromptButtons::OkCancel, PromptIcon::None});
        if (m_answers.empty() || !m_answers.front().isText)
        {
            ADD_FAILURE() << "unexpected text prompt: " << caption.toStdString();
            return false;
        }
        const Answer a = m_answers.front();
        m_answers.pop_front();
        if (a.ok)
            text = a.text;
        return a.ok;
    }

    QString GetOpenFileName(const QString&, const QString&, const QString&) override
    {
        ADD_FAILURE() << "unexpected file dialog";
        return {};
    }
    QString GetSaveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        ADD_FAILURE() << "unexpected file dialog";
        return {};
    }

    QList<Call> calls;

private:
    struct Answer
    {
        bool isText;
        int result;
        bool ok;
        QString text;
    };
    std::deque<Answer> m_answers;
};
