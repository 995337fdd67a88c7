/*
 * Drives QtPrompts through real Qt dialogs and checks both what they show and what the calls
 * return. A prompt call blocks until its dialog closes, so a test first arms
 * WidgetTest::OnNextModal with the input to give and then makes the call; the handler runs from
 * inside that call. Two tests open no dialog: one checks the filter conversion as a plain
 * function, the other feeds answers to ScriptedPrompts and reads back the calls it recorded.
 */
#include "WidgetTestSupport.h"

#include "common/ScriptedPrompts.h"
#include "widgets/GetTextDlg.h"
#include "widgets/QtPrompts.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

TEST(QtPrompts, MessageBoxesMapButtonsIconsAndResults)
{
    const struct
    {
        PromptButtons buttons;
        PromptIcon icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButton click; // NoButton closes with Esc
        // The Windows ID the caller gets back, not the Qt button value.
        int result;
    } cases[] = {
        {PromptButtons::Ok, PromptIcon::Information, QMessageBox::Ok, QMessageBox::Information,
         QMessageBox::Ok, IDOK},
        {PromptButtons::Ok, PromptIcon::Error, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton,
         IDOK},
        {PromptButtons::OkCancel, PromptIcon::Warning, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Warning, QMessageBox::Cancel, IDCANCEL},
        {PromptButtons::YesNo, PromptIcon::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, QMessageBox::Yes, IDYES},
        {PromptButtons::YesNo, PromptIcon::None, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoIcon,
         QMessageBox::NoButton, IDNO},
        {PromptButtons::YesNoCancel, PromptIcon::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, QMessageBox::No,
         IDNO},
        {PromptButtons::YesNoCancel, PromptIcon::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
         QMessageBox::NoButton, IDCANCEL},
    };
    QtPrompts prompts;
    for (const auto& c : cases)
    {
        // Armed anew on each pass and before the call, because MessageBox returns after the box is
        // closed. Capturing c by reference works since the handler runs while this pass is still
        // inside that call.
        WidgetTest::OnNextModal<QMessageBox>(
            [&c](QMessageBox* box)
            {
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Caption"));
                EXPECT_EQ(box->text(), QStringLiteral("Text of the box"));
                EXPECT_EQ(box->standardButtons(), c.shown);
                EXPECT_EQ(box->icon(), c.shownIcon);
                // Closing without a button gives a result that depends on the button set: IDOK for
                // Ok alone, IDNO for YesNo and IDCANCEL for YesNoCancel.
                if (c.click == QMessageBox::NoButton)
                    box->reject();
                else
                    box->button(c.click)->click();
            });
        EXPECT_EQ(prompts.MessageBox("Text of the box", "Caption", c.buttons, c.icon), c.result);
    }
}

TEST(QtPrompts, TextPromptIsTheGetTextDialogWithCancel)
{
    QtPrompts prompts;
    // Goes in as the old name and is replaced when the dialog is accepted.
    QString text = QStringLiteral("Art");
    WidgetTest::OnNextModal<CGetTextDlg>(
        [](CGetTextDlg* dialog)
        {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rename Category"));
            EXPECT_TRUE(dialog->CancelButton()->isVisible());
            // The blanks check the trimming: " Music " must come back as "Music".
            dialog->Edit()->setText(QStringLiteral(" Music "));
            dialog->SaveButton()->click();
        });
    EXPECT_TRUE(prompts.GetText("Rename Category", "New Name:", text));
    EXPECT_EQ(text, QStringLiteral("Music"));

    // The second round starts with "Music" from the first; Cancel must return false and leave that
    // value alone.
    WidgetTest::OnNextModal<CGetTextDlg>([](CGetTextDlg* dialog) { dialog->CancelButton()->click(); });
    EXPECT_FALSE(prompts.GetText("Rename Category", "New Name:", text));
    EXPECT_EQ(text, QStringLiteral("Music"));
}

TEST(QtPrompts, FileDialogs)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("notes.wqe");
    QFile file(existing);
    // The file has to exist before its name is accepted in the open dialog. Its contents play no
    // part, so it stays empty.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QtPrompts prompts;
    WidgetTest::OnNextModal<QFileDialog>(
        [&](QFileDialog* dialog)
        {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import Notes"));
            // The filter is passed in the Windows form with bars, and the dialog must show it as
            // one Qt filter.
            EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Archives (*.wqe)")});
            // Typed, as selectFile leaves a focused name box alone.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The name box belongs to Qt's own dialog and is found by its object name. A failure
            // here leaves just the handler; the dialog is then closed by the timeout in
            // OnNextModal.
            ASSERT_NE(name, nullptr);
            name->setText(existing);
            // QFileDialog declares accept as protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    EXPECT_EQ(prompts.GetOpenFileName("Import Notes", dir.path(), "Archives (*.wqe)|*.wqe||"), existing);

    // A dismissed save dialog is reported as an empty path. The filter below also covers the short
    // form without bars.
    WidgetTest::OnNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_TRUE(prompts.GetSaveFileName("Export Notes", dir.filePath("out.wqe"), "Archives (*.wqe)", "wqe")
                    .isEmpty());
}

// A name typed without its suffix is checked with it: the overwrite question
// names the file that would be replaced, No keeps the dialog open, and a new
// name comes back with the suffix.
TEST(QtPrompts, SaveDialogAsksAboutTheNameWithItsSuffix)
{
    QTemporaryDir dir;
    QFile existing(dir.filePath("notes.wqe"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    // Used by both rounds. accept does not return while an overwrite question is open, so the
    // question's handler must be armed before this is called.
    const auto typeAndAccept = [](QFileDialog* dialog, const QString& typed)
    {
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("wqe"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(typed);
        QMetaObject::invokeMethod(dialog, "accept");
    };
    QtPrompts prompts;
    QString question;
    bool openAfterNo = false;
    WidgetTest::OnNextModal<QFileDialog>(
        [&](QFileDialog* dialog)
        {
            // Armed inside the outer handler, because the question is a second modal box that
            // opens while the file dialog is still up.
            WidgetTest::OnNextModal<QMessageBox>(
                [&](QMessageBox* box)
                {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                });
            typeAndAccept(dialog, QStringLiteral("notes"));
            // Read after the question was answered and before reject, which would hide the dialog
            // in either case.
            openAfterNo = dialog->isVisible();
            dialog->reject();
        });
    EXPECT_TRUE(
        prompts.GetSaveFileName("Export Notes", dir.path(), "Archives (*.wqe)|*.wqe||", "wqe").isEmpty());
    // Only "notes" was typed, so finding "notes.wqe" shows that the suffix was added before the
    // check for an existing file.
    EXPECT_TRUE(question.contains(QStringLiteral("notes.wqe"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("already exists"))) << question.toStdString();
    EXPECT_TRUE(openAfterNo);

    // No file has this name, so no question is expected and no handler for one is armed; the
    // dialog closes at once and "fresh" returns as "fresh.wqe".
    WidgetTest::OnNextModal<QFileDialog>([&](QFileDialog* dialog) { typeAndAccept(dialog, "fresh"); });
    EXPECT_EQ(prompts.GetSaveFileName("Export Notes", dir.path(), "Archives (*.wqe)|*.wqe||", "wqe"),
              dir.filePath("fresh.wqe"));
}

TEST(QtPrompts, WindowsFiltersBecomeQtFilters)
{
    // The Windows form alternates descriptions and patterns between bars. "Pictures|*.bmp;*.jpg"
    // has no pattern in its description, so it becomes "Pictures (*.bmp *.jpg)", while "All Files
    // (*.*)" already has one and must not get a second. The rich text case adds a blank before the
    // bar and a single closing bar.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"Archives (*.wqe)", "Archives (*.wqe)"},
        {"Archives (*.wqe)|*.wqe||", "Archives (*.wqe)"},
        {"Pictures|*.bmp;*.jpg|All Files (*.*)|*.*||", "Pictures (*.bmp *.jpg);;All Files (*.*)"},
        {"Rich Text Document (*.rtf) |*.rtf|", "Rich Text Document (*.rtf)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtPrompts::QtFilter(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEveryPrompt)
{
    // The script is not handed to Prompts() and yet answers its calls, so it has to exist before
    // the first prompt.
    ScriptedPrompts script;
    script.AnswerBox(IDYES);
    script.AnswerText(QStringLiteral("Music"));
    script.AnswerOpenFile(QStringLiteral("/tmp/a.wqe"));
    EXPECT_EQ(Prompts().MessageBox("Merge?", "Merge Categories", PromptButtons::YesNo, PromptIcon::Question),
              IDYES);
    QString text = QStringLiteral("Art");
    EXPECT_TRUE(Prompts().GetText("Rename Category", "New Name:", text));
    EXPECT_EQ(text, QStringLiteral("Music"));
    EXPECT_EQ(Prompts().GetOpenFileName("Import", "/tmp", "*.wqe"), QStringLiteral("/tmp/a.wqe"));
    // An assertion that ends the test, since the lines below index the list.
    ASSERT_EQ(script.calls.size(), 3);
    EXPECT_EQ(script.calls[0].kind, ScriptedPrompts::Kind::Box);
    EXPECT_EQ(script.calls[0].caption, QStringLiteral("Merge Categories"));
    EXPECT_EQ(script.calls[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(script.calls[0].icon, PromptIcon::Question);
    // The record holds the text as it was passed in, "Art", not the answer "Music" that replaced
    // it.
    EXPECT_EQ(script.calls[1].text, QStringLiteral("Art"));
    // For a file dialog the filter is recorded as the prompt.
    EXPECT_EQ(script.calls[2].prompt, QStringLiteral("*.wqe"));
}
