/*
 * Closes the save warning by button, key and check box, and checks the dialog result and the
 * stored setting. The profile is emptied before and after each test, so a ticked box cannot carry
 * over into the next one.
 */
#include "mainwnd/SaveWarningDlg.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

class SaveWarningDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }
    TestSupport::ScopedDataRoot m_root;
};

TEST_F(SaveWarningDlgTest, YesDiscardsNoKeepsEditing)
{
    CSaveWarningDlg yes;
    EXPECT_EQ(yes.windowTitle(), QStringLiteral("Continue?"));
    EXPECT_TRUE(yes.NoButton()->isDefault());
    yes.show();
    yes.YesButton()->click();
    EXPECT_EQ(yes.result(), QDialog::Accepted);

    CSaveWarningDlg no;
    no.show();
    // The key goes to the dialog itself, so the default button, No, has to answer it.
    QTest::keyClick(&no, Qt::Key_Return);
    EXPECT_EQ(no.result(), QDialog::Rejected);
    EXPECT_FALSE(no.isVisible());
}

TEST_F(SaveWarningDlgTest, TickingTheBoxSavesTheSettingAndClosesAsYes)
{
    CNotesApp app;
    ASSERT_EQ(app.m_nSaveWarning, 1);
    CSaveWarningDlg dialog;
    dialog.show();
    dialog.DontShowBox()->setChecked(true);
    EXPECT_EQ(app.m_nSaveWarning, 0);
    // The fallback is 1, so a setting that was never written would fail here.
    EXPECT_EQ(Profile::GetProfileInt("Options", "szSaveWarning", 1), 0);
    dialog.reject(); // nothing but Yes once ticked
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
