#pragma once
// The settings store: saves and loads named properties of one window, its
// owner, in one section of an INI file.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"

namespace wl {

// The named properties of a window: "control.property", or a property of the
// window itself by its name alone, looked up without regard to letter case.
class PropertyOwner {
 public:
  virtual ~PropertyOwner() = default;
  // The window's name, which names its section.
  virtual std::string_view ownername() const = 0;
  // The value as the file holds it; nothing when there is no such property.
  virtual std::optional<std::string> propertytext(std::string_view key) const = 0;
  // Sets the property as a change by the user would; false when there is no
  // such property or the text does not convert (the property keeps its state).
  virtual bool setpropertytext(std::string_view key, std::string_view value) = 0;
};

class SettingsStore {
 public:
  SettingsStore(PropertyOwner& owner, std::span<const std::string_view> storedprops);

  std::filesystem::path IniFile;
  // Entries as listed: they are trimmed only when written.
  std::vector<std::string> StoredProps;

  // Replaces the owner's section of IniFile by the current values of every
  // entry of StoredProps, in list order; other sections stay. The file is
  // replaced atomically. Raises SetFileError when an existing file cannot be
  // read (it is then left alone) or the new file cannot be written.
  void SaveSettings();
  // Applies the owner's section of IniFile, key by key in file order. Raises
  // SetFileError when the file cannot be read.
  void LoadSettings();

  // The same two steps on a document in memory.
  void writesection(IniDocument& document) const;
  void applysection(const IniDocument& document);

 private:
  PropertyOwner& owner_;
};

}  // namespace wl
