// The source browser dialog: its filters, its two modes and its layout.
#include "SourceBrowserFixture.h"

#include "panels/SourcesListWnd.h"
#include "panels/ViewSourcesDlg.h"
#include "platform/Prompts.h"
#include "widgets/Orv3StageButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace
{
QStringList Entries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    return entries;
}

class ViewSources : public SourceBrowserTest
{
protected:
    // Stands in for a user's pick. Setting the index from code does not run the dialog's own
    // handling, so OnFilterChosen is called by hand. A text that is not in the list gives index
    // -1, and the assertion then leaves before the handler runs.
    void Choose(CViewSourcesDlg& dialog, int which, const QString& text)
    {
        QComboBox* combo = dialog.Filter(which);
        combo->setCurrentIndex(combo->findText(text));
        ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
        dialog.OnFilterChosen(which);
    }
};

TEST_F(ViewSources, FiltersListTheirEntryForAllFirstThenSortedValues)
{
    // The rows differ in letter case on purpose: "logic" and "Logic", like "Oxford" and "oxford",
    // must fold into one entry that keeps the spelling stored first.
    Store({{1001, "logic", "Oxford"},
           {1002, "<-A title", ""},
           {1003, "!Bang", "cambridge"},
           {1004, "Logic", "oxford"}});
    CViewSourcesDlg dialog(nullptr, -1, false);
    dialog.OnInitDialog();
    // "!Bang" sorts before "<-A title" because '!' has the lower character code. The entry for all
    // would land between them if it were sorted too, so this order shows that it is placed first
    // separately.
    EXPECT_EQ(Entries(dialog.Filter(0)), (QStringList{"<-ALL TITLES->", "!Bang", "<-A title", "logic"}));
    // No empty publication is offered.
    EXPECT_EQ(Entries(dialog.Filter(2)), (QStringList{"<-ALL PUBLICATIONS->", "cambridge", "Oxford"}));
    EXPECT_EQ(Entries(dialog.Filter(1)), QStringList{"<-ALL AUTHORS->"});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.Filter(i)->currentIndex(), 0);
}

TEST_F(ViewSources, AChoiceResetsThenAppliesItsOwnAndTheOtherChosenFilters)
{
    // Oxford alone matches 1001 and 1002. Adding Logic leaves 1001, since 1003 has that title but
    // another publication.
    Store({{1001, "Logic", "Oxford"}, {1002, "Ethics", "Oxford"}, {1003, "Logic", "Cambridge"}});
    CViewSourcesDlg dialog(nullptr, -1, false);
    dialog.OnInitDialog();
    const CSourcesListWnd& list = *dialog.List();
    Choose(dialog, 2, QStringLiteral("Oxford"));
    EXPECT_EQ(list.ShownSources().GetCount(), 2);
    Choose(dialog, 0, QStringLiteral("Logic"));
    EXPECT_EQ(Ids(list.ShownSources()), QList<int>{1001});
    // "All titles" leaves the publication filter.
    Choose(dialog, 0, QStringLiteral("<-ALL TITLES->"));
    EXPECT_EQ(list.ShownSources().GetCount(), 2);
    Choose(dialog, 2, QStringLiteral("<-ALL PUBLICATIONS->"));
    EXPECT_EQ(list.ShownSources().GetCount(), 3);
}

TEST_F(ViewSources, AfterAChangeTheFiltersAreRefilledAndKeepTheirChoiceWhileItExists)
{
    Store({{1001, "Logic", "Oxford"}, {1002, "Ethics", "Oxford"}});
    CViewSourcesDlg dialog(nullptr, -1, false);
    dialog.OnInitDialog();
    Choose(dialog, 2, QStringLiteral("Oxford"));
    Choose(dialog, 0, QStringLiteral("Logic"));
    // This replaces the editing dialog with a function that renames the source and returns true,
    // as an accepted edit would.
    dialog.List()->SetSourceEditor(
        [](QWidget*, CSource* source)
        {
            source->m_Fields.SetAt(FieldTitle, QStringLiteral("Rhetoric"));
            return true;
        });
    dialog.List()->SelectSource(1001);
    ASSERT_TRUE(dialog.List()->EditSource(false));
    // "Logic" belonged to source 1001 alone, so the rename removes the chosen entry and the title
    // filter falls back to all. Oxford still exists and stays chosen, which leaves both sources
    // shown.
    EXPECT_EQ(dialog.Filter(0)->currentText(), QStringLiteral("<-ALL TITLES->"));
    EXPECT_EQ(dialog.Filter(2)->currentText(), QStringLiteral("Oxford"));
    EXPECT_EQ(Entries(dialog.Filter(0)), (QStringList{"<-ALL TITLES->", "Ethics", "Rhetoric"}));
    EXPECT_EQ(dialog.List()->ShownSources().GetCount(), 2);
}

TEST_F(ViewSources, BrowseModeAlwaysEndsWithOkAndSelectModeReportsThePick)
{
    Store({{1001, "Logic", ""}, {1002, "Ethics", ""}});
    {
        CViewSourcesDlg browse(nullptr, -1, false);
        browse.OnInitDialog();
        EXPECT_EQ(browse.size(), QSize(950, 650));
        EXPECT_EQ(browse.windowTitle(), QStringLiteral("View Sources"));
        EXPECT_TRUE(browse.Button(CViewSourcesDlg::IDC_CANCEL)->isHidden());
        browse.reject();
        EXPECT_EQ(browse.result(), IDOK);
        // Closing the dialog also records its size in the app.
        EXPECT_EQ(app->m_rcViewSrc.Width(), 950);
    }
    {
        CViewSourcesDlg select(nullptr, 1002, true);
        select.OnInitDialog();
        EXPECT_EQ(select.windowTitle(), QStringLiteral("Select Source"));
        EXPECT_EQ(select.List()->SelectedId(), 1002);
        select.reject();
        EXPECT_EQ(select.result(), IDCANCEL);
        // Cancelling keeps the id the dialog was opened with, so a caller has to look at the
        // result and not only at the id.
        EXPECT_EQ(select.GetSelectedSourceId(), 1002);
    }
    {
        CViewSourcesDlg select(nullptr, 1002, true);
        select.OnInitDialog();
        select.List()->SelectSource(1001);
        select.OnSelect();
        EXPECT_EQ(select.result(), IDOK);
        EXPECT_EQ(select.GetSelectedSourceId(), 1001);
    }
}

TEST_F(ViewSources, HidingTheFiltersGivesTheListTheirRoom)
{
    Store({{1001, "Logic", ""}});
    app->m_nShowSrcFilters = 1;
    CViewSourcesDlg dialog(nullptr, -1, true);
    dialog.OnInitDialog();
    dialog.resize(950, 650);
    // T is zero or negative: the frame's top edge in client coordinates. With a 30 pixel title bar
    // T is -30, so T + 155 is 125 in the client area and 155 below the top of the frame.
    const int T = dialog.frameGeometry().top() - dialog.geometry().top();
    EXPECT_EQ(dialog.ShowFiltersButton()->text(), QStringLiteral("Hide Filters"));
    EXPECT_EQ(dialog.ListGroup()->geometry().top(), T + 155);
    EXPECT_EQ(dialog.List()->geometry().top(), T + 175);
    EXPECT_FALSE(dialog.FiltersGroup()->isHidden());
    // Select mode: SELECT above Cancel in the button column.
    const QRect select = dialog.Button(CViewSourcesDlg::IDC_SELECT)->geometry();
    const QRect cancel = dialog.Button(CViewSourcesDlg::IDC_CANCEL)->geometry();
    EXPECT_EQ(cancel.left(), select.left());
    // QRect::bottom() is the last row inside the rectangle, so the added 1 reaches the first row
    // below the button and 18 is the gap.
    EXPECT_EQ(cancel.top(), select.bottom() + 1 + 18);

    dialog.OnShowFilters();
    EXPECT_EQ(app->m_nShowSrcFilters, 0);
    EXPECT_EQ(dialog.ShowFiltersButton()->text(), QStringLiteral("Show Filters"));
    // The list group moves up from 155 to 68, a gain of 87 pixels.
    EXPECT_EQ(dialog.ListGroup()->geometry().top(), T + 68);
    EXPECT_TRUE(dialog.FiltersGroup()->isHidden());
    EXPECT_TRUE(dialog.Filter(0)->isHidden());
}
} // namespace
