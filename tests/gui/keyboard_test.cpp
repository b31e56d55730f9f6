// The windows from the keyboard: Tab follows the screen, Enter presses the
// focused button, a closing dialog gives the focus back to its opener, the
// focus always shows; and what the views show at the default size.

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <set>

#include "tests/gui/dialogs_fixture.h"
#include "ui/message_box.h"
#include "ui/view_delegate.h"

namespace wl {
namespace {

using test::DialogsTest;

bool becomesactive(QWidget& window) {
  window.show();
  window.activateWindow();
  for (int tries = 0; tries < 500 && QApplication::activeWindow() != &window; ++tries)
    QTest::qWait(10);
  return QApplication::activeWindow() == &window;
}

// `window` shown and active, as the user finds it: waits until the
// application has made it its active window.
void activate(QWidget& window) {
  // Qt's offscreen platform keeps a window that was hidden as its focus
  // window, and does not activate it again when it shows: a stand-in window
  // takes the focus first.
  if (QGuiApplication::focusWindow() != nullptr && !window.isVisible() &&
      QGuiApplication::focusWindow() == window.windowHandle()) {
    static QWidget standin;
    ASSERT_TRUE(becomesactive(standin));
    standin.hide();
  }
  ASSERT_TRUE(becomesactive(window));
}

QRect placein(const QWidget& widget, const QWidget& window) {
  return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

// Two controls stand in one row when the middle of each lies within the
// height of the other.
bool samerow(const QRect& a, const QRect& b) {
  return a.center().y() >= b.top() && a.center().y() <= b.bottom() && b.center().y() >= a.top() &&
         b.center().y() <= a.bottom();
}

// Reading order: row by row from the top, each row from the left.
bool readsbefore(const QRect& a, const QRect& b) {
  if (samerow(a, b)) return a.left() < b.left();
  return a.center().y() < b.center().y();
}

// The controls Tab visits, pressing it in the focused control each time,
// from `first` until the focus comes back to it.
std::vector<QWidget*> tabwalk(QWidget* first) {
  first->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> visited{first};
  for (int presses = 0; presses < 100; ++presses) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
      ADD_FAILURE() << "the focus left the window after " << visited.size() << " stops";
      break;
    }
    QTest::keyClick(focused, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    if (next == first) break;
    visited.push_back(next);
  }
  return visited;
}

// Every control of `window` that Tab should reach now.
std::set<QWidget*> tabstops(QWidget& window) {
  std::set<QWidget*> stops;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
        widget->focusProxy() == nullptr && widget->window() == &window)
      stops.insert(widget);
  }
  return stops;
}

std::string describe(const QWidget* widget) {
  QString name = widget->accessibleName();
  if (name.isEmpty()) name = widget->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(widget->metaObject()->className());
  return name.toStdString();
}

// Tab, starting at the top-left stop, visits every stop of `window` once,
// row by row from the top and each row from the left.
void expectreadingorder(QWidget& window, const char* name) {
  const std::set<QWidget*> stops = tabstops(window);
  ASSERT_FALSE(stops.empty()) << name;
  QWidget* first = *std::min_element(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) {
    return readsbefore(placein(*a, window), placein(*b, window));
  });
  const std::vector<QWidget*> walk = tabwalk(first);
  EXPECT_EQ(std::set<QWidget*>(walk.begin(), walk.end()), stops) << name;
  EXPECT_EQ(walk.size(), stops.size()) << name << ": a stop visited twice";
  for (std::size_t i = 1; i < walk.size(); ++i) {
    EXPECT_TRUE(readsbefore(placein(*walk[i - 1], window), placein(*walk[i], window)))
        << name << ": \"" << describe(walk[i - 1]) << "\" before \"" << describe(walk[i]) << "\"";
  }
}

class KeyboardTest : public DialogsTest {
 protected:
  // A command of the main window's header, by its caption.
  QPushButton* header(const char* caption) {
    for (auto* button : window->findChildren<QPushButton*>()) {
      if (button->text() == QLatin1String(caption)) return button;
    }
    ADD_FAILURE() << "no header command " << caption;
    return nullptr;
  }
  // Closes the modal dialog that shows next with `close`.
  static void closewith(std::function<void(QDialog&)> close) {
    whenshown([close = std::move(close)] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr) << "no dialog shows";
      close(*dialog);
    });
  }
};

TEST_F(KeyboardTest, TabFollowsTheScreenInTheMainWindow) {
  activate(*window);
  expectreadingorder(*window, "main window");
  // With the diagnostic boxes shown they take their place below the views.
  window->diagnostics().toggle();
  expectreadingorder(*window, "main window with the diagnostic view");
}

TEST_F(KeyboardTest, TabFollowsTheScreenInTheItemEditorForEveryKind) {
  editor->preparenew(firstgroup(), '0');
  activate(*editor);
  for (char kind : {'0', '1', '2', '3', '4'}) {
    editor->prepareactionform(kind);
    expectreadingorder(*editor, (std::string("item editor, kind ") + kind).c_str());
  }
  editor->hide();
}

TEST_F(KeyboardTest, TabFollowsTheScreenInTheAboutBox) {
  about->adjustSize();
  activate(*about);
  expectreadingorder(*about, "About box");
  about->hide();
}

// The options dialog goes by its groups: down the left column, then down
// the right one (the stated order of OptionsDialogTest); within each group
// from the top.
TEST_F(KeyboardTest, TabFollowsTheGroupsOfTheOptionsDialog) {
  activate(*options);
  const std::set<QWidget*> stops = tabstops(*options);
  const std::vector<QWidget*> walk = tabwalk(options->Image3);
  EXPECT_EQ(std::set<QWidget*>(walk.begin(), walk.end()), stops);
  const int middle = options->width() / 2;
  bool rightcolumn = false;
  for (std::size_t i = 1; i + 2 < walk.size(); ++i) {  // Cancel and Ok close the walk
    const QRect before = placein(*walk[i - 1], *options);
    const QRect now = placein(*walk[i], *options);
    if (now.left() > middle && before.left() < middle) {
      EXPECT_FALSE(rightcolumn) << "back and forth between the columns at " << describe(walk[i]);
      rightcolumn = true;
      continue;
    }
    EXPECT_TRUE(readsbefore(before, now))
        << describe(walk[i - 1]) << " before " << describe(walk[i]);
  }
  EXPECT_TRUE(rightcolumn);
  options->reject();
}

// A dialog, however it closes, gives the focus back to the control that
// opened it, also once the main window is active again; never to the first
// Tab stop "Disable", where the next Space would switch monitoring off.
TEST_F(KeyboardTest, ClosingDialogsGiveTheFocusBackToTheirOpener) {
  activate(*window);
  struct Case {
    const char* name;
    QWidget* opener;
    std::function<void()> open;
    std::function<void(QDialog&)> close;
  };
  CommandBar& commands = window->library().commandbar();
  const auto fillandok = [this](QDialog&) {
    editor->suiEdit1->setText(QStringLiteral("Filled in"));
    editor->suiMemo1->setPlainText(QStringLiteral("text"));
    editor->suiImageButton3->click();
  };
  const std::vector<Case> cases = {
      {"item editor, Cancel", commands.addnew, [&] { commands.addnew->click(); },
       [](QDialog& dialog) { static_cast<ItemEditor&>(dialog).suiImageButton2->click(); }},
      {"item editor, Ok", commands.addnew, [&] { commands.addnew->click(); }, fillandok},
      {"item editor from the list, Escape", &window->library().vtv2(),
       [&] { commands.edit->click(); },
       [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
      {"options, Ok", header("Options"), [this] { header("Options")->click(); },
       [this](QDialog&) { options->suiImageButton3->click(); }},
      {"options, Escape", header("Options"), [this] { header("Options")->click(); },
       [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
      {"About", header("About"), [this] { header("About")->click(); },
       [](QDialog& dialog) { dialog.accept(); }},
      {"message box", &window->library().vtv(),
       [this] { QTest::keyClick(&window->library().vtv(), Qt::Key_Delete); },
       [](QDialog& dialog) { dialog.reject(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.opener->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), c.opener);
    closewith(c.close);
    c.open();
    QApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), c.opener);
    activate(*window);
    EXPECT_EQ(QApplication::focusWidget(), c.opener);
    EXPECT_NE(QApplication::focusWidget(), window->frame().monitoringlabel());
  }
  EXPECT_EQ(firstgroup().data.folder, "Examples") << "the message box was cancelled";
}

// A control that can take the focus no more when its dialog closes hands it
// to the groups tree: "Delete selected" is disabled once no group is left.
TEST_F(KeyboardTest, TheFocusGoesToTheGroupsTreeWhenTheOpenerCannotTakeIt) {
  activate(*window);
  GroupsView& groups = window->library().vtv();
  groups.selectAll();
  QPushButton* deleteselected = window->library().commandbar().deleteselected;
  deleteselected->setFocus(Qt::TabFocusReason);
  closewith([](QDialog& dialog) { static_cast<MessageBox&>(dialog).accept()->click(); });
  deleteselected->click();
  QApplication::processEvents();
  ASSERT_EQ(groups.model()->rowCount(), 0);
  ASSERT_FALSE(deleteselected->isEnabled());
  activate(*window);
  EXPECT_EQ(QApplication::focusWidget(), &groups);
}

TEST_F(KeyboardTest, AWindowActivatedWithoutFocusGivesItToTheGroupsTree) {
  activate(*window);
  QApplication::focusWidget()->clearFocus();
  ASSERT_EQ(window->focusWidget(), nullptr);
  editor->preparenew(firstgroup());
  activate(*editor);
  editor->hide();
  ASSERT_TRUE(window->isEnabled());
  activate(*window);
  EXPECT_EQ(QApplication::focusWidget(), &window->library().vtv());
}

// Enter and the keypad's Enter press the focused link, picture or push
// button, as Space does; in a dialog it is that button, not the default one.
TEST_F(KeyboardTest, EnterPressesTheFocusedButton) {
  struct Case {
    const char* name;
    QWidget* dialog;  // shown first; nullptr: the main window
    QWidget* button;
    std::function<bool()> pressed;
  };
  editor->preparenew(firstgroup(), '0');
  const int helpbefore = helprequests;
  QPushButton* maximize = header("Maximize");
  const std::vector<Case> cases = {
      {"a kind link", editor.get(), editor->kindlabels[1],
       [this] { return editor->chosenkind() == "1"; }},
      {"the help picture", editor.get(), editor->Image3,
       [&] { return helprequests == helpbefore + 1; }},
      {"Cancel, not the default Ok", editor.get(), editor->suiImageButton2,
       [this] { return !editor->isVisible() && prompts.warnings.empty(); }},
      {"an options link", options.get(), options->Label7, [this] { return options->isVisible(); }},
      {"a header command", nullptr, maximize, [this] { return window->frame().maximized(); }},
      {"a command button", nullptr, window->library().commandbar().suiImageButton1,
       [this] { return window->library().actions().listshowsall(); }},
      {"the monitoring picture", nullptr, window->frame().monitoringpicture(),
       [this] { return window->frame().monitoringlabel()->text() == "Enable"; }},
  };
  for (Qt::KeyboardModifiers keypad : {Qt::NoModifier, Qt::KeypadModifier}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (keypad ? ", keypad Enter" : ", Enter"));
      QWidget& shown = c.dialog != nullptr ? *c.dialog : *window;
      if (c.dialog == editor.get()) editor->preparenew(firstgroup(), '0');
      activate(shown);
      c.button->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), c.button);
      const int before = helprequests;
      QTest::keyClick(c.button, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad);
      EXPECT_TRUE(c.pressed());
      // Back to where the case started.
      if (c.button == editor->Image3) helprequests = before;
      if (c.button == maximize) window->frame().maximizeorrestore();
      if (c.button == window->frame().monitoringpicture()) window->togglemonitoring();
      if (c.button == window->library().commandbar().suiImageButton1) {
        window->library().vtv().selectionModel()->setCurrentIndex(
            window->library().vtv().model()->index(0, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      }
      if (c.dialog != nullptr) c.dialog->hide();
      window->setEnabled(true);
    }
  }
}

// The focused row is framed across all its cells while its view has the
// focus: blue on a row that is not selected.
TEST_F(KeyboardTest, TheFocusedRowShowsItsFrame) {
  activate(*window);
  ActionsView& list = window->library().vtv2();
  ASSERT_GE(list.model()->rowCount(), 3);
  const QModelIndex second = list.model()->index(1, ActionsModel::ContentColumn);
  list.selectionModel()->setCurrentIndex(second, QItemSelectionModel::NoUpdate);
  ASSERT_FALSE(list.selectionModel()->isSelected(second));
  const auto framed = [&list](int row) {
    const QImage shot = list.viewport()->grab().toImage();
    const QRect cells = list.visualRect(list.model()->index(row, ActionsModel::TriggerColumn));
    return shot.pixelColor(cells.center().x(), cells.top()) == kFocusFrameColour &&
           shot.pixelColor(cells.center().x(), cells.bottom()) == kFocusFrameColour;
  };
  window->library().vtv().setFocus();
  EXPECT_FALSE(framed(1)) << "the list has no focus";
  list.setFocus();
  EXPECT_TRUE(framed(1));
  EXPECT_FALSE(framed(2));
  // A frame across the row: its left end in the first column.
  const QImage shot = list.viewport()->grab().toImage();
  const QRect first = list.visualRect(list.model()->index(1, ActionsModel::DescriptionColumn));
  EXPECT_EQ(shot.pixelColor(first.left(), first.center().y()), kFocusFrameColour);
}

// Every window shows its focus from the start, not only after a first Tab:
// the style draws a check box's focus frame.
TEST_F(KeyboardTest, TheFocusShowsBeforeTheFirstTab) {
  activate(*options);
  QWidget* shift = options->control(Option::ActionKeyShift);
  ASSERT_EQ(QApplication::focusWidget(), shift);
  const QImage focused = shift->grab().toImage();
  options->control(Option::ActionKeyCtrl)->setFocus();
  EXPECT_NE(shift->grab().toImage(), focused);
  options->reject();
}

TEST_F(KeyboardTest, TheFavoritesCheckBoxExplainsItself) {
  activate(*window);
  GroupsView& groups = window->library().vtv();
  const QModelIndex examples = groups.model()->index(0, GroupsModel::GroupColumn);
  const QRect cell = groups.visualRect(examples);
  // The tooltip over the check box, and the group's name elsewhere in the cell.
  const auto tooltipat = [&groups](QPoint at) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, groups.viewport()->mapToGlobal(at));
    QApplication::sendEvent(groups.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_NE(tooltipat({cell.right() - 2, cell.center().y()}), "Show in Favorites");
  int overbox = 0;
  for (int x = cell.left(); x < cell.left() + 30; ++x)
    overbox += tooltipat({x, cell.center().y()}) == "Show in Favorites";
  EXPECT_GT(overbox, 5) << "the check box's width";

  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&groups);
  ASSERT_NE(view, nullptr);
  QAccessibleInterface* found = nullptr;
  for (int i = 0; i < view->childCount() && found == nullptr; ++i) {
    QAccessibleInterface* child = view->child(i);
    if (child != nullptr && child->text(QAccessible::Name) == "Examples") found = child;
  }
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->state().checkable);
  EXPECT_TRUE(found->state().checked);
  EXPECT_EQ(found->text(QAccessible::Description), "Show in Favorites");
}

// At the default size every column header shows whole, no column hides
// behind a horizontal scroll bar, and the shipped set's descriptions,
// triggers and group names fit their columns.
TEST_F(KeyboardTest, DefaultColumnsShowTheirTexts) {
  activate(*window);
  ASSERT_EQ(window->size(), QSize(752, 556));
  for (ItemView* view : {static_cast<ItemView*>(&window->library().vtv()),
                         static_cast<ItemView*>(&window->library().vtv2())}) {
    const QHeaderView& header = *view->header();
    SCOPED_TRACE(view->accessibleName().toStdString());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    for (int column = 0; column < header.count(); ++column)
      EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << column;
  }
  ActionsView& list = window->library().vtv2();
  window->library().showall();  // every action of the shipped set
  ASSERT_GE(list.model()->rowCount(), 7);
  for (int column :
       {ActionsModel::DescriptionColumn, ActionsModel::TriggerColumn, ActionsModel::GroupColumn}) {
    for (int row = 0; row < list.model()->rowCount(); ++row) {
      const QModelIndex cell = list.model()->index(row, column);
      EXPECT_LE(list.sizeHintForIndex(cell).width(), list.header()->sectionSize(column))
          << cell.data().toString().toStdString();
    }
  }
  EXPECT_GE(list.header()->sectionSize(ActionsModel::ContentColumn),
            list.header()->sectionSize(ActionsModel::DescriptionColumn))
      << "the content has the most room";
  // Every group name, subgroups indented, ends within the "group" column.
  GroupsView& groups = window->library().vtv();
  groups.expandAll();
  const int columnend = groups.header()->sectionViewportPosition(GroupsModel::GroupColumn) +
                        groups.header()->sectionSize(GroupsModel::GroupColumn);
  std::function<void(const QModelIndex&)> checkbelow = [&](const QModelIndex& parent) {
    for (int row = 0; row < groups.model()->rowCount(parent); ++row) {
      const QModelIndex cell = groups.model()->index(row, GroupsModel::GroupColumn, parent);
      EXPECT_LE(groups.visualRect(cell).left() + groups.sizeHintForIndex(cell).width(), columnend)
          << cell.data().toString().toStdString();
      checkbelow(cell);
    }
  };
  checkbelow({});
}

// The groups tree at its narrowest still shows its "trigger" header; a width
// the user gave a column stays when the window changes size.
TEST_F(KeyboardTest, NarrowViewsKeepTheirHeadersAndTheUsersWidthsStay) {
  activate(*window);
  auto* splitter = window->findChild<QSplitter*>();
  ASSERT_NE(splitter, nullptr);
  splitter->setSizes({150, splitter->width() - 150});
  QApplication::processEvents();
  QHeaderView& groupsheader = *window->library().vtv().header();
  EXPECT_EQ(window->library().vtv().horizontalScrollBar()->maximum(), 0);
  EXPECT_GE(groupsheader.sectionSize(GroupsModel::TriggerColumn),
            groupsheader.sectionSizeHint(GroupsModel::TriggerColumn));

  QHeaderView& listheader = *window->library().vtv2().header();
  listheader.resizeSection(ActionsModel::DescriptionColumn, 231);  // as the user drags it
  groupsheader.resizeSection(GroupsModel::GroupColumn, 120);
  window->resize(900, 640);
  splitter->setSizes({260, splitter->width() - 260});
  QApplication::processEvents();
  EXPECT_EQ(listheader.sectionSize(ActionsModel::DescriptionColumn), 231);
  EXPECT_EQ(groupsheader.sectionSize(GroupsModel::GroupColumn), 120);
}

// Rename and Set trigger edit the focused row and leave the other selected
// rows selected, in both views.
TEST_F(KeyboardTest, RenameAndSetTriggerKeepAMultiSelection) {
  activate(*window);
  struct Case {
    const char* name;
    ItemView* view;
    std::function<void()> command;
  };
  // The list first: two groups selected list the second one's actions.
  const std::vector<Case> cases = {
      {"Set trigger in the list", &window->library().vtv2(),
       [this] { window->library().settriggerinlist(); }},
      {"Rename", &window->library().vtv(), [this] { window->library().renamegroup(); }},
      {"Set trigger of groups", &window->library().vtv(),
       [this] { window->library().settriggeringroups(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QItemSelectionModel& selection = *c.view->selectionModel();
    const QModelIndex first = c.view->model()->index(0, 0);
    const QModelIndex second = c.view->model()->index(1, 0);
    selection.setCurrentIndex(first,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection.setCurrentIndex(second, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    c.view->setFocus();
    ASSERT_EQ(selection.selectedRows().size(), 2);
    c.command();
    EXPECT_TRUE(c.view->editing());
    EXPECT_EQ(selection.selectedRows().size(), 2);
    EXPECT_EQ(selection.currentIndex().row(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(c.view->editing());
    EXPECT_EQ(selection.selectedRows().size(), 2);
  }
}

}  // namespace
}  // namespace wl
