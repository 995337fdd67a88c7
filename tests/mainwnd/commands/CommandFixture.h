#pragma once

#include "common/TestSupport.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "platform/Profile.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Answers the note editor each time it shows, from inside its loop: notes the
// text it opened with and whether the test had marked a command as running,
// then types its text and saves, or cancels.
class EditorScript
{
public:
    struct Showing
    {
        QString text;
        bool duringCommand = false;
    };

    explicit EditorScript(CEditNoteDlg& editor) : m_editor(editor)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    QList<Showing> showings;
    bool duringCommand = false; // set by the test around what it watches
    QString typed;              // typed into every showing
    bool save = true;

private:
    void Poll()
    {
        if (!m_editor.isVisible())
        {
            m_open = false;
            return;
        }
        if (m_open)
            return;
        m_open = true;
        showings.append({m_editor.NoteText()->toPlainText(), duringCommand});
        m_editor.NoteText()->insertPlainText(typed);
        const int id = save ? CEditNoteDlg::IDC_SAVE : CEditNoteDlg::IDC_CANCEL;
        qobject_cast<QAbstractButton*>(m_editor.GetDlgItem(id))->click();
    }

    CEditNoteDlg& m_editor;
    QTimer m_timer;
    bool m_open = false;
};

// A started main program on a fresh data root, without the save warning.
class CommandFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        // A cancelled editor closes without asking.
        Profile::WriteProfileInt("Options", "szSaveWarning", 0);
    }
    void TearDown() override
    {
        // What a test left waiting must not reach the next one.
        QTest::qWait(100);
        if (m_started)
            m_app.ExitInstance();
        Profile::Open()->clear();
    }

    void Start(const QStringList& arguments = {})
    {
        ASSERT_TRUE(m_app.InitInstance(arguments));
        m_started = true;
    }

    // Runs Add Note; the editor gets the text typed and is saved, or cancelled.
    void AddNote(const QString& text, bool save = true)
    {
        EditorScript script(m_app.m_dlgEditNote);
        script.typed = text;
        script.save = save;
        m_app.MainFrame()->OnCommand(ID_NOTES_ADD);
        EXPECT_EQ(script.showings.size(), 1);
    }

    QList<int> CurrentIds() const
    {
        QList<int> ids;
        for (int i = 0; i < m_app.m_CurrentNotes.GetCount(); ++i)
            ids.append(m_app.m_CurrentNotes.GetAt(i)->m_nId);
        return ids;
    }

    // Runs events until done() holds or five seconds pass; whether it held.
    static bool WaitUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(10);
        return done();
    }

    // Lets the event loop block once, as it does between commands.
    static void RunIdle()
    {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }

    TestSupport::ScopedDataRoot m_root;
    CNotesApp m_app;
    bool m_started = false;
};
