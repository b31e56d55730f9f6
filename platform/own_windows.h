#pragma once
// What the engine needs to know about this program's own windows.

#include "platform/windows.h"

namespace wl {

class OwnWindows {
 public:
  virtual ~OwnWindows() = default;

  // True while the item editor or the options dialog is shown, or the groups
  // tree or the actions list is editing a cell in place: typing there must
  // not expand triggers.
  virtual bool editingopen() = 0;

  // The hidden window that owns every popup menu of the program.
  virtual WindowHandle popupmenuowner() = 0;
};

}  // namespace wl
