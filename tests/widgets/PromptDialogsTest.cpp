/*
 * Drives two small dialogs by simulated key presses and checks whether they stay open. CGetTextDlg
 * closes on Return only with a changed, non-blank name, and on Escape only if it has a Cancel
 * button. CNotificationDlg ignores both keys and is opened and closed by its caller; its animation
 * runs while it is shown, and its position is worked out anew each time. The animation file is
 * copied into a temporary data folder, so the notice can be tested with and without it.
 */
#include "WidgetTestSupport.h"

#include "common/TestSupport.h"
#include "widgets/GetTextDlg.h"
#include "widgets/NotificationDlg.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTest>

TEST(GetTextDlg, SaveNeedsANewNonEmptyName)
{
    // The text is trimmed before it is compared with the old name. The result column counts only
    // for accepted rows.
    const struct
    {
        const char* typed;
        bool accepted;
        const char* result;
    } cases[] = {
        {"Art", false, ""}, // unchanged
        {"   ", false, ""}, // blanks
        {"", false, ""},
        {" Art ", false, ""},         // unchanged once trimmed
        {"  Music  ", true, "Music"}, // trimmed
        {"art", true, "art"},         // the comparison is case-sensitive
    };
    for (const auto& c : cases)
    {
        // Each row gets a new dialog, since an accepted one is closed and would spoil the next
        // case.
        CGetTextDlg dialog(QStringLiteral("Rename Category"), QStringLiteral("Art"), false);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Category"));
        EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("Art"));
        dialog.Edit()->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(dialog.Edit(), Qt::Key_Return);
        // A refused name leaves the dialog open for another try, so being visible is the sign of
        // refusal.
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.typed;
        if (c.accepted)
        {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.GetText(), QString::fromLatin1(c.result));
        }
    }
}

TEST(GetTextDlg, CancelOnlyWhenShown)
{
    CGetTextDlg without(QStringLiteral("Rename Category"), QStringLiteral("Art"), false);
    without.show();
    EXPECT_FALSE(without.CancelButton()->isVisible());
    // QDialog normally closes on Escape. Without a Cancel button both Escape and close() are
    // ignored, which leaves a valid new name as the way out tested above.
    QTest::keyClick(&without, Qt::Key_Escape);
    EXPECT_TRUE(without.isVisible());
    without.close();
    EXPECT_TRUE(without.isVisible());

    CGetTextDlg with(QStringLiteral("New Level 1 Category"), QString(), true);
    with.show();
    ASSERT_TRUE(with.CancelButton()->isVisible());
    // Save sits at Cancel's mirror position across the vertical centre line.
    const QRect save = with.SaveButton()->geometry(), cancel = with.CancelButton()->geometry();
    // left + width is the exclusive right edge; QRect::right() is one less and would put the
    // mirror off by a pixel. In a dialog 300 wide, a Cancel button from 200 to 275 puts Save at
    // 25.
    EXPECT_EQ(save.left(), with.width() - (cancel.left() + cancel.width()));
    EXPECT_EQ(save.top(), cancel.top());
    EXPECT_EQ(save.size(), cancel.size());
    QTest::keyClick(&with, Qt::Key_Escape);
    EXPECT_FALSE(with.isVisible());
    EXPECT_EQ(with.result(), QDialog::Rejected);
}

class NotificationDlgTest : public ::testing::Test
{
protected:
    // Call this before creating the dialog, which already has its animation, or none, once
    // constructed. The folder is made first because QFile::copy does not create it. A failed
    // ASSERT leaves only this helper, not the calling test.
    void CopyAnimation()
    {
        const QString target = m_root.Path(QStringLiteral("Data Files/ProgVid.gif"));
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(TestSupport::SourceDir() + "/resources/DataFiles/ProgVid.gif", target));
    }
    TestSupport::ScopedDataRoot m_root;
};

TEST_F(NotificationDlgTest, PlaysTheLoopWhileShownAndCentresOnItsParent)
{
    CopyAnimation();
    QWidget parent;
    parent.setGeometry(100, 100, 400, 300);
    parent.show();
    CNotificationDlg dialog(&parent);
    ASSERT_NE(dialog.Animation(), nullptr);
    EXPECT_EQ(dialog.Animation()->frameCount(), 12);
    EXPECT_EQ(dialog.Animation()->loopCount(), -1); // for ever
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);

    dialog.show();
    EXPECT_EQ(dialog.Animation()->state(), QMovie::Running);
    EXPECT_EQ(dialog.frameGeometry().center(), parent.frameGeometry().center());
    dialog.SetMessage(QStringLiteral("Saving Note..."));
    EXPECT_EQ(dialog.Message(), QStringLiteral("Saving Note..."));
    // Escape would close an ordinary QDialog; the notice has to stay until the program hides it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());

    dialog.hide();
    EXPECT_EQ(dialog.Animation()->state(), QMovie::NotRunning);
    // The parent moves while the notice is hidden. A position computed only once would now be off,
    // so the next show must centre again and restart the animation.
    parent.move(300, 200);
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry().center(), parent.frameGeometry().center());
    EXPECT_EQ(dialog.Animation()->state(), QMovie::Running);
}

TEST_F(NotificationDlgTest, MissingClipLeavesTheNoticeWithoutAnimation)
{
    // CopyAnimation is not called, so the file is absent. The animation pointer is then null, and
    // showing, setting a message and hiding must all work without it.
    CNotificationDlg dialog;
    EXPECT_EQ(dialog.Animation(), nullptr);
    dialog.show();
    dialog.SetMessage(QStringLiteral("Loading Notes..."));
    EXPECT_EQ(dialog.Message(), QStringLiteral("Loading Notes..."));
    dialog.hide();
}
