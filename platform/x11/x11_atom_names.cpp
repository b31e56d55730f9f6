#include "platform/x11/x11_atom_names.h"

namespace wl {

void AtomNames::remember(Atom atom, const std::string& name) {
  atoms_[name] = atom;
  names_[atom] = name;
}

Atom AtomNames::atom(const std::string& name) {
  return atoms({name}).front();
}

std::vector<Atom> AtomNames::atoms(const std::vector<std::string>& names) {
  std::vector<char*> unknown;
  for (const std::string& name : names) {
    if (!atoms_.contains(name)) unknown.push_back(const_cast<char*>(name.c_str()));
  }
  if (!unknown.empty()) {
    std::vector<Atom> found(unknown.size(), None);
    if (XInternAtoms(display_, unknown.data(), static_cast<int>(unknown.size()), False,
                     found.data())) {
      for (std::size_t i = 0; i < unknown.size(); ++i) remember(found[i], unknown[i]);
    }
  }
  std::vector<Atom> result;
  for (const std::string& name : names) {
    const auto known = atoms_.find(name);
    result.push_back(known == atoms_.end() ? None : known->second);
  }
  return result;
}

std::string AtomNames::name(Atom atom) {
  return names({atom}).front();
}

std::vector<std::string> AtomNames::names(const std::vector<Atom>& atoms) {
  std::vector<Atom> unknown;
  for (Atom atom : atoms) {
    if (atom != None && !names_.contains(atom)) unknown.push_back(atom);
  }
  if (!unknown.empty()) {
    std::vector<char*> found(unknown.size(), nullptr);
    // A bad atom fails the whole request: then each is asked alone.
    if (XGetAtomNames(display_, unknown.data(), static_cast<int>(unknown.size()), found.data())) {
      for (std::size_t i = 0; i < unknown.size(); ++i) {
        remember(unknown[i], found[i]);
        XFree(found[i]);
      }
    } else {
      for (Atom atom : unknown) {
        if (char* one = XGetAtomName(display_, atom)) {
          remember(atom, one);
          XFree(one);
        }
      }
    }
  }
  std::vector<std::string> result;
  for (Atom atom : atoms) {
    const auto known = names_.find(atom);
    result.push_back(known == names_.end() ? std::string() : known->second);
  }
  return result;
}

}  // namespace wl
