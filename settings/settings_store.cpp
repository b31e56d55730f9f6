/*
 * Moves property values between an owner and its section of an INI file, with an in-memory
 * document in between. Saving reads the existing file first and exchanges one section in it;
 * loading hands the section's entries back to the owner.
 */
#include "settings/settings_store.h"

#include "base/file_io.h"
#include "settings/text_rules.h"

namespace wl {
namespace {

IniDocument readdocument(const std::filesystem::path& path) {
  const Bytes bytes = readfile(path);
  return IniDocument(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

SettingsStore::SettingsStore(PropertyOwner& owner, std::span<const std::string_view> storedprops)
    : StoredProps(storedprops.begin(), storedprops.end()), owner_(owner) {}

void SettingsStore::writesection(IniDocument& document) const {
  std::vector<IniEntry> entries;
  for (const std::string& entry : StoredProps) {
    const std::string_view key = trimcontrols(entry);
    if (key.empty()) continue;
    // A property the owner does not know is left out, so the new section has no line for it.
    if (auto value = owner_.propertytext(key)) entries.push_back({std::string(key), *value});
  }
  document.replacesection(owner_.ownername(), entries);
}

void SettingsStore::applysection(const IniDocument& document) {
  for (const IniEntry& entry : document.section(owner_.ownername())) {
    // An empty value leaves the property as it was; a refused one is passed over and the loop goes
    // on.
    if (!entry.value.empty()) owner_.setpropertytext(entry.key, entry.value);
  }
}

void SettingsStore::SaveSettings() {
  std::error_code error;
  // Without a file, saving starts from an empty document.
  const bool exists = std::filesystem::exists(IniFile, error);
  IniDocument document = exists ? readdocument(IniFile) : IniDocument();
  writesection(document);
  const std::string text = document.text();
  writefileatomically(IniFile, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                      FileAccess::OwnerOnly);
}

void SettingsStore::LoadSettings() {
  applysection(readdocument(IniFile));
}

}  // namespace wl
