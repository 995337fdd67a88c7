// The manual names Folvane's commands as its menus and tool bar show them, in
// both of its modes.
#include "PrintFixtures.h"
#include "common/ManualText.h"
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "notesdb/SourceList.h"
#include "printing/MainFrame.h"
#include "printing/PrintApp.h"

#include <gtest/gtest.h>

namespace
{
// The texts Folvane shows once started with arguments over what root holds.
QStringList ShownAfterStart(const QStringList& arguments)
{
    ScriptedPrompts prompts;
    CPrintApp app;
    if (!app.InitInstance(arguments))
        return {};
    return ManualText::ShownTexts(*app.GetMainWnd());
}
} // namespace

TEST(ManualNames, FolvaneCommands)
{
    TestSupport::ScopedDataRoot root;
    ASSERT_TRUE(PrintFixtures::WriteOneNoteHandOff(root.Path(QStringLiteral("Data Files"))));
    CSourceList sources;
    sources.AddSource(PrintFixtures::TitledBook(1001, QStringLiteral("Ethics")));
    const QString bib = root.Path(QStringLiteral("Data Files/Bib.dat"));
    ASSERT_TRUE(sources.WriteBibliographyFile(bib, CAuthorList()));

    const QStringList notesMode = ShownAfterStart({});
    const QStringList sourcesMode = ShownAfterStart({bib});
    ASSERT_FALSE(notesMode.isEmpty());
    ASSERT_FALSE(sourcesMode.isEmpty());

    const QString heading = QStringLiteral("## Printing, previewing and saving notes and bibliographies");
    ASSERT_FALSE(ManualText::BoldNames(heading).isEmpty());
    const QStringList missing = ManualText::NotShown(heading, notesMode + sourcesMode);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}
