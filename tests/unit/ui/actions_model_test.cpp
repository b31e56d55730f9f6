// The actions list and the tree it lists: rows whose nodes leave the tree,
// whoever deletes them, leave the list at once, announced, and the list
// stays usable (read, sorted, selected, edited) afterwards.

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/actions_model.h"

namespace wl {
namespace {

TreeNode& addgroup(ItemTree& tree, TreeNode& parent, const std::string& name) {
  TreeNode* group = tree.addgroup(parent);
  group->data.folder = name;
  return *group;
}

TreeNode& addaction(ItemTree& tree, TreeNode& group, const std::string& description) {
  return *tree.addabbr(group, {}, description + "_t", description + " text", description, "0", {},
                       "00000000000000000000");
}

std::vector<std::string> descriptions(const ActionsModel& model) {
  std::vector<std::string> result;
  for (int row = 0; row < model.rowCount(); ++row)
    result.push_back(model.index(row, ActionsModel::DescriptionColumn)
                         .data(Qt::DisplayRole)
                         .toString()
                         .toStdString());
  return result;
}

// G: g1 g2 g3; H: h1, subgroup S: s1.
struct Library {
  Library() {
    g = &addgroup(tree, tree.root(), "G");
    for (const char* name : {"g1", "g2", "g3"}) addaction(tree, *g, name);
    h = &addgroup(tree, tree.root(), "H");
    addaction(tree, *h, "h1");
    s = &addgroup(tree, *h, "S");
    addaction(tree, *s, "s1");
  }
  TreeNode* named(const std::string& description) {
    for (TreeNode* node : tree.preorder()) {
      if (node->data.description == description) return node;
    }
    return nullptr;
  }
  ItemTree tree;
  TreeNode* g = nullptr;
  TreeNode* h = nullptr;
  TreeNode* s = nullptr;
};

TEST(ActionsListRows, RowsWhoseNodesLeaveTheTreeLeaveTheListAndTheRestStaysUsable) {
  enum class Fill { group, all, search };
  struct Case {
    const char* name;
    Fill fill;
    std::function<void(Library&)> remove;  // deletes through the tree, not the list
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"one action of the shown group",
       Fill::group,
       [](Library& l) { l.tree.remove(l.named("g2")); },
       {"g1", "g2", "g3"},
       {"g1", "g3"}},
      {"the shown group",
       Fill::group,
       [](Library& l) { l.tree.remove(l.g); },
       {"g1", "g2", "g3"},
       {}},
      {"a group of \"Show all\"",
       Fill::all,
       [](Library& l) { l.tree.remove(l.g); },
       {"g1", "g2", "g3", "h1", "s1"},
       {"h1", "s1"}},
      {"a subgroup of \"Show all\"",
       Fill::all,
       [](Library& l) { l.tree.remove(l.s); },
       {"g1", "g2", "g3", "h1", "s1"},
       {"g1", "g2", "g3", "h1"}},
      {"the first and the last row",
       Fill::all,
       [](Library& l) {
         l.tree.remove(l.named("g1"));
         l.tree.remove(l.named("s1"));
       },
       {"g1", "g2", "g3", "h1", "s1"},
       {"g2", "g3", "h1"}},
      {"a search's rows",
       Fill::search,
       [](Library& l) { l.tree.remove(l.h); },
       {"g1", "g2", "g3", "h1", "s1"},
       {"g1", "g2", "g3"}},
      {"the whole tree",
       Fill::all,
       [](Library& l) { l.tree.clear(); },
       {"g1", "g2", "g3", "h1", "s1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Library library;
    int commits = 0;
    ActionsModel model(library.tree, {{}, [&commits] { ++commits; }, {}});
    switch (c.fill) {
      case Fill::group:
        model.fillgroup(*library.g);
        break;
      case Fill::all:
        model.fillall();
        break;
      case Fill::search:
        model.search(QStringLiteral("TEXT"));
        break;
    }
    ASSERT_EQ(descriptions(model), c.before);
    // The view's selection and focus, and a cell it keeps an eye on.
    QItemSelectionModel selection(&model);
    selection.select(QItemSelection(model.index(0, 0), model.index(model.rowCount() - 1, 0)),
                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.setCurrentIndex(model.index(model.rowCount() - 1, 0), QItemSelectionModel::Current);
    std::vector<QPersistentModelIndex> kept;
    for (int row = 0; row < model.rowCount(); ++row) kept.emplace_back(model.index(row, 0));
    int removals = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&removals] { ++removals; });

    c.remove(library);

    EXPECT_EQ(descriptions(model), c.after);
    EXPECT_EQ(model.rows().size(), c.after.size());
    EXPECT_GT(removals, 0) << "the removal is announced";
    // Each kept index still shows its own action, or is gone with it.
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const bool stays = std::find(c.after.begin(), c.after.end(), c.before[i]) != c.after.end();
      ASSERT_EQ(kept[i].isValid(), stays) << c.before[i];
      if (stays) {
        EXPECT_EQ(kept[i].data().toString().toStdString(), c.before[i]);
      }
    }
    EXPECT_EQ(selection.selectedRows().size(), static_cast<qsizetype>(c.after.size()));
    // Every row can still be read, sorted and edited: its node is in the tree.
    for (const ActionRow& row : model.rows())
      EXPECT_EQ(library.tree.find(row.sourcenode->id()), row.sourcenode);
    for (int column = 0; column < ActionsModel::ColumnCount; ++column) {
      model.sortbycolumn(column);
      for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_FALSE(model.index(row, column).data(Qt::DisplayRole).toString().isEmpty());
    }
    if (model.rowCount() > 0) {
      EXPECT_TRUE(model.setData(model.index(0, ActionsModel::TriggerColumn), "new", Qt::EditRole));
      EXPECT_EQ(model.rows()[0].sourcenode->data.abb, "new");
      EXPECT_EQ(commits, 1);
    }
  }
}

// The group the list showed is forgotten with it: the next fill of the
// list is a new one, not a refill of the same.
TEST(ActionsListRows, TheShownGroupLeavingEndsTheListsPlace) {
  Library library;
  ActionsModel model(library.tree);
  model.fillgroup(*library.s);
  ASSERT_EQ(model.showngroup(), library.s);
  library.tree.remove(library.h);
  EXPECT_EQ(model.showngroup(), nullptr);
  EXPECT_EQ(model.source(), ActionsModel::Source{});

  model.fillgroup(*library.g);
  library.tree.remove(library.named("g1"));
  EXPECT_EQ(model.showngroup(), library.g) << "the group itself stays";
  EXPECT_EQ(model.source().group, library.g);
}

// Either may go first: a list destroyed before its tree is no longer told,
// a tree destroyed before its list tells nothing.
TEST(ActionsListRows, ListAndTreeMayEachBeDestroyedFirst) {
  {
    Library library;
    auto model = std::make_unique<ActionsModel>(library.tree);
    model->fillall();
    model.reset();
    library.tree.remove(library.g);
    EXPECT_EQ(library.tree.nodecount(), 4u);
  }
  auto library = std::make_unique<Library>();
  ActionsModel model(library->tree);
  model.fillgroup(*library->g);
  library.reset();
  EXPECT_EQ(model.rowCount(), 3);  // rows of a tree that is gone stay unread
}

}  // namespace
}  // namespace wl
