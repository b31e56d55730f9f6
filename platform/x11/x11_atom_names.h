#pragma once
// Atoms and their names on one connection, remembered once asked: the
// clipboard turns the targets it saves into names and back for every save
// and restore. Internal to platform/x11: includes Xlib.

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <vector>

namespace wl {

class AtomNames {
 public:
  explicit AtomNames(Display* display) : display_(display) {}

  Atom atom(const std::string& name);
  // Several at once: one round trip for those not yet known.
  std::vector<Atom> atoms(const std::vector<std::string>& names);
  // Empty for an atom the server does not know.
  std::string name(Atom atom);
  std::vector<std::string> names(const std::vector<Atom>& atoms);

 private:
  void remember(Atom atom, const std::string& name);
  Display* display_;
  std::map<std::string, Atom> atoms_;
  std::map<Atom, std::string> names_;
};

}  // namespace wl
