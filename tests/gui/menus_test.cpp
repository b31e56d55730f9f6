// The menus: captions, numbering and pictures of the entries, the Favorites,
// the menu style's measures and paint, the screen-edge watcher and timers.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "app/main_window.h"
#include "menus/menu_entries.h"
#include "menus/menu_style.h"
#include "menus/screen_edge_watcher.h"
#include "platform/fake/call_log.h"
#include "platform/fake/virtual_clock.h"
#include "tests/gui/fake_backend.h"
#include "tests/gui/program_folder.h"
#include "tests/gui/test_tree.h"

namespace wl {
namespace {

// The argument order is turned round here: the text comes first because nearly all tests give one,
// while addaction wants the description before it. The returned reference is to the node inside
// the tree, so tests may keep its address as long as the tree lives.
TreeNode& action(ItemTree& tree, TreeNode& parent, std::string text, std::string kind = "0",
                 std::string description = "") {
  return test::addaction(tree, parent, std::move(description), "", std::move(text),
                         std::move(kind));
}

TreeNode& group(ItemTree& tree, TreeNode& parent, std::string name, bool ticked = false) {
  return test::addgroup(tree, parent, std::move(name), ticked);
}

// Lists one level only, in menu order; the entries of a submenu have to be asked for through the
// entry's own menu. Numbers and their "&" marks are part of the text compared.
QStringList captions(const QMenu& menu) {
  QStringList texts;
  for (const QAction* entry : menu.actions()) texts << entry->text();
  return texts;
}

TEST(MenuCaptions, AdjustCaptionByKindAndFlag) {
  ItemTree tree;
  TreeNode& root = tree.root();
  struct Case {
    TreeNode* node;
    int hotkey;
    std::string caption;
  };
  TreeNode& described = action(tree, root, "long content", "0", "Short description");
  // With this flag set the caption comes from the description instead of the text; the last case
  // checks that "long content" does not appear.
  setflag(described.data.aditional3, kFlagUseInMenu, true);
  const Case cases[] = {
      {&action(tree, root, "Hello"), 1, "&1. Hello"},
      {&action(tree, root, "Hello"), 10, "&0. Hello"},
      {&action(tree, root, "Hello"), 11, "Hello"},
      {&action(tree, root, "Hello"), 0, "Hello"},
      {&action(tree, root, "first\r\nsecond"), 2, "&2. firstsecond"},
      {&action(tree, root, "one\r\ntwo\r\nthree"), 3, "&3. onetwo\r\nthree"},
      {&action(tree, root, "alice???s3cret", "4"), 1, "&1. alice   ***********"},
      {&action(tree, root, "bob", "4"), 1, "&1. bob   ***********"},
      {&action(tree, root, "/usr/bin/xterm??? -e top", "2"), 4, "&4. /usr/bin/xterm -e top"},
      {&action(tree, root, "", ""), 1, "&1. "},
      {&described, 5, "&5. Short description"},
  };
  for (const Case& c : cases) EXPECT_EQ(adjustcaption(*c.node, c.hotkey), c.caption);
}

// The lookup function counts its calls and returns a null icon, which still gets a place of its
// own in the images. This lets the test tell a cached index from a repeated lookup.
TEST(MenuPictures, ByKindWithTheShellIconCachedOnce) {
  ItemTree tree;
  int lookups = 0;
  MenuImages images([&lookups](const std::string&) {
    ++lookups;
    return QIcon();
  });
  TreeNode& folder = action(tree, tree.root(), "/tmp", "1");
  EXPECT_EQ(getimageindexformenu(group(tree, tree.root(), "G"), images), 0);
  EXPECT_EQ(getimageindexformenu(action(tree, tree.root(), "x", ""), images), 2);
  EXPECT_EQ(getimageindexformenu(action(tree, tree.root(), "x", "4"), images), 1);
  EXPECT_EQ(getimageindexformenu(folder, images), 9);
  // The index is kept in the node as text. The next call finds it there and returns 9 again
  // without a second lookup, which the count of 1 confirms.
  EXPECT_EQ(folder.data.aditional2, "9");
  EXPECT_EQ(getimageindexformenu(folder, images), 9);
  EXPECT_EQ(lookups, 1);
  // Places 0 to 8 were taken before the lookup, so the looked-up icon became number 9 and the
  // total is 10.
  EXPECT_EQ(images.count(), 10);
}

// A main window on the recording desktop with a tree of the test's own.
struct Window {
  // The order of these members matters: each is built from those above it, and they are destroyed
  // in reverse. The folder must therefore outlive the services, and both must outlive the window
  // that uses them.
  test::ProgramFolder folder{"default_set.wls", "wlk.dat", "wlm.dat"};
  ExceptionLog log;
  test::FakeBackend services{folder};
  MainWindow window{folder.folders(), services, log};
  ItemTree& tree = window.program().tree();
  // The tree is emptied after FormCreate, so that the positions and numbers the tests expect count
  // only the nodes they add themselves.
  Window() {
    window.FormCreate();
    tree.clear();
  }
  QMenu& actionmenu() { return window.popupmenus().actionmenu(); }
};

TEST(ActionMenu, EqualTriggersNumberedInOrderAndElevenMatches) {
  Window w;
  TreeNode& g = group(w.tree, w.tree.root(), "G");
  std::vector<TreeNode*> results;
  for (int i = 0; i < 11; ++i) results.push_back(&action(w.tree, g, "t" + std::to_string(i)));
  w.window.popupmenus().showmenu(std::span(results).first(3));
  EXPECT_EQ(captions(w.actionmenu()), (QStringList{"&1. t0", "&2. t1", "&3. t2"}));
  // Menu mode lasts exactly as long as the menu shows: showmenu switches it on, and hiding the
  // menu switches it off at once, without a turn of the event loop.
  EXPECT_TRUE(w.window.program().engine().menumode());
  EXPECT_EQ(w.actionmenu().activeAction(), w.actionmenu().actions().front());
  w.actionmenu().hide();
  EXPECT_FALSE(w.window.program().engine().menumode());

  // Showing again replaces the three earlier entries, hence 11 and not 14. The tenth entry gets
  // the digit 0 and the eleventh has no number, as no single digit is left for it.
  w.window.popupmenus().showmenu(results);
  const QStringList all = captions(w.actionmenu());
  ASSERT_EQ(all.size(), 11);
  EXPECT_EQ(all[9], "&0. t9");
  EXPECT_EQ(all[10], "t10");
  w.actionmenu().hide();
}

// A single matched group is not opened out into the menu but becomes one entry without a number.
// Its submenu is already filled when showmenu returns, before anyone opens it.
TEST(ActionMenu, MatchedGroupIsASubmenuNumberingItsChildren) {
  Window w;
  TreeNode& matched = group(w.tree, w.tree.root(), "Matched");
  group(w.tree, matched, "Sub");
  action(w.tree, matched, "first");
  action(w.tree, matched, "second");
  TreeNode* results[] = {&matched};
  w.window.popupmenus().showmenu(results);
  ASSERT_EQ(w.actionmenu().actions().size(), 1);
  QAction* entry = w.actionmenu().actions().front();
  EXPECT_EQ(entry->text(), "Matched");
  ASSERT_NE(entry->menu(), nullptr);
  // Numbers follow the position among all children, groups included: "Sub" takes position 1
  // without showing it, so the first action is "&2".
  EXPECT_EQ(captions(*entry->menu()), (QStringList{"Sub", "&2. first", "&3. second"}));
  // entrynode leads from a menu entry back to its tree node; index 2 is the third entry, after
  // "Sub" and "first".
  EXPECT_EQ(entrynode(entry->menu()->actions()[2])->data.text, "second");
  w.actionmenu().hide();
}

TEST(ActionMenu, FixedPositionThatIsNotTwoIntegersShowsNothing) {
  Window w;
  Options& options = w.window.program().options();
  options.setboolean(Option::MenuFixedPosition, true);
  TreeNode* results[] = {&action(w.tree, w.tree.root(), "x")};
  // Each text breaks the form "integer@integer" in its own way: no separator, a letter, one or
  // both numbers absent, a third part, a leading space. The exception comes before any entry is
  // added, so the menu stays empty and hidden.
  for (const char* bad : {"12", "a@3", "4@", "@", "1@2@3", " 5@6"}) {
    options.settext(Option::MenuCustomPosition, bad);
    EXPECT_THROW(w.window.popupmenus().showmenu(results), std::invalid_argument) << bad;
    EXPECT_TRUE(w.actionmenu().actions().isEmpty());
    EXPECT_FALSE(w.actionmenu().isVisible());
  }
  // A sign is allowed, so a position left of or above the origin can be given.
  EXPECT_EQ(parsecustomposition("300@-20"), (ScreenPoint{300, -20}));
}

// A tick on a group brings in its whole subtree, so "Sub" shows without a tick of its own. An
// unticked top-level group is left out together with its actions, but still uses up a number.
TEST(Favorites, TickedGroupsWithTheirSubtreeAndTopLevelActions) {
  Window w;
  TreeNode& ticked = group(w.tree, w.tree.root(), "Ticked", true);
  TreeNode& sub = group(w.tree, ticked, "Sub");
  action(w.tree, sub, "deep");
  action(w.tree, ticked, "near");
  TreeNode& plain = group(w.tree, w.tree.root(), "Plain");
  for (int i = 0; i < 5; ++i) action(w.tree, plain, "hidden");
  action(w.tree, w.tree.root(), "loose");

  w.window.fillfavorites();
  QMenu& favorites = w.window.tray().favorites();
  EXPECT_EQ(w.window.tray().Favorites1()->text(), "Favorites");
  EXPECT_TRUE(w.window.tray().Favorites1()->isEnabled());
  // "Ticked" is position 1 and the skipped "Plain" position 2, so "loose" is number 3; the five
  // actions inside "Plain" do not count.
  EXPECT_EQ(captions(favorites), (QStringList{"Ticked", "&3. loose"}));
  QMenu* tickedmenu = favorites.actions()[0]->menu();
  ASSERT_NE(tickedmenu, nullptr);
  EXPECT_EQ(captions(*tickedmenu), (QStringList{"Sub", "&2. near"}));
  EXPECT_EQ(captions(*tickedmenu->actions()[0]->menu()), (QStringList{"&1. deep"}));

  // The screen-edge menu: the same Favorites above its three fixed entries.
  w.window.popupmenus().showscreenedgemenu({400, 0});
  EXPECT_EQ(
      captions(w.window.popupmenus().screenedgemenu()),
      (QStringList{"Ticked", "&3. loose", "Enable/Disable", "Show Wordloom", "Exit program"}));
  w.window.popupmenus().screenedgemenu().hide();
  w.window.popupmenus().showscreenedgemenu({400, 0});
  // Still five entries after the second showing: the menu is built anew each time, not added to.
  EXPECT_EQ(w.window.popupmenus().screenedgemenu().actions().size(), 5);
  w.window.popupmenus().screenedgemenu().hide();
}

TEST(Favorites, EmptyAndDisabledCaptions) {
  Window w;
  group(w.tree, w.tree.root(), "Unticked");
  w.window.fillfavorites();
  EXPECT_EQ(w.window.tray().Favorites1()->text(), "Favorites  (empty)");
  EXPECT_FALSE(w.window.tray().Favorites1()->isEnabled());
  // With this action the Favorites are no longer empty, so the caption expected next can come only
  // from the option. It is also the one favorite in the screen-edge menu below, which makes four
  // entries with the three fixed ones.
  action(w.tree, w.tree.root(), "loose");
  // Unticking the option rebuilds the submenu at once.
  w.window.program().options().setboolean(Option::FavoritesInTray, false);
  EXPECT_EQ(w.window.tray().Favorites1()->text(), "Favorites  (disabled)");
  EXPECT_FALSE(w.window.tray().Favorites1()->isEnabled());
  EXPECT_TRUE(w.window.tray().favorites().actions().isEmpty());
  // The screen-edge menu does not depend on that option.
  w.window.popupmenus().showscreenedgemenu({400, 0});
  EXPECT_EQ(w.window.popupmenus().screenedgemenu().actions().size(), 4);
  w.window.popupmenus().screenedgemenu().hide();
}

// The virtual clock runs due timers inside advance, so the limit can be checked to the
// millisecond: open at 3999, closed at 4000. Closing by the timer ends menu mode just as hiding by
// hand does.
TEST(ScreenEdgeMenu, ClosesAfterFourSecondsUnlessThePointerMoves) {
  Window w;
  VirtualClock& clock = w.services.fake.clock();
  PopupMenus& menus = w.window.popupmenus();
  menus.showscreenedgemenu({400, 0});
  EXPECT_TRUE(menus.screenedgemenu().isVisible());
  clock.advance(3999);
  EXPECT_TRUE(menus.screenedgemenu().isVisible());
  clock.advance(1);
  EXPECT_FALSE(menus.screenedgemenu().isVisible());
  EXPECT_FALSE(w.window.program().engine().menumode());

  menus.showscreenedgemenu({400, 0});
  clock.advance(1000);
  // Movement cancels the closing for good rather than starting another four seconds: the menu is
  // still open 10 seconds later.
  menus.pointermoved();
  clock.advance(10000);
  EXPECT_TRUE(menus.screenedgemenu().isVisible());
  menus.screenedgemenu().hide();
}

// The watcher on a virtual clock, with a 1920-pixel primary screen.
struct Watcher {
  // The watcher comes last because it is built with the clock and the options above it. Its
  // callbacks read `pointer` and `menumode` at the moment of the call, so a test can change them
  // at any time afterwards.
  CallLog calls;
  VirtualClock clock{calls};
  Options options;
  ScreenPoint pointer;
  bool menumode = false;
  std::vector<std::pair<std::int64_t, ScreenPoint>> opened;
  ScreenEdgeWatcher watcher{
      clock, options,
      ScreenEdgeWatcher::Desktop{
          [this] { return pointer; }, [] { return 1920; }, [this] { return menumode; },
          [this](ScreenPoint at) { opened.emplace_back(clock.tickcount(), at); }, [] {}}};
  Watcher() { options.setboolean(Option::ScreenEdgeFavorites, true); }
  // The message carries no coordinates; the watcher asks for the position itself. The pointer must
  // therefore be set before the message is sent.
  void moveto(int x, int y) {
    pointer = {x, y};
    watcher.mousemessage();
  }
};

TEST(ScreenEdgeWatcher, OpensAfterTheDelayWhereThePointerRests) {
  Watcher w;
  w.options.setitemindex(Option::ScreenEdgeDelay, 2);  // 1 s
  w.moveto(500, 0);
  // Choice 2 waits 50 + 2 * 500 = 1050 ms, a little over the nominal second, so nothing opens at
  // 1049.
  w.clock.advance(1049);
  EXPECT_TRUE(w.opened.empty());
  w.clock.advance(1);
  ASSERT_EQ(w.opened.size(), 1u);
  EXPECT_EQ(w.opened[0].second, (ScreenPoint{500, 0}));
}

TEST(ScreenEdgeWatcher, PositionsAndCorners) {
  struct Case {
    int zone;
    int x;
    bool opens;
  };
  // Zone 0 is the top row without 100 pixels at either end: 101 opens, while 100 and 1820 (1920 -
  // 100) do not. Zone 1 is the left corner, zone 2 the right one, whose last pixel is 1919, and
  // zone 3 either corner but not the middle.
  const Case cases[] = {{0, 500, true}, {0, 100, false}, {0, 1820, false}, {0, 101, true},
                        {0, 0, false},  {1, 0, true},    {1, 1919, false}, {2, 1919, true},
                        {2, 0, false},  {3, 0, true},    {3, 1919, true},  {3, 500, false}};
  for (const Case& c : cases) {
    Watcher w;
    w.options.setitemindex(Option::ScreenEdgeZone, c.zone);
    // Choice 0 still waits 50 ms, which is exactly what the clock is advanced by below.
    w.options.setitemindex(Option::ScreenEdgeDelay, 0);
    w.moveto(960, 500);  // the pointer comes from somewhere
    w.moveto(c.x, 0);
    w.clock.advance(50);
    EXPECT_EQ(!w.opened.empty(), c.opens) << "zone " << c.zone << " x " << c.x;
  }
}

TEST(ScreenEdgeWatcher, NothingOpensWhenMovedOnOffOrInMenuMode) {
  {
    Watcher w;  // each new place on the top row re-arms the delay
    w.moveto(500, 0);
    w.clock.advance(1000);
    w.moveto(600, 0);
    // By now 2000 ms have passed since the first move, enough for its delay of 1050 ms, but only
    // 1000 since the second. The missing 50 ms then open the menu, once.
    w.clock.advance(1000);
    EXPECT_TRUE(w.opened.empty());
    w.clock.advance(50);
    EXPECT_EQ(w.opened.size(), 1u);
  }
  {
    Watcher w;  // the pointer left the edge before the delay ended
    w.moveto(500, 0);
    w.clock.advance(500);
    w.moveto(500, 30);
    w.clock.advance(2000);
    EXPECT_TRUE(w.opened.empty());
  }
  {
    Watcher w;  // the action menu is open
    w.menumode = true;
    w.moveto(500, 0);
    w.clock.advance(2000);
    EXPECT_TRUE(w.opened.empty());
  }
  {
    Watcher w;  // the option is off
    w.options.setboolean(Option::ScreenEdgeFavorites, false);
    w.moveto(500, 0);
    w.clock.advance(3000);
    EXPECT_TRUE(w.opened.empty());
    // With the option off the message does not even start the delay, so nothing is left waiting.
    EXPECT_FALSE(w.watcher.armed());
  }
}

TEST(ScreenEdgeWatcher, DelayChoices) {
  const int expected[] = {50, 550, 1050, 1550, 2050};
  for (int index = 0; index < 5; ++index) EXPECT_EQ(screenedgedelay(index), expected[index]);
}

// One menu entry painted by the style into an image.
QImage paintentry(const MenuStyle& style, QStyleOptionMenuItem::MenuItemType type, bool selected,
                  bool enabled, const QString& text = "&1. Entry") {
  QStyleOptionMenuItem option;
  option.menuItemType = type;
  option.text = text;
  // The heights match those the style itself asks for in MeasureRule: 5 for a separator, 21 for an
  // entry.
  option.rect = QRect(0, 0, 200, type == QStyleOptionMenuItem::Separator ? 5 : 21);
  option.state = QStyle::State_None;
  if (enabled) option.state |= QStyle::State_Enabled;
  if (selected) option.state |= QStyle::State_Selected;
  QImage image(option.rect.size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels. The fill gives them a known loud colour, so that places
  // the style leaves unpainted show up the same in every run.
  image.fill(Qt::magenta);
  QPainter painter(&image);
  style.drawControl(QStyle::CE_MenuItem, &option, &painter, nullptr);
  return image;
}

// Looks for one pixel of exactly this colour, which suits text: where the glyphs fall depends on
// the font, and smoothed edges have mixed colours. Both ends of the area are included and must lie
// within the image.
bool hascolour(const QImage& image, QRect area, QColor colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

TEST(MenuStyle, SeparatorHighlightAndDisabledPaint) {
  const MenuStyle style;
  const MenuStyleValues& v = style.values();
  const QImage separator = paintentry(style, QStyleOptionMenuItem::Separator, false, true);
  EXPECT_EQ(separator.pixelColor(5, 2), v.picturecolumncolour);
  EXPECT_EQ(separator.pixelColor(29, 2), v.textareacolour);
  // The line is one pixel high, in the middle row of five, and runs from x = 30 to 197 in an entry
  // 200 wide, so two pixels stay free at the right. The checks at 29 and 198 pin down both ends.
  EXPECT_EQ(separator.pixelColor(30, 2), v.disabledcolour);
  EXPECT_EQ(separator.pixelColor(197, 2), v.disabledcolour);
  EXPECT_EQ(separator.pixelColor(198, 2), v.textareacolour);
  EXPECT_EQ(separator.pixelColor(100, 1), v.textareacolour);

  const QImage highlighted = paintentry(style, QStyleOptionMenuItem::Normal, true, true);
  EXPECT_EQ(highlighted.pixelColor(0, 10), v.highlightframe);
  EXPECT_EQ(highlighted.pixelColor(5, 10), v.highlightfill);  // over the picture column too
  EXPECT_EQ(highlighted.pixelColor(199, 20), v.highlightframe);
  EXPECT_TRUE(hascolour(highlighted, QRect(30, 4, 100, 15), v.highlightedtextcolour));

  const QImage plain = paintentry(style, QStyleOptionMenuItem::Normal, false, true);
  EXPECT_TRUE(hascolour(plain, QRect(30, 4, 100, 15), v.textcolour));

  // Disabled: grey text, never the highlight.
  const QImage disabled = paintentry(style, QStyleOptionMenuItem::Normal, true, false);
  // The entry was painted as selected and disabled together; disabled wins, so both the picture
  // column and the text area keep their plain colours.
  EXPECT_EQ(disabled.pixelColor(5, 10), v.picturecolumncolour);
  EXPECT_EQ(disabled.pixelColor(199, 10), v.textareacolour);
  EXPECT_TRUE(hascolour(disabled, QRect(30, 4, 100, 15), v.disabledcolour));
  EXPECT_FALSE(hascolour(disabled, QRect(30, 4, 100, 15), v.textcolour));
}

TEST(MenuStyle, MeasureRule) {
  const MenuStyle style;
  QStyleOptionMenuItem option;
  option.font = QFont();
  option.menuItemType = QStyleOptionMenuItem::Normal;
  option.text = "&2. Some entry";
  // The "&" only marks the shortcut and takes no room, so the width is measured without it.
  const int textwidth = QFontMetrics(option.font).horizontalAdvance("2. Some entry");
  // The contents size passed in is empty, yet the height is 21: the style works out the size from
  // the option alone and adds a fixed 66 pixels to the text's width.
  EXPECT_EQ(style.sizeFromContents(QStyle::CT_MenuItem, &option, {}, nullptr),
            QSize(textwidth + 26 + 40, 21));
  option.menuItemType = QStyleOptionMenuItem::Separator;
  EXPECT_EQ(style.sizeFromContents(QStyle::CT_MenuItem, &option, {}, nullptr).height(), 5);
}

}  // namespace
}  // namespace wl
