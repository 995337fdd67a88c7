/*
 * Drives the find and replace dialog directly on a QTextEdit. Finding moves the edit's own
 * selection, so its cursor tells where the search has got to.
 */
#include "printing/FindReplaceDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>

TEST(FindReplaceTest, FindsForwardWithoutWrappingAndReplaces)
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Cat cat category cat"));
    CFindReplaceDlg find(&edit, false);
    find.FindWhat()->setText(QStringLiteral("cat"));
    const int expected[] = {0, 4, 8, 17};
    for (int start : expected)
    {
        ASSERT_TRUE(find.FindNext()) << start;
        EXPECT_EQ(edit.textCursor().selectionStart(), start);
    }
    EXPECT_FALSE(find.FindNext()); // the end: no wrapping round
    EXPECT_EQ(edit.textCursor().selectionStart(), 17);

    // The cursor still stands on the match at 17, yet the whole text is searched: "cat" at 4 and
    // 17 qualifies, while "Cat" fails on case and "category" on whole words.
    CFindReplaceDlg replace(&edit, true);
    replace.FindWhat()->setText(QStringLiteral("cat"));
    replace.ReplaceWith()->setText(QStringLiteral("dog"));
    replace.WholeWord()->setChecked(true);
    replace.MatchCase()->setChecked(true);
    EXPECT_EQ(replace.ReplaceAll(), 2);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Cat dog category dog"));
    edit.undo(); // one step undoes them all
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Cat cat category cat"));
}
