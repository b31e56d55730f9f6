// The views' models and the editing commands on the item tree.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QItemSelectionModel>
#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "library/set_file.h"
#include "library/trigger_index.h"
#include "resources/pictures.h"
#include "tests/gui/checked_model.h"
#include "tests/gui/program_folder.h"
#include "tests/gui/test_tree.h"
#include "ui/action_texts.h"
#include "ui/actions_model.h"
#include "ui/groups_model.h"
#include "ui/list_order.h"
#include "ui/set_transfer.h"
#include "ui/tree_commands.h"
#include "ui/view_delegate.h"

namespace wl {
namespace {

// Groups made here start visible with the Favorites flag off, because the tick argument of the
// shared helper stays at its default.
TreeNode& group(ItemTree& tree, TreeNode& parent, std::string name) {
  return test::addgroup(tree, parent, std::move(name));
}

// The kind is a digit kept as text in aditional1. It decides how contenttext shows the text, so a
// test that cares about the content column has to pass it.
TreeNode& action(ItemTree& tree, TreeNode& parent, std::string description, std::string abb,
                 std::string text = "text", std::string kind = "0") {
  return test::addaction(tree, parent, std::move(description), std::move(abb), std::move(text),
                         std::move(kind));
}

// Reads the rows in model order, so one comparison checks both which actions are listed and how
// they are sorted.
std::vector<std::string> descriptions(const ActionsModel& model) {
  std::vector<std::string> texts;
  for (const ActionRow& row : model.rows()) texts.push_back(row.record.description);
  return texts;
}

TEST(ActionsList, GroupFillListsOnlyTheDirectActions) {
  ItemTree tree;
  TreeNode& g = group(tree, tree.root(), "G");
  action(tree, g, "a", "");
  // The subgroup sits between "a" and "b" on purpose: its place shows where "Show all" puts the
  // deeper actions.
  TreeNode& sub = group(tree, g, "Sub");
  action(tree, sub, "deep1", "");
  action(tree, sub, "deep2", "");
  action(tree, g, "b", "");
  action(tree, g, "c", "");
  ActionsModel model(tree);
  model.fillgroup(g);
  EXPECT_EQ(descriptions(model), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(model.showngroup(), &g);
  EXPECT_FALSE(model.listshowsall());
  model.fillall();
  // The walk goes depth first in tree order: "a", then the two actions inside Sub, then "b" and
  // "c". Sub itself gets no row.
  EXPECT_EQ(descriptions(model), (std::vector<std::string>{"a", "deep1", "deep2", "b", "c"}));
  EXPECT_TRUE(model.listshowsall());
  // A group without children keeps the "Show all" state.
  TreeNode& empty = group(tree, tree.root(), "Empty");
  // This has to follow fillall. The state it checks is the one fillall left behind, which filling
  // from a childless group does not clear.
  model.fillgroup(empty);
  EXPECT_TRUE(model.listshowsall());
}

TEST(ActionsList, ShowAllOfGroupsOnlyIsEmpty) {
  ItemTree tree;
  group(tree, group(tree, tree.root(), "A"), "B");
  ActionsModel model(tree);
  model.fillall();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_TRUE(model.listshowsall());
}

TEST(ActionsList, SearchInUpperCaseAcrossThreeFields) {
  ItemTree tree;
  TreeNode& g = group(tree, tree.root(), "Signatures");  // a group never matches
  action(tree, g, "by trigger", "sig");
  action(tree, g, "Signed by description", "x");
  action(tree, g, "by content", "y", "best wishes, your SIGnature");
  action(tree, g, "nothing", "z", "plain");
  ActionsModel model(tree);
  // Each of the three hits comes from another field: the trigger "sig", the start of a
  // description, and the middle of a text.
  model.search("SIG");
  EXPECT_EQ(descriptions(model),
            (std::vector<std::string>{"by trigger", "Signed by description", "by content"}));
  // An empty search lists nothing; it does not fall back to listing everything.
  model.search("");
  EXPECT_EQ(model.rowCount(), 0);
  // Nothing in the tree holds the letter yet, so the hit further down can only come from the
  // action added in between.
  model.search("ü");
  EXPECT_EQ(model.rowCount(), 0);
  // Upper case beyond a to z: "ü" finds "Ü", and the long s reads as S.
  action(tree, g, "Über", "u");
  action(tree, g, "\xC5\xBFign", "l");
  model.search("ü");
  EXPECT_EQ(descriptions(model), (std::vector<std::string>{"Über"}));
  model.search("sign");
  // The three are "Signed by description", "by content" through its "SIGnature", and the long s
  // one. "by trigger" drops out, as "sig" is shorter than the search, and the group "Signatures"
  // still does not count.
  EXPECT_EQ(model.rowCount(), 3);
}

TEST(ActionsList, ContentColumnText) {
  struct Case {
    std::string text;
    std::string kind;
    std::string shown;
  };
  const Case cases[] = {
      {"alice???very long password", "4", "alice   ***********"},
      {"bob", "4", "bob   ***********"},
      {"/usr/bin/xterm??? -e top", "2", "/usr/bin/xterm -e top"},
      {"one\r\ntwo\r\nthree", "0", "onetwo\r\nthree"},
      {"/tmp", "1", "/tmp"},
  };
  for (const Case& c : cases) {
    // A bare record is enough: the column text depends on the text and the kind, not on a place in
    // a tree.
    mynode record;
    record.text = c.text;
    record.aditional1 = c.kind;
    EXPECT_EQ(contenttext(record), c.shown);
  }
}

TEST(ActionsList, CompareFoldsOnlyAToZ) {
  struct Case {
    QString a;
    QString b;
    int sign;
  };
  // "_" tells the direction of the folding. It lies after "Z" and before "z", so "a_b" sorts after
  // "aZb" only if letters are folded to upper case. "ä" and "Ä" stay different because folding
  // stops at the plain letters.
  const Case cases[] = {
      {"abc", "ABC", 0},    {"abc", "abd", -1}, {"ab", "abc", -1},
      {"Zeta", "alpha", 1}, {"a_b", "aZb", 1},  {"_", "z", 1},
      {"ä", "Ä", 1},        {"", "a", -1},      {"B", "a", 1},
  };
  for (const Case& c : cases) {
    const int result = comparetexts(c.a, c.b);
    // Only the sign of the result is compared, so comparetexts may return any positive or negative
    // number.
    EXPECT_EQ((result > 0) - (result < 0), c.sign)
        << c.a.toStdString() << " / " << c.b.toStdString();
  }
}

TEST(ActionsList, SortingByGroupPutsUnderscoreAfterLettersAndStaysAscending) {
  ItemTree tree;
  action(tree, group(tree, tree.root(), "b_x"), "1", "");
  action(tree, group(tree, tree.root(), "Bz"), "2", "");
  action(tree, group(tree, tree.root(), "ba"), "3", "");
  ActionsModel model(tree);
  model.fillall();
  // The second pass stands for another click on the same header, which must not turn the order
  // round. Folded to upper case the names are BA, BZ and B_X, which gives 3, 2, 1.
  for (int click = 0; click < 2; ++click) {
    model.sortbycolumn(ActionsModel::GroupColumn);
    EXPECT_EQ(descriptions(model), (std::vector<std::string>{"3", "2", "1"}));
  }
  model.sortbycolumn(ActionsModel::DescriptionColumn);
  EXPECT_EQ(descriptions(model), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(ActionsList, TriggerEditChecksStoresAndAlwaysCommits) {
  ItemTree tree;
  TreeNode& a = action(tree, group(tree, tree.root(), "G"), "a", "old");
  int commits = 0;
  // The first callback is the trigger check, which here refuses a trigger with a dot; the second
  // counts commits.
  ActionsModel model(
      tree, {[](const std::string& trigger) { return trigger.find('.') == std::string::npos; },
             [&commits] { ++commits; },
             {}});
  model.fillgroup(*a.parent());
  const QModelIndex cell = model.index(0, ActionsModel::TriggerColumn);
  // A refused trigger still returns true and still commits; only the stored value stays "old".
  EXPECT_TRUE(model.setData(cell, "bad.one", Qt::EditRole));
  EXPECT_EQ(a.data.abb, "old");
  EXPECT_TRUE(model.setData(cell, "two\nlines", Qt::EditRole));
  // The line break becomes a space before the trigger is stored.
  EXPECT_EQ(a.data.abb, "two lines");
  // The row carries its own copy of the record, so an edit has to reach both the tree node and the
  // row.
  EXPECT_EQ(model.rows()[0].record.abb, "two lines");
  EXPECT_TRUE(model.setData(cell, "two lines", Qt::EditRole));
  // Three edits make three commits: the refused one, the changed one, and the one that wrote the
  // same value again.
  EXPECT_EQ(commits, 3);
  // The content column takes no edits, and here setData does return false.
  EXPECT_FALSE(model.setData(model.index(0, ActionsModel::ContentColumn), "x", Qt::EditRole));
}

TEST(GroupsTree, RowsAreGroupsAndOddPlacesCountHiddenActions) {
  ItemTree tree;
  TreeNode& g = group(tree, tree.root(), "G");
  action(tree, g, "hidden", "");
  group(tree, g, "Second child");
  GroupsModel model(tree, {});
  ASSERT_EQ(model.rowCount(), 1);
  const QModelIndex top = model.index(0, 0);
  ASSERT_EQ(model.rowCount(top), 1);
  const QModelIndex sub = model.index(0, 0, top);
  EXPECT_EQ(model.data(sub, Qt::DisplayRole).toString(), "Second child");
  // "Second child" is row 0 of the model but child 1 of the tree, since the action before it has
  // no row. The striping goes by the tree place, so the row counts as odd.
  EXPECT_TRUE(model.data(sub, kOddRowRole).toBool());
  EXPECT_FALSE(model.data(top, kOddRowRole).toBool());
  EXPECT_EQ(model.parent(sub), top);
  // Only the top-level group has a check box.
  EXPECT_TRUE(model.flags(top) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model.flags(sub) & Qt::ItemIsUserCheckable);
}

// Renders the icon to pixels, because QIcon has no comparison of its own while QImage compares by
// content.
QImage pictureof(const QAbstractItemModel& model, const QModelIndex& index) {
  return model.data(index, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
}

// The expanded-group picture shows for an expanded group with a subgroup
// somewhere below it; every other group shows the group picture.
TEST(GroupsTree, AnExpandedGroupWithSubgroupsShowsTheOpenPicture) {
  ItemTree tree;
  TreeNode& outer = group(tree, tree.root(), "Outer");
  TreeNode& middle = group(tree, outer, "Middle");
  action(tree, middle, "deep", "");
  group(tree, middle, "Inner");
  // Expanding this group must change nothing, as an action below it is not a subgroup.
  TreeNode& actionsonly = group(tree, tree.root(), "Actions only");
  action(tree, actionsonly, "one", "");
  GroupsModel model(tree, {});
  const QImage closed = programpicture(kFolderPicture).pixmap(16, 16).toImage();
  const QImage open = expandedgrouppicture().pixmap(16, 16).toImage();
  // If both pictures were alike, the comparisons below would pass whatever the model returned.
  ASSERT_NE(closed, open);
  const QModelIndex outerrow = model.index(0, 0);
  const QModelIndex middlerow = model.index(0, 0, outerrow);
  const QModelIndex actionsrow = model.index(1, 0);
  struct Case {
    bool outerexpanded, middleexpanded, actionsexpanded;
    bool outeropen, middleopen;
  };
  // The fields are the three expanded states, then the expected open pictures of Outer and Middle.
  // In the second case Outer is expanded and Middle is not, so only Outer shows the open picture.
  for (const Case& c : {Case{false, false, false, false, false},
                        Case{true, false, true, true, false}, Case{true, true, true, true, true}}) {
    // The states are written straight into the nodes without telling the model, so data has to
    // read them afresh at each call.
    outer.expanded = c.outerexpanded;
    middle.expanded = c.middleexpanded;
    actionsonly.expanded = c.actionsexpanded;
    EXPECT_EQ(pictureof(model, outerrow), c.outeropen ? open : closed);
    EXPECT_EQ(pictureof(model, middlerow), c.middleopen ? open : closed);
    EXPECT_EQ(pictureof(model, actionsrow), closed) << "no subgroup below it";
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid()) << "trigger column";
  }
}

// The Favorites check box says what it means; only top-level groups have one.
TEST(GroupsTree, TheCheckBoxIsNamedShowInFavorites) {
  ItemTree tree;
  TreeNode& top = group(tree, tree.root(), "Top");
  group(tree, top, "Sub");
  GroupsModel model(tree, {});
  const QModelIndex toprow = model.index(0, 0);
  // The model's own hint role and Qt's accessibility role must carry the same words.
  for (int role : {kCheckHintRole, int(Qt::AccessibleDescriptionRole)}) {
    EXPECT_EQ(model.data(toprow, role).toString(), "Show in Favorites") << role;
    EXPECT_FALSE(model.data(model.index(0, 0, toprow), role).isValid()) << "a subgroup";
    EXPECT_FALSE(model.data(model.index(0, 1), role).isValid()) << "the trigger column";
  }
  EXPECT_EQ(model.data(toprow, Qt::DisplayRole).toString(), "Top") << "the cell keeps its name";
}

TEST(GroupsTree, RenameAndTriggerEditsCommit) {
  ItemTree tree;
  TreeNode& g = group(tree, tree.root(), "New Group");
  int commits = 0;
  GroupsModel model(
      tree, [&commits] { ++commits; },
      [](const std::string& t) { return t.find(' ') == std::string::npos; });
  EXPECT_TRUE(model.setData(model.index(0, 0), "Mail\r\nstuff", Qt::EditRole));
  // Carriage return and line feed each become a space, hence the two spaces.
  EXPECT_EQ(g.data.folder, "Mail  stuff");
  EXPECT_TRUE(model.setData(model.index(0, 1), "has space", Qt::EditRole));
  // The trigger check refuses a space, so the field stays empty, yet the edit returns true and
  // counts among the three commits.
  EXPECT_EQ(g.data.abb, "");
  EXPECT_TRUE(model.setData(model.index(0, 1), "ml", Qt::EditRole));
  EXPECT_EQ(g.data.abb, "ml");
  EXPECT_EQ(commits, 3);
}

TEST(GroupsTree, AGroupRenamedToNothingKeepsItsRowAndItsSubgroups) {
  ItemTree tree;
  TreeNode& a = group(tree, tree.root(), "A");
  action(tree, a, "a1", "");
  TreeNode& sub = group(tree, a, "Sub");
  // A group a set file stored hidden is a row too, and stays one.
  TreeNode& hidden = group(tree, tree.root(), "Hidden");
  hidden.visible = false;
  TreeNode& last = group(tree, tree.root(), "Last");
  int commits = 0;
  GroupsModel model(tree, [&commits] { ++commits; });
  test::CheckedModel checked(model);
  // The three are a group with children, a hidden one and the last one, so a row lost at either
  // end or in the middle would show.
  for (TreeNode* renamed : {&a, &hidden, &last}) {
    // The trace is built before the rename, while the group still has a name to report.
    SCOPED_TRACE(renamed->data.folder);
    // The index is taken once and compared after both renames: emptying the name must not move or
    // drop the row, although the node no longer counts as a group.
    const QModelIndex row = model.indexof(renamed);
    ASSERT_TRUE(model.setData(row, QString(), Qt::EditRole));
    EXPECT_EQ(renamed->data.folder, "");
    EXPECT_FALSE(renamed->isgroup()) << "an empty name counts as an action";
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.indexof(renamed), row);
    EXPECT_EQ(model.nodeof(model.index(row.row(), 0)), renamed);
    EXPECT_EQ(model.data(row, Qt::DisplayRole).toString(), "");
    checked.check("the rename to nothing");
    ASSERT_TRUE(model.setData(row, QStringLiteral("Back"), Qt::EditRole));
    EXPECT_TRUE(renamed->isgroup());
    EXPECT_EQ(model.indexof(renamed), row);
  }
  EXPECT_EQ(model.rowCount(model.indexof(&a)), 1);
  EXPECT_EQ(model.nodeof(model.index(0, 0, model.indexof(&a))), &sub);
  // Three groups, each renamed to nothing and back, make six commits.
  EXPECT_EQ(commits, 6);
}

TEST(GroupsTree, AddedGroupsAndReshapesAreAnnounced) {
  ItemTree tree;
  TreeNode& a = group(tree, tree.root(), "A");
  action(tree, a, "hidden", "");
  GroupsModel model(tree, {});
  test::CheckedModel checked(model);
  // Adding through the model, not the tree, is what lets attached views hear of the new row.
  TreeNode* top = model.addgroup(tree.root());
  TreeNode* sub = model.addgroup(a);
  EXPECT_EQ(model.indexof(top), model.index(1, 0));
  // The new subgroup is row 0 although the action "hidden" comes before it in the tree.
  EXPECT_EQ(model.indexof(sub), model.index(0, 0, model.indexof(&a)));
  EXPECT_EQ(sub->data.folder, "New Group");
  // Deleting "A" takes its new subgroup along, so only the other new group is left.
  model.reshape([&] { deletegroups(tree, {&a}); });
  EXPECT_EQ(model.rowCount(), 1);
  // A change that fails half-way still ends the reset: the views read the tree again.
  EXPECT_ANY_THROW(model.reshape([&] {
    // This goes straight to the tree, which is allowed inside reshape because the reset around it
    // covers the change.
    tree.addgroup(tree.root());
    throw std::runtime_error("failed");
  }));
  // The exception reaches the caller, but nothing is rolled back: the group added before the throw
  // stays and is counted.
  EXPECT_EQ(model.rowCount(), 2);
  checked.check("the end");
}

TEST(ActionsList, SortingMovesTheSelectionWithItsRows) {
  ItemTree tree;
  TreeNode& g = group(tree, tree.root(), "G");
  for (const char* name : {"d", "b", "a", "c"}) action(tree, g, name, "");
  ActionsModel model(tree);
  model.fillgroup(g);
  QItemSelectionModel selection(&model);
  selection.setCurrentIndex(model.index(1, 2), QItemSelectionModel::Select);  // "b"
  // The sort moves "c" from row 3 to row 2, while "b" happens to land on row 1 again. "c" is
  // therefore the one that proves the selection follows its row.
  selection.select(model.index(3, 0), QItemSelectionModel::Select);           // "c"
  model.sortbycolumn(ActionsModel::DescriptionColumn);
  ASSERT_EQ(descriptions(model), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(selection.currentIndex(), model.index(1, 2));
  QModelIndexList selected = selection.selectedIndexes();
  // The order of selectedIndexes is not fixed, so it is sorted before the comparison.
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ(selected, (QModelIndexList{model.index(1, 2), model.index(2, 0)}));
}

TEST(Commands, DeletingNodesTakesEachOnceAndWhatLiesInsideWithItsOuter) {
  ItemTree tree;
  TreeNode& a = group(tree, tree.root(), "A");
  TreeNode& a1 = action(tree, a, "a1", "");
  TreeNode& sub = group(tree, a, "Sub");
  TreeNode& s1 = action(tree, sub, "s1", "");
  TreeNode& b = group(tree, tree.root(), "B");
  TreeNode& b1 = action(tree, b, "b1", "");
  TreeNode& b2 = action(tree, b, "b2", "");
  // "A" renamed to nothing: "Show all" lists it among the actions.
  a.data.folder.clear();
  ActionsModel all(tree);
  all.fillall();
  std::vector<TreeNode*> rows;
  for (const ActionRow& row : all.rows()) rows.push_back(row.sourcenode);
  // The nameless group is listed as an action and its children are still walked. Sub has a name,
  // so it gets no row.
  ASSERT_EQ(rows, (std::vector<TreeNode*>{&a, &a1, &s1, &b1, &b2}));

  struct Case {
    const TreeNode* node;
    bool goes;
  };
  // The list mixes what a selection can hold: an outer node after one inside it and before
  // another, and s1 twice. Freeing a node a second time would be the danger here.
  const std::vector<TreeNode*> doomed{&s1, &a, &a1, &b1, &s1};
  // Sub is not in the list but goes because "A" is above it. "B" stays although its child b1 goes.
  for (const Case c : {Case{&a, true}, Case{&sub, true}, Case{&s1, true}, Case{&b, false},
                       Case{&b2, false}, Case{&tree.root(), false}})
    EXPECT_EQ(deletedwith(*c.node, doomed), c.goes) << c.node->data.description;
  deleteactions(tree, doomed);
  // Of seven nodes, "A" takes four with it and b1 is the fifth, which leaves "B" and b2. The root
  // is not counted.
  ASSERT_EQ(tree.nodecount(), 2u);
  EXPECT_EQ(tree.root().firstchild(), &b);
  EXPECT_EQ(b.firstchild(), &b2);
}

TEST(Commands, DuplicateKeepsTheFlagAndBothMatch) {
  ItemTree tree;
  TreeNode& g = group(tree, tree.root(), "G");
  TreeNode& first = action(tree, g, "first", "dup");
  setflag(first.data.aditional3, kFlagUseInMenu, true);
  action(tree, g, "after", "z");
  ActionsModel model(tree);
  model.fillgroup(g);
  TreeNode* copy = duplicateaction(tree, model.rows()[0]);
  EXPECT_EQ(copy->parent(), &g);
  // The copy lands right behind its original, ahead of "after", not at the end of the group.
  EXPECT_EQ(copy->indexinparent(), 1u);
  EXPECT_TRUE(flagset(copy->data.aditional3, kFlagUseInMenu));
  EXPECT_FALSE(copy->visible);
  TriggerIndex index;
  index.fillavailable(tree);
  // A trigger used twice is no conflict for the index: lookup returns both actions.
  EXPECT_EQ(index.lookup("dup").size(), 2u);
}

TEST(Commands, DeletingNestedSelectedGroupsOnce) {
  ItemTree tree;
  TreeNode& a = group(tree, tree.root(), "A");
  TreeNode& inner = group(tree, a, "Inner");
  action(tree, inner, "x", "");
  TreeNode& b = group(tree, tree.root(), "B");
  // Inner is named before the group that holds it. Deleting "A" also removes Inner, so each node
  // must be handled once whatever the order.
  deletegroups(tree, {&inner, &a});
  ASSERT_EQ(tree.toplevelcount(), 1u);
  EXPECT_EQ(tree.root().firstchild(), &b);
}

TEST(Commands, GroupMovesAndTheRefusalIntoItsOwnSubtree) {
  ItemTree tree;
  TreeNode& a = group(tree, tree.root(), "A");
  TreeNode& sub = group(tree, a, "Sub");
  TreeNode& b = group(tree, tree.root(), "B");
  TreeNode& c = group(tree, tree.root(), "C");
  // The encoded set file serves as a snapshot: equal bytes mean a refused move left the encoded
  // tree unchanged.
  const Bytes before = encodesetfile(tree);
  EXPECT_FALSE(movegroups(tree, {&a}, sub, GroupDrop::Onto));
  // "C" alone could move there, but one refused group stops the whole move. Below Sub also lies
  // inside "A", so the refusal is not limited to dropping onto a group.
  EXPECT_FALSE(movegroups(tree, {&c, &a}, sub, GroupDrop::Below));
  EXPECT_EQ(encodesetfile(tree), before);

  EXPECT_TRUE(movegroups(tree, {&b, &c}, a, GroupDrop::Above));
  EXPECT_EQ(tree.root().child(0), &b);
  EXPECT_EQ(tree.root().child(1), &c);
  // The moved groups keep their listed order behind the target: "A", "B", "C", not "A", "C", "B".
  EXPECT_TRUE(movegroups(tree, {&b, &c}, a, GroupDrop::Below));
  EXPECT_EQ(tree.root().child(1), &b);
  EXPECT_EQ(tree.root().child(2), &c);
  EXPECT_TRUE(movegroups(tree, {&b}, sub, GroupDrop::Onto));
  EXPECT_EQ(b.parent(), &sub);
}

TEST(Commands, ActionsDroppedOnTheirOwnGroupStay) {
  ItemTree tree;
  TreeNode& g = group(tree, tree.root(), "G");
  TreeNode& one = action(tree, g, "one", "");
  TreeNode& two = action(tree, g, "two", "");
  TreeNode& other = group(tree, tree.root(), "Other");
  // A drop on the group they already lie in leaves the order alone.
  moveactions(tree, {&one, &two}, g);
  EXPECT_EQ(g.child(0), &one);
  EXPECT_EQ(g.child(1), &two);
  // In a new group the actions follow the order of the list, here "two" before "one", not their
  // old order in the tree.
  moveactions(tree, {&two, &one}, other);
  EXPECT_EQ(other.child(0), &two);
  EXPECT_EQ(other.child(1), &one);
  EXPECT_EQ(g.childcount(), 0u);
}

TEST(Commands, DroppedFileKinds) {
  test::ProgramFolder folder{};
  const auto root = folder.path();
  std::filesystem::create_directories(root / "a folder");
  const auto program = root / "tool";
  std::ofstream(program) << "#!/bin/sh\n";
  ::chmod(program.c_str(), 0755);
  const auto document = root / "notes.txt";
  std::ofstream(document) << "text";
  std::filesystem::create_symlink(program, root / "link to tool");
  const auto launcher = root / "tool.desktop";
  // The first Exec line is a decoy in another section. The right one is quoted and ends in a field
  // code, and both must be stripped to get the bare program path.
  std::ofstream(launcher)
      << "[Desktop Action x]\nExec=/bin/false\n[Desktop Entry]\nName=Tool\nExec=\""
      << program.string() << "\" %U\n";
  struct Case {
    std::filesystem::path dropped;
    std::string path;
    char kind;
  };
  const Case cases[] = {
      {root / "a folder", (root / "a folder").string(), '1'},
      {program, program.string(), '2'},
      {root / "link to tool", program.string(), '2'},
      {launcher, program.string(), '2'},
      {document, document.string(), '3'},
  };
  for (const Case& c : cases) {
    // The kind is asked of the resolved path, so links and launchers count as the program they
    // lead to.
    const std::string path = resolvedroppedpath(c.dropped);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(droppedkind(path), c.kind) << c.dropped;
  }
  std::filesystem::create_symlink(root / "gone", root / "dangling");
  // A link whose target does not exist resolves to an empty path.
  EXPECT_EQ(resolvedroppedpath(root / "dangling"), "");
}

TEST(SetTransfer, ExportThenReplaceGivesTheSameTreeAndAppendDoubles) {
  test::ProgramFolder folder{};
  ItemTree tree;
  TreeNode& g = group(tree, tree.root(), "G");
  g.expanded = true;
  action(tree, g, "one", "t1", "first\r\nline");
  action(tree, group(tree, g, "Sub"), "two", "t2");
  const auto file = folder.path() / "exported.wls";
  savetreeviewtofile(tree, file);
  const Bytes exported = encodesetfile(tree);

  ItemTree loaded;
  // This group has to be gone after the replace, or the bytes could not match.
  group(loaded, loaded.root(), "Replaced");
  replaceset(loaded, file);
  EXPECT_EQ(encodesetfile(loaded), exported);

  appendset(loaded, file);
  TriggerIndex index;
  index.fillavailable(loaded);
  EXPECT_EQ(index.lookup("t1").size(), 2u);
  // Appending does not merge groups of the same name: "G" now stands twice at the top, and t1 has
  // two actions.
  EXPECT_EQ(loaded.toplevelcount(), 2u);
}

TEST(SetTransfer, AFileThatFailsLeavesTheTreeAsItWas) {
  test::ProgramFolder folder{};
  ItemTree tree;
  action(tree, group(tree, tree.root(), "Mine"), "kept", "k");
  const Bytes before = encodesetfile(tree);
  // A good file cut short: its tree section reads, its records do not.
  ItemTree other;
  // Twenty groups with an action each make the file long enough that cutting 40 bytes off its end
  // leaves the front part whole.
  for (int i = 0; i < 20; ++i) action(other, group(other, other.root(), "G"), "x", "y");
  Bytes damaged = encodesetfile(other);
  damaged.resize(damaged.size() - 40);
  const auto file = folder.path() / "damaged.wls";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(damaged.data()),
             static_cast<std::streamsize>(damaged.size()));
  // Both ways of loading share a signature, so one loop can check that neither touches the tree
  // before the whole file has been read.
  for (auto load : {&replaceset, &appendset}) {
    EXPECT_ANY_THROW(load(tree, file));
    EXPECT_EQ(encodesetfile(tree), before);
  }
  EXPECT_ANY_THROW(replaceset(tree, folder.path() / "missing.wls"));
  EXPECT_EQ(encodesetfile(tree), before);
}

}  // namespace
}  // namespace wl
