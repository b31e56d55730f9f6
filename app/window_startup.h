#pragma once
// The main window's start-up steps: the search box and the hints, the
// working set loaded into the groups tree, the window's place, the views'
// fonts, the mouse hook, keyboard monitoring and the first group shown. A
// step that fails takes only the steps that need it along; afterwards the
// outcome tells why keyboard monitoring is off, when it is.

#include <string>
#include <vector>

#include "app/exception_log.h"
#include "app/program.h"
#include "app/startup_messages.h"
#include "app/startup_sequence.h"
#include "app/view_font.h"
#include "app/window_placement.h"
#include "ui/library_panel.h"

namespace wl {

class WindowStartup {
 public:
  struct Parts {
    Program& program;
    LibraryPanel& library;
    WindowPlacement& placement;
    ViewFont& groupsfont;
    ViewFont& actionsfont;
    ExceptionLog& log;
  };
  explicit WindowStartup(Parts parts) : parts_(parts) {}

  // Runs the steps once; the names of those that completed.
  const StartupOutcome& run();
  const StartupOutcome& outcome() const { return outcome_; }
  // The first step monitoring needs that did not complete, or the keyboard
  // hook itself.
  MonitoringOffCause monitoringoffcause() const;
  // Why the keyboard hook itself did not start: the desktop's lack, if any.
  MonitoringOffCause keyboardhookcause() const;
  // The warning box's text for `cause`, with the failure that led to it.
  std::string monitoringoffwarning(MonitoringOffCause cause) const;

 private:
  std::vector<StartupStep> steps();

  Parts parts_;
  StartupOutcome outcome_;
};

}  // namespace wl
