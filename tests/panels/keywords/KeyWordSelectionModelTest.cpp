/*
 * Checks the model behind a list of key words, where picking items collects note ids. Each test
 * fills a model from the same small index and a starting set of ids, acts on it by item position,
 * then reads back labels, menus, selection or view targets. Ticks and counts follow from the
 * picked ids, so items that share a note change together, as beta and Alpha do through note 2.
 */
#include "panels/KeyWordSelectionModel.h"

#include <gtest/gtest.h>

namespace
{
using Model = CKeyWordSelectionModel;

CIdList Ids(std::initializer_list<int> ids)
{
    CIdList list;
    for (int id : ids)
        list.AddTail(CIdList::Id(id));
    return list;
}

// beta: 1, 2; Alpha: 2, 3; gamma (1/2): 4; delta: 5.
CKeyWordList Index()
{
    CKeyWordList index;
    index.AddNote("beta", 1);
    index.AddNote("beta, Alpha", 2);
    index.AddNote("Alpha", 3);
    index.AddNote("gamma (1/2)", 4);
    index.AddNote("delta", 5);
    return index;
}

QStringList Labels(const Model& m)
{
    QStringList labels;
    for (int i = 0; i < m.ItemCount(); ++i)
        labels.append(m.Label(i) + (m.IsMarked(i) ? "*" : ""));
    return labels;
}

QList<int> MenuIds(const QList<Model::MenuEntry>& menu)
{
    QList<int> ids;
    for (const auto& e : menu)
        ids.append(e.id);
    return ids;
}
} // namespace

TEST(KeyWordSelectionModel, FillsSortedWithCountsAndTicks)
{
    Model m;
    // No key word holds note 9, yet it stays in the selection. One picked note is enough for a
    // tick: Alpha has 1 of 2.
    m.Fill(Index(), Ids({3, 9}));
    EXPECT_EQ(Labels(m), (QStringList{"Alpha (1/2)*", "beta (0/2)", "delta (0/1)", "gamma (1/2) (0/1)"}));
    EXPECT_EQ(m.Image(0), 1);
    EXPECT_EQ(m.Image(1), 0);
    EXPECT_EQ(m.Selection(), Ids({3, 9}));
}

TEST(KeyWordSelectionModel, ClicksPickAndDropNotes)
{
    Model m;
    m.Fill(Index(), CIdList());
    m.Click(1); // beta
    EXPECT_EQ(m.Selection(), Ids({1, 2}));
    // Alpha is ticked through note 2 already.
    EXPECT_EQ(Labels(m), (QStringList{"Alpha (1/2)*", "beta (2/2)*", "delta (0/1)", "gamma (1/2) (0/1)"}));
    m.Click(0); // Alpha is ticked: its notes are dropped, beta keeps note 1
    EXPECT_EQ(m.Selection(), Ids({1}));
    EXPECT_EQ(Labels(m), (QStringList{"Alpha (0/2)", "beta (1/2)*", "delta (0/1)", "gamma (1/2) (0/1)"}));
    // beta stands at 1 of 2 and a partly picked item counts as ticked, so this click drops note 1
    // rather than adding note 2.
    m.Click(1);
    EXPECT_EQ(m.Selection().GetCount(), 0);

    EXPECT_EQ(m.RunCommand(-1, Model::ID_SELTREE_SELECT_ALL), Model::Action::None);
    // The item totals add up to 6, but note 2 is held once, which leaves 5 ids.
    EXPECT_EQ(m.Selection().GetCount(), 5);
    EXPECT_EQ(m.RunCommand(-1, Model::ID_SELTREE_CLEAR_ALL), Model::Action::None);
    EXPECT_EQ(m.Selection().GetCount(), 0);
    EXPECT_EQ(Labels(m).join(' ').count('*'), 0);
}

TEST(KeyWordSelectionModel, MenusOfferWhatTheItemAllows)
{
    Model m;
    m.Fill(Index(), Ids({2}));
    // Alpha: one of two notes picked; beta likewise; delta none.
    const QList<int> some = {2501, 2503, 0, 2505, 2507, 0, 2509, 2511, 0, 2513};
    const QList<int> none = {2501, 0, 2505, 0, 2509, 2511, 0, 2513};
    EXPECT_EQ(MenuIds(m.ItemMenu(0)), some);
    EXPECT_EQ(MenuIds(m.ItemMenu(2)), none);
    // Picks the one Alpha note still left out, note 3; with 2 of 2 picked, 2501 is no longer
    // offered.
    m.RunCommand(0, Model::ID_KWTREE_GET);
    EXPECT_EQ(m.Selection(), Ids({2, 3}));
    EXPECT_EQ(MenuIds(m.ItemMenu(0)), (QList<int>{2503, 0, 2505, 2507, 0, 2509, 2511, 0, 2513}));
    EXPECT_EQ(m.ItemMenu(0).at(2).text, QString("Attach All Notes In List To This Key Word"));
    // Attach, detach and delete are handed back to the caller as actions, unlike selecting or
    // clearing all, which the model does itself and answers with None.
    EXPECT_EQ(m.RunCommand(0, Model::ID_KWTREE_ATTACH), Model::Action::Attach);
    EXPECT_EQ(m.RunCommand(0, Model::ID_KWTREE_DETACH), Model::Action::Detach);
    EXPECT_EQ(m.RunCommand(0, Model::ID_KWTREE_DELETE), Model::Action::Delete);
    EXPECT_EQ(MenuIds(Model::SpaceMenu()), (QList<int>{2309, 2311}));
}

TEST(KeyWordSelectionModel, BringsTheRightItemIntoView)
{
    Model m;
    m.Fill(Index(), Ids({4}));
    const auto nothingShown = [](int) { return false; };
    const auto allShown = [](int) { return true; };
    // Note 2 carries Alpha and beta: the last of them is shown and selected.
    EXPECT_EQ(m.ShowNote(2, allShown), (Model::ViewTarget{1, 1, true}));
    // The first ticked item, when it is out of view.
    EXPECT_EQ(m.ShowNote(0, nothingShown), (Model::ViewTarget{3, -1, true}));
    EXPECT_EQ(m.ShowNote(0, allShown), Model::ViewTarget());
    // No item carries note 77, so the first ticked item is used, as for id 0.
    EXPECT_EQ(m.ShowNote(77, nothingShown), (Model::ViewTarget{3, -1, true}));
    m.Fill(Index(), CIdList());
    // With nothing ticked the target falls back to the first item.
    EXPECT_EQ(m.EnsureSelectionVisible(nothingShown), (Model::ViewTarget{0, -1, false}));
}
