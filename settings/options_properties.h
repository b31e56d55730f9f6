#pragma once
// The options as the properties of the options dialog, section "Form5" of
// settings.ini.

#include "settings/options.h"
#include "settings/settings_store.h"

namespace wl {

inline constexpr std::string_view kSettingsFileName = "settings.ini";
inline constexpr std::string_view kOptionsOwnerName = "Form5";

class OptionsProperties : public PropertyOwner {
 public:
  explicit OptionsProperties(Options& options) : options_(options) {}

  std::string_view ownername() const override { return kOptionsOwnerName; }
  std::optional<std::string> propertytext(std::string_view key) const override;
  bool setpropertytext(std::string_view key, std::string_view value) override;

 private:
  Options& options_;
};

}  // namespace wl
