#pragma once
// The options dialog (`TForm5`): every option of the program in five groups.
// The options live in the program's one `Options`; the controls show them and
// change them at once, so each change is in force as soon as it is made. Ok
// confirms (the files are written), Cancel takes back (the files are read
// again). Created hidden at start-up; its creation loads the options and its
// destruction writes settings.ini.

#include <QAbstractButton>
#include <QDialog>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "settings/option_settings.h"
#include "ui/dialog_look.h"
#include "ui/framed_dialog.h"
#include "ui/program_list_model.h"
#include "ui/user_prompts.h"

namespace wl {

class ItemEditor;
class PositionMarker;

// What the dialog needs of the program.
struct OptionsContext {
  OptionSettings& settings;
  std::function<void()> setvk_triggers;  // rebuilds the action-key set
  // Sets the screen-edge Favorites delay (`Timer7`), in milliseconds.
  std::function<void(int milliseconds)> setscreenedgedelay;
  std::function<void()> help;
  ErrorReport report;  // what failed unexpectedly, for the exception log
  UserPrompts& prompts;
  // Empty where the screen-edge menu works; else why it cannot (the desktop
  // tells no program where the pointer is outside its own windows).
  std::string screenedgeunavailable = {};
};

// True when at least one of the six action-key options is set.
bool anyactionkey(const Options& options);

class OptionsDialog : public FramedDialog {
 public:
  OptionsDialog(OptionsContext context, std::function<void()> oncreate,
                std::function<void()> ondestroy, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // The item editor lends its Active Programs menu; the marker places the
  // custom position.
  void setitemeditor(ItemEditor* editor) { editor_ = editor; }
  void setmarker(PositionMarker* marker) { marker_ = marker; }

  void suiImageButton3Click();  // Ok
  void suiImageButton2Click();  // Cancel
  void reject() override;       // Escape and closing: Cancel
  // Adds a ticked entry unless a program of that file name is listed.
  void addtoignorelist(const std::string& path);
  void Label9Click();   // "Active programs"
  void Label12Click();  // "Browse"
  void Label7Click();   // "Remove selected"
  void Label16Click();  // "Set custom position"

  // The control that shows `option`.
  QWidget* control(Option option) const { return controls_[static_cast<std::size_t>(option)]; }
  ProgramListModel& programlist() { return *programlist_; }

  QTreeView* vt = nullptr;  // the program list
  LinkButton* Label16 = nullptr;
  LinkButton* Label9 = nullptr;
  LinkButton* Label12 = nullptr;
  LinkButton* Label7 = nullptr;
  HelpButton* Image3 = nullptr;
  ImageButton* suiImageButton3 = nullptr;  // "Ok"
  ImageButton* suiImageButton2 = nullptr;  // "Cancel"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class Builder;
  QWidget* buildheading();
  void buildactionkeys(Builder& build, QVBoxLayout& column);
  void buildtray(Builder& build, QVBoxLayout& column);
  void buildactionmenu(Builder& build, QVBoxLayout& column);
  void buildmisc(Builder& build, QVBoxLayout& column);
  void buildrestrictions(Builder& build, QVBoxLayout& column);
  void showoption(Option option);
  void showalloptions();
  void bind(Option option, QWidget* control);
  void settaborder();
  void rebuildvktriggers();
  // The list's selection is part of the entries (ignorelist.dat keeps it).
  void keepselection();
  void showselection();

  OptionsContext context_;
  std::function<void()> ondestroy_;
  ItemEditor* editor_ = nullptr;
  PositionMarker* marker_ = nullptr;
  std::array<QWidget*, kOptionCount> controls_{};
  std::unique_ptr<ProgramListModel> programlist_;
  QList<QWidget*> taborder_;
  std::size_t hookid_ = 0;
};

}  // namespace wl
