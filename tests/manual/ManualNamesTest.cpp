// The manual names the source windows' controls as the windows show them.
#include "common/ManualText.h"
#include "common/TestSupport.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/NotesApp.h"
#include "panels/ViewSourcesDlg.h"
#include "platform/Profile.h"

#include <QSettings>
#include <gtest/gtest.h>

TEST(ManualNames, ChoosingANotesSource)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    CNotesApp app;
    CEditNoteDlg editor;
    CNote note;
    editor.SetNote(nullptr, &note, CNote(), false);
    editor.OnInitDialog();
    QStringList shown = ManualText::ShownTexts(editor);
    // The browser on its own with its filters hidden, and opened from the
    // editor to pick a source.
    for (const bool selectMode : {false, true})
    {
        app.m_nShowSrcFilters = selectMode ? 1 : 0;
        CViewSourcesDlg browser(nullptr, -1, selectMode);
        browser.OnInitDialog();
        shown += ManualText::ShownTexts(browser);
    }

    const QString heading = QStringLiteral("## Sources, authors and citation styles");
    ASSERT_FALSE(ManualText::BoldNames(heading).isEmpty());
    const QStringList missing = ManualText::NotShown(heading, shown);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    Profile::Open()->clear();
}
