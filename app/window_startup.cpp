#include "app/window_startup.h"

namespace wl {

namespace {

const char* const kFontHint = "-Click to set font\n-Right click to restore original font";

// Keyboard monitoring waits for the actions, without which there is nothing
// to watch for, and for the mouse hook, without which a click that moves the
// caret goes unseen and an expansion could erase the wrong characters.
const std::vector<std::string> kMonitoringNeeds = {"loadworkingset", "setmousehook"};

}  // namespace

// Each step runs unless a step it needs failed: the window, its fonts and the
// mouse hook come up whatever became of the working set.
std::vector<StartupStep> WindowStartup::steps() {
  Program& program = parts_.program;
  LibraryPanel& library = parts_.library;
  return {
      {"searchbox", [&library] { library.commandbar().FlatEdit1->setFixedHeight(21); }},
      {"hints",
       [&library] {
         for (QToolButton* caption : {library.groupscaption(), library.actionscaption()})
           caption->setToolTip(QString::fromLatin1(kFontHint));
       }},
      // Loading does not need this step: a working set already in place
      // loads without a default set to copy.
      {"workingset", [&program] { program.prepareworkingset(); }},
      {"loadworkingset",
       [&program, &library] {
         library.groups().reshape([&program] { program.loadworkingset(); });
       }},
      {"windowposition", [this] { parts_.placement.load(parts_.program.settingsfolder()); }},
      {"viewfonts",
       [this] {
         parts_.groupsfont.read();
         parts_.actionsfont.read();
       }},
      {"setmousehook", [&program] { program.setmousehook(); }},
      // A hook that did not start is logged; the window still shows its group.
      {"startmonitoring",
       [this] {
         if (!parts_.program.startmonitoring()) parts_.log.add(kKeyHookNotStarted, "TForm1");
       },
       kMonitoringNeeds},
      {"firstgroup",
       [&library] {
         library.selectfirstgroup();
         library.enablebuttons();
         library.showfocusedgroup();
       },
       {"loadworkingset"}},
  };
}

const StartupOutcome& WindowStartup::run() {
  outcome_ = runstartup(steps(), parts_.log, "TForm1");
  return outcome_;
}

MonitoringOffCause WindowStartup::monitoringoffcause() const {
  for (const std::string& need : kMonitoringNeeds) {
    if (outcome_.completedstep(need)) continue;
    return need == "setmousehook" ? MonitoringOffCause::MouseHook : MonitoringOffCause::WorkingSet;
  }
  return keyboardhookcause();
}

MonitoringOffCause WindowStartup::keyboardhookcause() const {
  return parts_.program.services().typingunwatched().empty() ? MonitoringOffCause::KeyboardHook
                                                             : MonitoringOffCause::Desktop;
}

std::string WindowStartup::monitoringoffwarning(MonitoringOffCause cause) const {
  std::string detail;
  if (cause == MonitoringOffCause::WorkingSet) {
    // The missing default set or settings folder says more than the missing
    // working set it led to.
    const std::string* failure = outcome_.failure("workingset");
    if (failure == nullptr) failure = outcome_.failure("loadworkingset");
    if (failure != nullptr) detail = *failure;
  } else if (cause == MonitoringOffCause::Desktop) {
    detail = parts_.program.services().typingunwatched();
  }
  return wl::monitoringoffwarning(cause, detail, parts_.program.settingsfolder());
}

}  // namespace wl
