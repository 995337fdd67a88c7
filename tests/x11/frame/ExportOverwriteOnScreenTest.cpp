/*
 * Runs the export command in the started application and answers its real dialogs by keyboard and
 * mouse, to see what becomes of an archive that already exists. SetUp provides one note and an old
 * report.wqe. ExportAnswering nests WhenModal handlers, each armed before the input that brings up
 * its dialog. They record the texts and the flag that the tests check once the command has
 * returned.
 */
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "platform/Profile.h"
#include "widgets/QtPrompts.h"
#include "x11/OnScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace
{
using OnScreen::ClickOnScreen;
using OnScreen::KeepScreenshot;
using OnScreen::WhenModal;
using OnScreen::Xdo;

class ExportOverwriteOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        // QtPrompts puts real Qt dialogs on the screen, which the handlers find by their type. The
        // pointer refers to a member, so TearDown takes it back before the fixture is destroyed.
        SetPrompts(&m_prompts);
        ASSERT_TRUE(m_app.InitInstance({}));
        m_app.MainFrame()->setGeometry(0, 0, 1100, 800);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_app.MainFrame()));

        CNote note;
        note.m_nId = 11;
        note.m_strRtf = "{\\rtf1 x}";
        note.m_strPlainText = "x";
        CNoteList file;
        file.AddNote(note);
        // The application is already running at this point, so the note goes both into its file
        // and into the list of current notes.
        ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
        m_app.m_CurrentNotes.AddNote(note);

        // The plain text serves as a marker: it is still there after No and gone after Yes.
        ASSERT_TRUE(TestSupport::WriteAll(m_out.filePath("report.wqe"), "old report"));
    }
    void TearDown() override
    {
        m_app.ExitInstance();
        SetPrompts(nullptr);
        // The settings are cleared last, so that whatever ExitInstance may store does not reach
        // the next test.
        Profile::Open()->clear();
    }

    // Types the archive's path without its suffix into the save dialog and
    // answers the question that follows: Yes replaces the file and reports the
    // export; No returns to the dialog, which is then cancelled.
    void ExportAnswering(bool replace)
    {
        // This has to come before OnCommand, which does not return until the dialogs are closed.
        WhenModal<QFileDialog>(
            [this, replace](QFileDialog*)
            {
                Xdo({"type", "--delay", "10", m_out.filePath("report")});
                WhenModal<QMessageBox>(
                    [this, replace](QMessageBox* box)
                    {
                        m_question = box->text();
                        KeepScreenshot("export-overwrite-question.png");
                        // The next handler is armed before the question is answered. The report is
                        // a QMessageBox like the question, so box is passed along to tell the two
                        // apart; the returning file dialog has a type of its own.
                        if (replace)
                            WhenModal<QMessageBox>(
                                [this](QMessageBox* done)
                                {
                                    m_report = done->text();
                                    Xdo({"key", "Return"});
                                },
                                box);
                        else
                            WhenModal<QFileDialog>(
                                [this](QFileDialog*)
                                {
                                    // Getting here at all proves that No led back to the save
                                    // dialog. Escape then closes it so that the command can
                                    // return.
                                    m_dialogStayed = true;
                                    Xdo({"key", "Escape"});
                                });
                        // Escape is the question's No.
                        if (replace)
                            ClickOnScreen(box->button(QMessageBox::Yes));
                        else
                            Xdo({"key", "Escape"});
                    });
                // Accepts the typed name, which brings up the question whose handler is already
                // waiting.
                Xdo({"key", "Return"});
            });
        m_app.MainFrame()->OnCommand(ID_FILE_EXPORT_NOTES);
    }

    TestSupport::ScopedDataRoot m_root;
    QtPrompts m_prompts;
    CNotesApp m_app;
    QTemporaryDir m_out;
    QString m_question;
    QString m_report;
    bool m_dialogStayed = false;
};
} // namespace

TEST_F(ExportOverwriteOnScreen, NoToTheQuestionKeepsTheFile)
{
    ExportAnswering(false);
    EXPECT_TRUE(m_question.contains("report.wqe")) << m_question.toStdString();
    EXPECT_TRUE(m_question.contains("already exists")) << m_question.toStdString();
    EXPECT_TRUE(m_dialogStayed);
    EXPECT_EQ(TestSupport::ReadAll(m_out.filePath("report.wqe")), QByteArray("old report"));
    // The suffix is added to the typed name, so nothing may appear under the bare name.
    EXPECT_FALSE(QFile::exists(m_out.filePath("report")));
}

TEST_F(ExportOverwriteOnScreen, YesToTheQuestionReplacesTheFile)
{
    ExportAnswering(true);
    EXPECT_TRUE(m_question.contains("report.wqe")) << m_question.toStdString();
    EXPECT_EQ(m_report, QString("All  *1*  of your current notes have been successfully exported!"));
    // A zip archive starts with the letters PK, which the old text does not.
    EXPECT_TRUE(TestSupport::ReadAll(m_out.filePath("report.wqe")).startsWith("PK"));
    EXPECT_FALSE(QFile::exists(m_out.filePath("report")));
}
