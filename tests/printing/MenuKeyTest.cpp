// Folvane's menus, like Tallowin's, take no entry from a held key.
#include "PrintFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "printing/MainFrame.h"
#include "printing/PrintApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(FolvaneMenus, AHeldReturnChoosesNoEntry)
{
    TestSupport::ScopedDataRoot root;
    ASSERT_TRUE(PrintFixtures::WriteOneNoteHandOff(root.Path(QStringLiteral("Data Files"))));
    ScriptedPrompts prompts;
    CPrintApp app;
    ASSERT_TRUE(app.InitInstance({}));

    QMenu menu(app.GetMainWnd());
    QAction* entry = menu.addAction(QStringLiteral("Entry"));
    QSignalSpy chosen(entry, &QAction::triggered);
    menu.popup(QPoint(10, 10));
    // With the entry active, Return alone is enough to choose it, so the counts below depend on
    // nothing but the key events.
    menu.setActiveAction(entry);

    const quint64 moment = 123456;
    // The release comes first and sets the moment that the unflagged presses are compared with.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), false);
    release.setTimestamp(moment);
    QApplication::sendEvent(&menu, &release);
    // A repeat of a held key, flagged or only of the release's moment.
    QKeyEvent flagged(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&menu, &flagged);
    // Not flagged as a repeat, but stamped 123456 like the release: a held key can also arrive as
    // pairs of release and press.
    QKeyEvent sameMoment(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), false);
    sameMoment.setTimestamp(moment);
    QApplication::sendEvent(&menu, &sameMoment);
    EXPECT_EQ(chosen.count(), 0);

    // Unflagged and 500 ms after the release, so a new press. The spy counts on from before: 1
    // means that the two repeats added nothing.
    QKeyEvent fresh(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), false);
    fresh.setTimestamp(moment + 500);
    QApplication::sendEvent(&menu, &fresh);
    EXPECT_EQ(chosen.count(), 1);
}
