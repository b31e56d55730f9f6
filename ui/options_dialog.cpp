#include "ui/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "resources/pictures.h"
#include "settings/custom_position.h"
#include "settings/ignore_list.h"
#include "settings/ignore_names.h"
#include "ui/item_editor.h"
#include "ui/key_field.h"
#include "ui/position_marker.h"
#include "ui/qt_text.h"

namespace wl {

namespace {

constexpr int kDesignWidth = 426;
constexpr int kDesignHeight = 534;
constexpr int kHeadingHeight = 74;

constexpr Option kActionKeyOptions[] = {Option::ActionKeyShift,  Option::ActionKeyCtrl,
                                        Option::ActionKeyF1ToF6, Option::ActionKeyF7ToF12,
                                        Option::ActionKeySpace,  Option::ActionKeyRightArrow};

const QStringList kTrayActions = {QStringLiteral("Enable/Disable"), QStringLiteral("Show Wordloom"),
                                  QStringLiteral("Show tray menu")};
const QStringList kScreenZones = {
    QStringLiteral("Top of the screen (no corners)"), QStringLiteral("Top left corner"),
    QStringLiteral("Top right corner"), QStringLiteral("Top left or Top right corner")};
const QStringList kScreenEdgeDelays = {
    QStringLiteral("Favorites menu no delay"), QStringLiteral("Favorites menu delay 0.5 sec"),
    QStringLiteral("Favorites menu delay 1 sec"), QStringLiteral("Favorites menu delay 1.5 sec"),
    QStringLiteral("Favorites menu delay 2 sec")};

// One of a pair of radio buttons that the options keep apart: a click ticks
// it, only ticking its partner unticks it, and both may be unticked (a
// settings.ini can say so).
class OptionRadioButton : public QRadioButton {
 public:
  OptionRadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    setAutoExclusive(false);
  }

 protected:
  void nextCheckState() override {
    if (!isChecked()) setChecked(true);
  }
};

template <typename Control>
Control* named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

}  // namespace

bool anyactionkey(const Options& options) {
  for (Option key : kActionKeyOptions) {
    if (options.boolean(key)) return true;
  }
  return false;
}

// Builds the five groups; each control is bound to its option and takes its
// place in the Tab order as it is made.
class OptionsDialog::Builder {
 public:
  explicit Builder(OptionsDialog& dialog) : dialog_(dialog) {}

  // A bold caption above a white panel with the light frame; the panel's
  // controls go into the layout returned.
  template <typename Layout>
  Layout* group(const char* caption, QVBoxLayout& column, int stretch = 0) {
    column.addWidget(captionlabel(QString::fromLatin1(caption), &dialog_));
    auto* panel = new QWidget(&dialog_);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    column.addWidget(panel, stretch);
    column.addSpacing(6);
    dialog_.framepanel(panel);
    auto* layout = new Layout(panel);
    layout->setContentsMargins(8, 5, 8, 5);
    layout->setSpacing(2);
    panel_ = panel;
    return layout;
  }
  QWidget* panel() const { return panel_; }

  QCheckBox* checkbox(Option option, const char* name, const char* caption) {
    auto* box = named(new QCheckBox(QString::fromLatin1(caption), panel_), name);
    box->setAccessibleName(box->text());
    take(option, box);
    return box;
  }

  QRadioButton* radio(Option option, const char* name, const char* caption) {
    auto* button = named(new OptionRadioButton(QString::fromLatin1(caption), panel_), name);
    button->setAccessibleName(button->text());
    take(option, button);
    return button;
  }

  QComboBox* list(Option option, const char* name, const QStringList& items,
                  const QString& accessiblename) {
    auto* combo = named(new QComboBox(panel_), name);
    combo->addItems(items);
    combo->setAccessibleName(accessiblename);
    take(option, combo);
    return combo;
  }

  // A field that takes one key combination as it is pressed.
  KeyField* keyfield(Option option, const char* name, const QString& accessiblename) {
    auto* field = named(new KeyField(panel_), name);
    field->setAccessibleName(accessiblename);
    take(option, field);
    return field;
  }

  LinkButton* link(const char* caption, void (OptionsDialog::*command)()) {
    auto* button = new LinkButton(QString::fromLatin1(caption), panel_);
    OptionsDialog* dialog = &dialog_;  // the builder is gone when the link is clicked
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [dialog, command] { (dialog->*command)(); });
    dialog_.taborder_ << button;
    return button;
  }

  void tabstop(QWidget* widget) { dialog_.taborder_ << widget; }

 private:
  void take(Option option, QWidget* control) {
    dialog_.bind(option, control);
    dialog_.taborder_ << control;
  }

  OptionsDialog& dialog_;
  QWidget* panel_ = nullptr;
};

OptionsDialog::OptionsDialog(OptionsContext context, std::function<void()> oncreate,
                             std::function<void()> ondestroy, QWidget* parent)
    : FramedDialog("TForm5", parent),
      context_(std::move(context)),
      ondestroy_(std::move(ondestroy)) {
  setWindowTitle(QStringLiteral("Options"));
  if (oncreate) oncreate();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(1, 1, 1, 1);
  outer->setSpacing(0);
  outer->addWidget(buildheading());
  auto* columns = new QHBoxLayout;
  columns->setContentsMargins(10, 8, 10, 0);
  columns->setSpacing(10);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  left->setSpacing(1);
  right->setSpacing(1);
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  outer->addLayout(columns, 1);
  Builder build(*this);
  buildactionkeys(build, *left);
  buildtray(build, *left);
  buildactionmenu(build, *left);
  buildmisc(build, *right);
  buildrestrictions(build, *right);

  // State the options hold without showing it.
  auto* monitoring = named(new QCheckBox(QStringLiteral("enabled/disabled"), this), "suiCheckBox5");
  monitoring->setAccessibleName(monitoring->text());
  bind(Option::MonitoringEnabled, monitoring);
  bind(Option::MenuCustomPosition, named(new QLabel(this), "Label17"));
  control(Option::MonitoringEnabled)->hide();
  control(Option::MenuCustomPosition)->hide();

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(10, 4, 12, 12);
  buttons->addStretch(1);
  suiImageButton2 = named(new ImageButton(QStringLiteral("Cancel"), this), "suiImageButton2");
  suiImageButton3 = named(new ImageButton(QStringLiteral("Ok"), this), "suiImageButton3");
  suiImageButton3->setDefault(true);
  buttons->addWidget(suiImageButton2);
  buttons->addSpacing(6);
  buttons->addWidget(suiImageButton3);
  outer->addLayout(buttons);
  connect(suiImageButton3, &QPushButton::clicked, this, [this] { suiImageButton3Click(); });
  connect(suiImageButton2, &QPushButton::clicked, this, [this] { suiImageButton2Click(); });
  taborder_ << suiImageButton2 << suiImageButton3;
  settaborder();

  connect(vt->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { keepselection(); });
  showalloptions();
  showselection();
  hookid_ =
      context_.settings.options().addchangehook([this](Option option) { showoption(option); });
  setFixedSize(sizeHint().expandedTo(QSize(kDesignWidth, kDesignHeight)));
}

QWidget* OptionsDialog::buildheading() {
  auto* heading = new HeadingPanel(this);
  heading->setFixedHeight(kHeadingHeight);
  auto* row = new QHBoxLayout(heading);
  row->setContentsMargins(10, 5, 12, 5);
  auto* picture = new QLabel(heading);
  picture->setPixmap(optionspicture());
  QLabel* title = captionlabel(QStringLiteral("Set program options"), heading);
  QFont large = title->font();
  large.setPointSize(12);
  title->setFont(large);
  Image3 = new HelpButton(heading);
  connect(Image3, &QToolButton::clicked, this, [this] {
    if (context_.help) context_.help();
  });
  row->addWidget(picture);
  row->addSpacing(8);
  row->addWidget(title);
  row->addStretch(1);
  row->addWidget(Image3);
  taborder_ << Image3;
  return heading;
}

void OptionsDialog::buildactionkeys(Builder& build, QVBoxLayout& column) {
  auto* keys = build.group<QVBoxLayout>("Action keys", column);
  keys->addWidget(build.checkbox(Option::ActionKeyShift, "suiCheckBox10", "Shift key"));
  keys->addWidget(build.checkbox(Option::ActionKeyCtrl, "suiCheckBox8", "Ctrl key"));
  keys->addWidget(build.checkbox(Option::ActionKeyF1ToF6, "suiCheckBox9", "F1...F6 keys"));
  keys->addWidget(build.checkbox(Option::ActionKeyF7ToF12, "suiCheckBox11", "F7...F12 keys"));
  // Stored and in force like the others, but not shown.
  build.checkbox(Option::ActionKeySpace, "suiCheckBox7", "Space bar")->hide();
  build.checkbox(Option::ActionKeyRightArrow, "suiCheckBox6", "Right arrow")->hide();
}

void OptionsDialog::buildtray(Builder& build, QVBoxLayout& column) {
  auto* tray = build.group<QGridLayout>("Tray icon settings", column);
  tray->setVerticalSpacing(3);
  const std::tuple<Option, const char*, const char*> clicks[] = {
      {Option::TraySingleClick, "suiComboBox1", "Single click"},
      {Option::TrayDoubleClick, "suiComboBox2", "Double click"},
      {Option::TrayRightClick, "suiComboBox3", "Right click"}};
  int row = 0;
  for (const auto& [option, name, caption] : clicks) {
    tray->addWidget(new QLabel(QString::fromLatin1(caption), build.panel()), row, 0);
    tray->addWidget(build.list(option, name, kTrayActions, QString::fromLatin1(caption)), row++, 1);
  }
  tray->setColumnStretch(1, 1);
}

void OptionsDialog::buildactionmenu(Builder& build, QVBoxLayout& column) {
  // The last group of its column reaches down to the foot of the other.
  auto* menu = build.group<QVBoxLayout>("Action menu", column, 1);
  menu->addWidget(
      build.checkbox(Option::AlwaysShowActionMenu, "suiCheckBox1", "Always show action menu"));
  menu->addWidget(new QLabel(QStringLiteral("Position:"), build.panel()));
  auto* positions = new QVBoxLayout;
  positions->setContentsMargins(12, 0, 0, 0);
  positions->setSpacing(2);
  positions->addWidget(
      build.radio(Option::MenuFollowsText, "suiRadioButton3", "Follow text or mouse if possible"));
  positions->addWidget(build.radio(Option::MenuFixedPosition, "suiRadioButton4", "Fixed position"));
  menu->addLayout(positions);
  Label16 = build.link("Set custom position", &OptionsDialog::Label16Click);
  menu->addWidget(Label16, 0, Qt::AlignLeft);
  menu->addStretch(1);
}

void OptionsDialog::buildmisc(Builder& build, QVBoxLayout& column) {
  auto* misc = build.group<QVBoxLayout>("Misc options", column);
  misc->addWidget(build.checkbox(Option::StartWithWindows, "suiCheckBox3", "Start at login"));
  misc->addWidget(build.checkbox(Option::SearchAsYouType, "suiCheckBox2", "Search as you type"));
  misc->addWidget(
      build.checkbox(Option::FavoritesInTray, "suiCheckBox13", "Enable Favorites menu in tray"));
  misc->addWidget(
      build.checkbox(Option::RestoreClipboard, "suiCheckBox4", "Restore original clipboard"));
  misc->addWidget(
      build.checkbox(Option::ScreenEdgeFavorites, "CheckBox1", "Favorites menu when mouse at:"));
  misc->addWidget(
      build.list(Option::ScreenEdgeZone, "ComboBox1", kScreenZones, QStringLiteral("Screen zone")));
  misc->addWidget(build.list(Option::ScreenEdgeDelay, "ComboBox2", kScreenEdgeDelays,
                             QStringLiteral("Favorites menu delay")));
  if (!context_.screenedgeunavailable.empty()) {
    for (const char* name : {"CheckBox1", "ComboBox1", "ComboBox2"}) {
      if (auto* control = findChild<QWidget*>(QString::fromLatin1(name)))
        control->setEnabled(false);
    }
    auto* why = new QLabel(QString::fromStdString(context_.screenedgeunavailable), build.panel());
    why->setObjectName(QStringLiteral("ScreenEdgeUnavailable"));
    why->setWordWrap(true);
    why->setAccessibleName(why->text());
    misc->addWidget(why);
  }
  misc->addWidget(build.checkbox(Option::QuickExpansion, "suiCheckBox14", "Quick expansion"));
  misc->addWidget(
      build.checkbox(Option::PlaceholdersInAutoText, "suiCheckBox15", "Placeholders in Auto Text"));
  auto* pickerkey = new QHBoxLayout;
  pickerkey->setSpacing(8);
  pickerkey->addWidget(new QLabel(QStringLiteral("Search picker key:"), build.panel()));
  pickerkey->addWidget(
      build.keyfield(Option::PickerKey, "PickerKey", QStringLiteral("Search picker key")), 1);
  misc->addLayout(pickerkey);
}

void OptionsDialog::buildrestrictions(Builder& build, QVBoxLayout& column) {
  auto* restrictions = build.group<QVBoxLayout>("Program restrictions", column, 1);
  restrictions->addWidget(
      build.radio(Option::DisableForListed, "suiRadioButton1", "Disable for programs in list"));
  restrictions->addWidget(build.radio(Option::EnableOnlyForListed, "suiRadioButton2",
                                      "Enable only for programs in list"));
  auto* addfrom = new QHBoxLayout;
  addfrom->setSpacing(8);
  addfrom->addWidget(new QLabel(QStringLiteral("Add from:"), build.panel()));
  Label9 = build.link("Active programs", &OptionsDialog::Label9Click);
  Label12 = build.link("Browse", &OptionsDialog::Label12Click);
  addfrom->addWidget(Label9);
  addfrom->addWidget(Label12);
  addfrom->addStretch(1);
  restrictions->addLayout(addfrom);

  // The list has no border of its own; a light frame lies one pixel outside it.
  auto* frame = new QFrame(build.panel());
  frame->setObjectName(QStringLiteral("vtframe"));
  frame->setStyleSheet(QStringLiteral("QFrame#vtframe{border:1px solid #EEEEEE;}"));
  auto* framelayout = new QVBoxLayout(frame);
  framelayout->setContentsMargins(2, 2, 2, 2);
  programlist_ = std::make_unique<ProgramListModel>(context_.settings.ignorelist());
  vt = named(new QTreeView(frame), "vt");
  vt->setAccessibleName(QStringLiteral("Programs in list"));
  vt->setModel(programlist_.get());
  vt->setHeaderHidden(true);
  vt->setRootIsDecorated(false);
  vt->setFrameShape(QFrame::NoFrame);
  vt->setSelectionMode(QAbstractItemView::ExtendedSelection);
  vt->setIconSize({16, 16});
  // The list takes the height the other groups leave.
  vt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  vt->setMinimumHeight(60);
  framelayout->addWidget(vt);
  build.tabstop(vt);
  restrictions->addWidget(frame, 1);
  Label7 = build.link("Remove selected", &OptionsDialog::Label7Click);
  restrictions->addWidget(Label7, 0, Qt::AlignRight);
}

OptionsDialog::~OptionsDialog() {
  context_.settings.options().removechangehook(hookid_);
  if (ondestroy_) ondestroy_();
}

void OptionsDialog::bind(Option option, QWidget* control) {
  controls_[static_cast<std::size_t>(option)] = control;
  Options& options = context_.settings.options();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::toggled, this,
            [&options, option](bool checked) { options.setboolean(option, checked); });
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    connect(combo, &QComboBox::currentIndexChanged, this, [this, &options, option](int index) {
      if (!options.setitemindex(option, index)) showoption(option);
    });
  } else if (auto* field = qobject_cast<QKeySequenceEdit*>(control)) {
    // A combination taken, or the field cleared.
    auto changed = [field, &options, option] {
      options.settext(option,
                      field->keySequence().toString(QKeySequence::PortableText).toStdString());
    };
    connect(field, &QKeySequenceEdit::editingFinished, this, changed);
    connect(field, &QKeySequenceEdit::keySequenceChanged, this, changed);
  }
}

void OptionsDialog::showoption(Option option) {
  QWidget* shown = control(option);
  if (shown == nullptr) return;
  const Options& options = context_.settings.options();
  const QSignalBlocker quiet(shown);
  if (auto* button = qobject_cast<QAbstractButton*>(shown)) {
    button->setChecked(options.boolean(option));
  } else if (auto* combo = qobject_cast<QComboBox*>(shown)) {
    combo->setCurrentIndex(options.itemindex(option));
  } else if (auto* label = qobject_cast<QLabel*>(shown)) {
    label->setText(qtext(options.text(option)));
  } else if (auto* field = qobject_cast<QKeySequenceEdit*>(shown)) {
    // Told of its own change while a key is being taken, the field is left
    // to finish taking it.
    const QKeySequence keys(qtext(options.text(option)), QKeySequence::PortableText);
    if (field->keySequence() != keys) field->setKeySequence(keys);
  }
}

void OptionsDialog::showalloptions() {
  for (const OptionSpec& entry : kOptionTable) showoption(entry.option);
}

void OptionsDialog::settaborder() {
  for (qsizetype i = 1; i < taborder_.size(); ++i) setTabOrder(taborder_[i - 1], taborder_[i]);
}

void OptionsDialog::showEvent(QShowEvent* event) {
  FramedDialog::showEvent(event);
  control(Option::ActionKeyShift)->setFocus();
  raise();
  activateWindow();
}

void OptionsDialog::rebuildvktriggers() {
  if (context_.setvk_triggers) context_.setvk_triggers();
}

void OptionsDialog::suiImageButton3Click() {
  OptionSettings& settings = context_.settings;
  settings.rebuildignorenames();
  rebuildvktriggers();
  if (!anyactionkey(settings.options())) {
    context_.prompts.warning(this, QStringLiteral("Warning!"),
                             QStringLiteral("Please set at least one Action key"));
    return;
  }
  try {
    settings.saveignorelist();
    settings.saveoptions();
  } catch (const std::exception& error) {
    if (context_.report) context_.report(error.what());
    return;
  }
  if (context_.setscreenedgedelay)
    context_.setscreenedgedelay(
        screenedgedelay(settings.options().itemindex(Option::ScreenEdgeDelay)));
  rebuildvktriggers();
  accept();
}

void OptionsDialog::suiImageButton2Click() {
  context_.settings.reload();
  programlist_->reset();
  showselection();
  rebuildvktriggers();
  QDialog::reject();
}

void OptionsDialog::reject() {
  suiImageButton2Click();
}

void OptionsDialog::addtoignorelist(const std::string& path) {
  IgnoreNames listed;
  fillignorelist(context_.settings.ignorelist(), false, true, listed);
  if (listed.contains(filenamepart(path))) return;
  programlist_->append(path);
}

void OptionsDialog::Label9Click() {
  if (editor_ != nullptr)
    editor_->popupactiveprograms(Label9->mapToGlobal(QPoint(0, Label9->height())));
}

void OptionsDialog::Label12Click() {
  if (const auto chosen =
          context_.prompts.choosefile(this, QString::fromLatin1(kApplicationFilter)))
    addtoignorelist(chosen->toStdString());
}

void OptionsDialog::Label7Click() {
  std::vector<int> rows;
  for (const QModelIndex& index : vt->selectionModel()->selectedRows()) rows.push_back(index.row());
  programlist_->removerows(std::move(rows));
}

void OptionsDialog::Label16Click() {
  const std::string& stored = context_.settings.options().text(Option::MenuCustomPosition);
  const std::optional<ScreenPoint> position = parsecustomposition(stored);
  if (!position) {
    if (context_.report) context_.report("'" + stored + "' is not a valid position");
    return;
  }
  if (marker_ == nullptr) return;
  marker_->move(position->left, position->top);
  if (marker_->exec() != QDialog::Accepted) return;
  context_.settings.options().settext(Option::MenuCustomPosition,
                                      customposition(marker_->confirmed()));
}

void OptionsDialog::keepselection() {
  const QItemSelectionModel& selection = *vt->selectionModel();
  for (int row = 0; row < programlist_->rowCount(); ++row) {
    if (TreeNode* entry = programlist_->entry(row))
      entry->selected = selection.isRowSelected(row, {});
  }
}

void OptionsDialog::showselection() {
  QItemSelection selected;
  for (int row = 0; row < programlist_->rowCount(); ++row) {
    if (programlist_->entry(row)->selected) {
      const QModelIndex index = programlist_->index(row);
      selected.select(index, index);
    }
  }
  vt->selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
}

}  // namespace wl
