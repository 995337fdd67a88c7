// The side bar's category tree over 30,000 notes in 500 categories: filling
// the tree from the forest and a current list, and a click on a category's
// icon that takes its whole subtree, each beside a plain walk of the same
// forest that reads every node's note ids.
#include "mainwnd/NotesApp.h"
#include "notesdb/CategoryTreeList.h"
#include "notesdb/NoteCategories.h"
#include "panels/CategoryTreeCtrlSel.h"
#include "support/BenchTimer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>

namespace
{
constexpr int kNotes = 30000;
// 20 categories, each with 4 subcategories of 5 each: 500 categories.
constexpr int kTop = 20, kMiddle = 4, kLeaf = 5;

// Every category holds notes at its own level: most notes are filed at a
// third-level category, some at the second or first; one in a hundred has none.
void BuildForest(CCategoryTreeList& forest, CIdList& unassigned)
{
    for (int id = 1; id <= kNotes; ++id)
    {
        if (id % 97 == 0)
        {
            unassigned.AddTail(CIdList::Id(id));
            continue;
        }
        const int leaf = id % (kTop * kMiddle * kLeaf);
        const QString top = QStringLiteral("Category %1").arg(leaf / (kMiddle * kLeaf));
        const QString middle = QStringLiteral("%1 / %2").arg(top).arg(leaf / kLeaf % kMiddle);
        const QString third = QStringLiteral("%1 / %2").arg(middle).arg(leaf % kLeaf);
        const int round = id / (kTop * kMiddle * kLeaf);
        const int levels = round % 20 == 0 ? 1 : round % 10 == 0 ? 2 : 3;
        CNoteCategories block;
        block.Reset(true);
        block.SetLevel(CCategoryLevel(0, top, QString()));
        if (levels > 1)
            block.SetLevel(CCategoryLevel(1, middle, top));
        if (levels > 2)
            block.SetLevel(CCategoryLevel(2, third, middle));
        forest.AddNote(block, id);
    }
}

// The lower bound: every node visited once, its note ids read.
double WalkForest(const CCategoryTreeList& forest, long long& read)
{
    QElapsedTimer t;
    t.start();
    std::function<void(const CCategoryNode&)> walk = [&](const CCategoryNode& node)
    {
        for (int i = 0; i < node.m_NoteIds.GetCount(); ++i)
            read += node.m_NoteIds.GetAt(i) > 0 ? 1 : 0;
        for (int i = 0; i < node.GetChildCount(); ++i)
            walk(*node.GetChildAt(i));
    };
    for (const CCategoryNode& tree : forest)
        walk(tree);
    return Ms(t);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    CNotesApp app;
    BuildForest(app.m_CategoryForest, app.m_UnassignedNoteIds);
    // A current list of every tenth note.
    CIdList current;
    for (int id = 10; id <= kNotes; id += 10)
        current.AddTail(CIdList::Id(id));

    CCategoryTreeCtrlSel tree;
    tree.Init(nullptr);
    tree.resize(270, 700);
    tree.show();

    constexpr int kRuns = 7;
    std::vector<double> walks, fills, clicks;
    long long read = 0;
    for (int run = 0; run < kRuns; ++run)
    {
        walks.push_back(WalkForest(app.m_CategoryForest, read));

        QElapsedTimer t;
        t.start();
        tree.Fill(app.m_CategoryForest, current);
        fills.push_back(Ms(t));

        // A click on the icon of a category with subcategories, which takes its subtree.
        const QList<int>& top = tree.Model().TopLevelItems();
        const int item =
            *std::find_if(top.begin(), top.end(), [&](int i) { return tree.Model().HasChildren(i); });
        tree.scrollToItem(tree.TreeItem(item));
        const QPoint icon = tree.IconRect(item).center();
        t.restart();
        tree.OnLButtonDown(icon);
        clicks.push_back(Ms(t));
    }
    const double walk = Median(walks), fill = Median(fills), click = Median(clicks);
    std::printf("%d notes, %d categories, %d items in the tree, current list %d notes, %lld ids per walk\n",
                kNotes, kTop * (1 + kMiddle * (1 + kLeaf)), tree.Model().ItemCount(), current.GetCount(),
                read / kRuns);
    std::printf("%-28s %10s %10s\n", "median of 7 runs", "ms", "x walk");
    std::printf("%-28s %10.2f %10s\n", "walk of the forest", walk, "1.00");
    std::printf("%-28s %10.2f %10.1f\n", "fill the tree", fill, fill / std::max(walk, 0.001));
    std::printf("%-28s %10.2f %10.1f\n", "click a category's icon", click, click / std::max(walk, 0.001));
    std::printf("\nfill and click within 50 ms each: %s\n", fill <= 50 && click <= 50 ? "holds" : "MISSED");
    return 0;
}
