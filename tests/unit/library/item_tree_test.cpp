#include <gtest/gtest.h>

#include "library/item_tree.h"
#include "test_trees.h"

namespace wl {
namespace {

using test::action;
using test::group;

std::vector<std::string> names(const std::vector<TreeNode*>& nodes) {
  std::vector<std::string> result;
  for (const TreeNode* node : nodes) {
    result.push_back(node->isgroup() ? node->data.folder : node->data.abb);
  }
  return result;
}

TEST(Flags, PositionsPastTheEndReadZero) {
  struct Case {
    std::string flags;
    std::size_t position;
    char expected;
  };
  const Case cases[] = {{"01", 2, '1'}, {"01", 1, '0'}, {"1", 2, '0'},
                        {"", 1, '0'},   {"11", 3, '0'}, {"00000000000000000001", 20, '1'}};
  for (const Case& c : cases) {
    EXPECT_EQ(flagat(c.flags, c.position), c.expected) << c.flags << " @" << c.position;
  }
}

TEST(Flags, SettingAFlagPadsAShortString) {
  std::string flags = "1";
  setflag(flags, 2, true);
  EXPECT_EQ(flags, "11");
  setflag(flags, 1, false);
  EXPECT_EQ(flags, "01");
  std::string fresh(kFreshFlags);
  setflag(fresh, 2, true);
  EXPECT_EQ(fresh, "01000000000000000000");
}

TEST(ItemTree, PreorderVisitsHiddenActionsUnderTheirGroups) {
  ItemTree tree;
  TreeNode* a = group(tree, tree.root(), "A");
  action(tree, *a, "a1", "");
  TreeNode* sub = group(tree, *a, "Sub");
  action(tree, *sub, "s1", "");
  action(tree, *a, "a2", "");
  group(tree, tree.root(), "B");
  EXPECT_EQ(names(tree.preorder()), (std::vector<std::string>{"A", "a1", "Sub", "s1", "a2", "B"}));
  EXPECT_EQ(tree.nodecount(), 6u);
}

TEST(ItemTree, CreatedNodesCarryTheirDefaults) {
  ItemTree tree;
  TreeNode* g = tree.addgroup(tree.root());
  EXPECT_EQ(g->data.folder, "New Group");
  EXPECT_EQ(g->data.aditional3, kFreshFlags);
  EXPECT_TRUE(g->visible);
  EXPECT_EQ(g->check_type, CheckType::CheckBox);
  EXPECT_FALSE(g->checked());
  EXPECT_EQ(g->height, 18);

  TreeNode* a =
      tree.addabbr(*g, "", "sig", "Regards", "Signature", "0", "", "10000000000000000000");
  EXPECT_FALSE(a->visible);
  EXPECT_EQ(a->parent(), g);
  EXPECT_EQ(a->data, (mynode{"", "Signature", "sig", "0", "", "10000000000000000000", "Regards"}));
  EXPECT_EQ(groupofaction(*a), "New Group");
}

TEST(ItemTree, AGroupRenamedToEmptyCountsAsAnAction) {
  ItemTree tree;
  TreeNode* g = group(tree, tree.root(), "Work");
  g->data.folder.clear();
  EXPECT_FALSE(g->isgroup());
  EXPECT_TRUE(g->visible);
  EXPECT_EQ(tree.favorites(), std::vector<TreeNode*>{g});
}

TEST(ItemTree, HasSubgroupsLooksBelowTheGroupOnly) {
  ItemTree tree;
  TreeNode* a = group(tree, tree.root(), "A");
  action(tree, *a, "x", "");
  EXPECT_FALSE(hassubgroups(*a));
  TreeNode* deep = action(tree, *a, "y", "");
  group(tree, *deep, "Nested");
  EXPECT_TRUE(hassubgroups(*a));
  EXPECT_FALSE(hassubgroups(*group(tree, tree.root(), "B")));
}

TEST(ItemTree, MoveTakesTheSubtreeAndRefusesItsOwnSubtree) {
  ItemTree tree;
  TreeNode* a = group(tree, tree.root(), "A");
  TreeNode* sub = group(tree, *a, "Sub");
  action(tree, *sub, "s1", "");
  TreeNode* b = group(tree, tree.root(), "B");

  EXPECT_FALSE(tree.move(a, *sub, 0));
  EXPECT_FALSE(tree.move(a, *a, 0));
  EXPECT_TRUE(tree.move(sub, *b, 0));
  EXPECT_EQ(names(tree.preorder()), (std::vector<std::string>{"A", "B", "Sub", "s1"}));
  EXPECT_TRUE(tree.move(sub, tree.root(), 0));
  EXPECT_EQ(names(tree.preorder()), (std::vector<std::string>{"Sub", "s1", "A", "B"}));
  // Moving down among siblings lands before the node that had that index.
  EXPECT_TRUE(tree.move(sub, tree.root(), 2));
  EXPECT_EQ(names(tree.preorder()), (std::vector<std::string>{"A", "Sub", "s1", "B"}));
}

TEST(ItemTree, RemoveDeletesTheWholeSubtree) {
  ItemTree tree;
  TreeNode* a = group(tree, tree.root(), "A");
  TreeNode* sub = group(tree, *a, "Sub");
  action(tree, *sub, "s1", "");
  group(tree, tree.root(), "B");
  tree.remove(a);
  EXPECT_EQ(names(tree.preorder()), std::vector<std::string>{"B"});
}

// A window that holds on to a node finds it again by its id wherever it
// moved, and learns that it is gone once it or an ancestor is deleted, even
// when a new node takes its place in memory.
TEST(ItemTree, FindByIdFollowsMovesAndForgetsDeletedNodes) {
  ItemTree tree;
  TreeNode* a = group(tree, tree.root(), "A");
  TreeNode* sub = group(tree, *a, "Sub");
  TreeNode* s1 = action(tree, *sub, "s1", "");
  TreeNode* b = group(tree, tree.root(), "B");
  const std::uint64_t subid = sub->id();
  const std::uint64_t s1id = s1->id();
  EXPECT_NE(subid, s1id);
  EXPECT_EQ(tree.find(s1id), s1);
  ASSERT_TRUE(tree.move(sub, *b, 0));
  EXPECT_EQ(tree.find(subid), sub);
  EXPECT_EQ(tree.find(s1id), s1);

  tree.remove(sub);
  EXPECT_EQ(tree.find(subid), nullptr);
  EXPECT_EQ(tree.find(s1id), nullptr);
  for (int i = 0; i < 4; ++i) {
    const TreeNode* added = group(tree, *b, "Again");
    EXPECT_NE(added->id(), subid);
    EXPECT_NE(added->id(), s1id);
  }
  EXPECT_EQ(tree.find(subid), nullptr);
  EXPECT_EQ(tree.find(a->id()), a);
  const std::uint64_t bid = b->id();
  tree.clear();
  EXPECT_EQ(tree.find(bid), nullptr);
}

// Whoever holds nodes hears of each removal before the nodes go, with the
// node whose subtree leaves (the root when the tree is emptied), while the
// nodes can still be read; a move removes nothing.
TEST(ItemTree, RemovalWatchesAreToldBeforeNodesGoAndOnlyWhileTheyAreKept) {
  ItemTree tree;
  TreeNode* a = group(tree, tree.root(), "A");
  TreeNode* a1 = action(tree, *a, "a1", "");
  TreeNode* b1 = action(tree, *group(tree, tree.root(), "B"), "b1", "");
  std::vector<std::string> told;
  auto watch = tree.watchremovals([&](const TreeNode& leaving) {
    if (&leaving == &tree.root()) {
      told.push_back("root");
      EXPECT_GT(tree.nodecount(), 0u) << "told before the tree is emptied";
      return;
    }
    told.push_back(leaving.isgroup() ? leaving.data.folder : leaving.data.abb);
    EXPECT_EQ(tree.find(leaving.id()), &leaving) << "told while the node is in the tree";
  });
  tree.move(b1, *a, 0);
  EXPECT_TRUE(told.empty()) << "a move removes nothing";
  tree.remove(a1);
  tree.remove(a);
  EXPECT_EQ(told, (std::vector<std::string>{"a1", "A"}));
  tree.clear();
  EXPECT_EQ(told, (std::vector<std::string>{"a1", "A", "root"}));
  tree.clear();
  EXPECT_EQ(told.size(), 3u) << "an empty tree loses nothing";

  TreeNode* c = group(tree, tree.root(), "C");
  int second = 0;
  auto other = tree.watchremovals([&](const TreeNode&) { ++second; });
  watch.reset();
  tree.remove(c);
  EXPECT_EQ(told.size(), 3u) << "a watch whose handle is gone is not told";
  EXPECT_EQ(second, 1);
}

// A watch may outlive its tree: destroying the tree tells nobody.
TEST(ItemTree, ADestroyedTreeTellsNoWatch) {
  int told = 0;
  std::shared_ptr<const ItemTree::RemovalWatch> watch;
  {
    ItemTree tree;
    group(tree, tree.root(), "A");
    watch = tree.watchremovals([&](const TreeNode&) { ++told; });
  }
  EXPECT_EQ(told, 0);
}

TEST(ItemTree, CheckBoxFollowsTheFlagWhenMovedAcrossLevels) {
  ItemTree tree;
  TreeNode* work = group(tree, tree.root(), "Work");
  TreeNode* home = group(tree, tree.root(), "Home");
  work->check_state = checkstate::kChecked;
  togglefavorite(*work);
  EXPECT_EQ(work->data.aditional3, "01000000000000000000");
  EXPECT_EQ(tree.favorites(), std::vector<TreeNode*>{work});

  ASSERT_TRUE(tree.move(work, *home, 0));
  EXPECT_EQ(firstcolumntext(*work), "Work");
  EXPECT_EQ(work->check_type, CheckType::None);
  EXPECT_TRUE(tree.favorites().empty());

  ASSERT_TRUE(tree.move(work, tree.root(), 5));
  firstcolumntext(*work);
  EXPECT_EQ(work->check_type, CheckType::CheckBox);
  EXPECT_TRUE(work->checked());
  EXPECT_EQ(tree.favorites(), std::vector<TreeNode*>{work});

  work->check_state = checkstate::kUnchecked;
  togglefavorite(*work);
  EXPECT_EQ(work->data.aditional3, "00000000000000000000");
}

TEST(ItemTree, ShortFlagStringsMakeAnUncheckedTopLevelGroup) {
  ItemTree tree;
  TreeNode* g = group(tree, tree.root(), "G");
  g->data.aditional3 = "1";
  g->check_state = checkstate::kChecked;
  firstcolumntext(*g);
  EXPECT_FALSE(g->checked());
}

TEST(ItemTree, DeepChainsAreDestroyedWithoutRecursion) {
  auto tree = std::make_unique<ItemTree>();
  TreeNode* node = &tree->root();
  for (int i = 0; i < 200000; ++i) node = tree->appendchild(*node);
  EXPECT_EQ(tree->nodecount(), 200000u);
  tree.reset();  // would overflow the stack with a recursive destructor
}

}  // namespace
}  // namespace wl
