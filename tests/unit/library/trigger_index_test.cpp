/*
 * Checks the order and the lookup of the trigger index. Entries stand in text order of their
 * triggers, and among equal triggers the node last in the tree comes first. Small trees show
 * single rules; two large ones, built from fixed random seeds, compare fillavailable() with adding
 * nodes one by one through addavailable() and with a plain stable sort. Lookup results are checked
 * against a scan over all entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "library/trigger_index.h"
#include "test_trees.h"

namespace wl {
namespace {

using test::action;
using test::group;

std::vector<std::string> texts(std::span<const TriggerIndex::Entry> entries) {
  std::vector<std::string> result;
  for (const auto& entry : entries) result.push_back(entry.node->data.text);
  return result;
}

TEST(TriggerIndex, EqualTriggersComeLastInTreeFirst) {
  ItemTree tree;
  TreeNode* a = group(tree, tree.root(), "A");
  TreeNode* b = group(tree, tree.root(), "B");
  action(tree, *a, "sig", "from A");
  action(tree, *b, "sig", "from B");
  action(tree, *a, "other", "x");
  TriggerIndex index;
  index.fillavailable(tree);
  EXPECT_EQ(texts(index.lookup("sig")), (std::vector<std::string>{"from B", "from A"}));
}

TEST(TriggerIndex, LookupIsExactAndCaseSensitive) {
  ItemTree tree;
  TreeNode* g = group(tree, tree.root(), "G");
  action(tree, *g, "Addr", "upper");
  action(tree, *g, "addr", "lower");
  action(tree, *g, "addr2", "longer");
  // A node without a trigger is left out of the index, which is why four actions give a size of 3
  // and an empty word finds nothing.
  action(tree, *g, "", "no trigger");
  TriggerIndex index;
  index.fillavailable(tree);
  EXPECT_EQ(texts(index.lookup("addr")), std::vector<std::string>{"lower"});
  EXPECT_EQ(texts(index.lookup("Addr")), std::vector<std::string>{"upper"});
  EXPECT_TRUE(index.lookup("add").empty());
  EXPECT_TRUE(index.lookup("").empty());
  EXPECT_EQ(index.size(), 3u);
}

TEST(TriggerIndex, GroupsWithTriggersAreIndexed) {
  ItemTree tree;
  TreeNode* g = group(tree, tree.root(), "Mail");
  g->data.abb = "mail";
  TriggerIndex index;
  index.fillavailable(tree);
  ASSERT_EQ(index.lookup("mail").size(), 1u);
  EXPECT_EQ(index.lookup("mail")[0].node, g);
}

// Triggers that share their first eight bytes, are shorter or longer than
// eight, hold bytes above 127 or a NUL.
std::string randomtrigger(std::mt19937& random) {
  // The stems "a", "a" with one NUL and "a" with two differ only in trailing NUL bytes. They would
  // become equal if short triggers were compared after filling them up with zeros.
  static const std::string stems[] = {"t",
                                      "longtrig",
                                      "longtrigger",
                                      "\xC3\xA9",
                                      "a",
                                      std::string("a\0", 2),
                                      std::string("a\0\0", 3)};
  const std::string& stem = stems[random() % std::size(stems)];
  // Seven stems, bare or with a number from 0 to 19, give at most 7 * 21 = 147 different triggers,
  // so the 2000 nodes below hold many equal ones.
  return random() % 3 == 0 ? stem : stem + std::to_string(random() % 20);
}

// The bulk rebuild must give exactly the order that adding the nodes one by
// one in traversal order gives.
TEST(TriggerIndex, RebuildMatchesInsertionOneByOne) {
  std::mt19937 random(7);
  ItemTree tree;
  std::vector<TreeNode*> groups{group(tree, tree.root(), "root group")};
  for (int i = 0; i < 2000; ++i) {
    TreeNode* parent = groups[random() % groups.size()];
    if (random() % 5 == 0) {
      groups.push_back(group(tree, *parent, "g" + std::to_string(i)));
      if (random() % 2) groups.back()->data.abb = randomtrigger(random);
    } else {
      action(tree, *parent, random() % 7 ? randomtrigger(random) : "", std::to_string(i));
    }
  }
  TriggerIndex bulk;
  bulk.fillavailable(tree);
  TriggerIndex single;
  // Adding in traversal order means that each node must go in front of the equal triggers already
  // there.
  for (TreeNode* node : tree.preorder()) single.addavailable(*node);
  ASSERT_EQ(bulk.size(), single.size());
  for (std::size_t i = 0; i < bulk.size(); ++i) {
    EXPECT_EQ(bulk.entries()[i].trigger, single.entries()[i].trigger);
    EXPECT_EQ(bulk.entries()[i].node, single.entries()[i].node) << i;
  }
  // Lookup finds exactly the entries with the word, in index order, in both.
  for (int i = 0; i < 300; ++i) {
    // Every tenth word ends in x, which no generated trigger does, so these lookups must come back
    // empty.
    const std::string word = i % 10 == 0 ? randomtrigger(random) + "x" : randomtrigger(random);
    std::vector<const TreeNode*> expected;
    for (const auto& entry : bulk.entries()) {
      if (entry.trigger == word) expected.push_back(entry.node);
    }
    for (const TriggerIndex* index : {&bulk, &single}) {
      std::vector<const TreeNode*> found;
      for (const auto& entry : index->lookup(word)) found.push_back(entry.node);
      EXPECT_EQ(found, expected) << word;
    }
  }
}

// A large set whose triggers mostly share their first bytes: the rebuild
// splits it into parts more than once. Its entries must stand in text order,
// equal texts with the node last in the tree first.
TEST(TriggerIndex, LargeRebuildKeepsTextOrderAndTreeOrderOfEqualTexts) {
  std::mt19937 random(11);
  // Character comparison in std::string treats bytes as unsigned, so \xC3 sorts after z even where
  // char is signed.
  const std::string letters = "ab\xC3z";
  ItemTree tree;
  std::vector<TreeNode*> groups{group(tree, tree.root(), "first")};
  for (int i = 0; i < 40000; ++i) {
    // Every 500 actions a new group is hung under a random earlier one, so the order in the tree
    // differs from the order of creation.
    if (i % 500 == 0) groups.push_back(group(tree, *groups[random() % groups.size()], "g"));
    std::string trigger = random() % 10 == 0 ? "b" : "a";
    const std::size_t length = random() % 12;
    for (std::size_t c = 0; c < length; ++c) trigger += letters[random() % letters.size()];
    action(tree, *groups.back(), trigger, std::to_string(i));
  }
  std::vector<TriggerIndex::Entry> expected;
  for (TreeNode* node : tree.preorder()) {
    if (!node->data.abb.empty()) expected.push_back({node->data.abb, node});
  }
  // Reversing first and then sorting stably puts the last node first among equals. With triggers
  // x, y, x on nodes 1, 2, 3, the reversal gives 3, 2, 1 and the sort gives x on 3, x on 1, y on
  // 2.
  std::reverse(expected.begin(), expected.end());
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.trigger < b.trigger; });
  TriggerIndex index;
  index.fillavailable(tree);
  ASSERT_EQ(index.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(index.entries()[i].trigger, expected[i].trigger) << i;
    ASSERT_EQ(index.entries()[i].node, expected[i].node) << i;
  }
}

}  // namespace
}  // namespace wl
