#include "settings/options.h"

#include <charconv>
#include <strings.h>

namespace wl {

const std::array<OptionSpec, kOptionCount> kOptionTable = {{
    {Option::AlwaysShowActionMenu, "suiCheckBox1.checked", OptionType::Boolean, "False", 0, 0},
    {Option::FavoritesInTray, "suiCheckBox13.checked", OptionType::Boolean, "True", 0, 0},
    {Option::SearchAsYouType, "suiCheckBox2.checked", OptionType::Boolean, "True", 0, 0},
    {Option::StartWithWindows, "suiCheckBox3.checked", OptionType::Boolean, "True", 0, 0},
    {Option::RestoreClipboard, "suiCheckBox4.checked", OptionType::Boolean, "True", 0, 0},
    {Option::MonitoringEnabled, "suiCheckBox5.checked", OptionType::Boolean, "True", 0, 0},
    {Option::ActionKeyRightArrow, "suiCheckBox6.checked", OptionType::Boolean, "False", 0, 0},
    {Option::ActionKeySpace, "suiCheckBox7.checked", OptionType::Boolean, "False", 0, 0},
    {Option::ActionKeyCtrl, "suiCheckBox8.checked", OptionType::Boolean, "True", 0, 0},
    {Option::ActionKeyF1ToF6, "suiCheckBox9.checked", OptionType::Boolean, "False", 0, 0},
    {Option::ActionKeyShift, "suiCheckBox10.checked", OptionType::Boolean, "True", 0, 0},
    {Option::ActionKeyF7ToF12, "suiCheckBox11.checked", OptionType::Boolean, "False", 0, 0},
    {Option::TraySingleClick, "suiComboBox1.itemindex", OptionType::ItemIndex, "1", 0, 3},
    {Option::TrayDoubleClick, "suiComboBox2.itemindex", OptionType::ItemIndex, "0", 0, 3},
    {Option::TrayRightClick, "suiComboBox3.itemindex", OptionType::ItemIndex, "2", 0, 3},
    {Option::DisableForListed, "suiRadioButton1.checked", OptionType::Boolean, "True", 1, 0},
    {Option::EnableOnlyForListed, "suiRadioButton2.checked", OptionType::Boolean, "False", 1, 0},
    {Option::MenuFollowsText, "suiRadioButton3.checked", OptionType::Boolean, "True", 2, 0},
    {Option::MenuFixedPosition, "suiRadioButton4.checked", OptionType::Boolean, "False", 2, 0},
    {Option::MenuCustomPosition, "label17.caption", OptionType::Text, "1@1", 0, 0},
    {Option::ScreenEdgeFavorites, "checkbox1.checked", OptionType::Boolean, "False", 0, 0},
    {Option::ScreenEdgeZone, "Combobox1.itemindex", OptionType::ItemIndex, "0", 0, 4},
    {Option::ScreenEdgeDelay, "Combobox2.itemindex", OptionType::ItemIndex, "2", 0, 5},
}};

const std::array<std::string_view, kOptionCount> kOptionStoredProps = {
    "suiCheckBox1.checked",    "suiCheckBox13.checked",   "suiCheckBox2.checked",
    "suiCheckBox3.checked",    "suiCheckBox4.checked",    "suiCheckBox5.checked",
    "suiCheckBox6.checked",    "suiCheckBox7.checked",    "suiCheckBox8.checked",
    "suiCheckBox9.checked",    "suiCheckBox10.checked",   "suiCheckBox11.checked",
    "suiComboBox1.itemindex",  "suiComboBox2.itemindex",  "suiComboBox3.itemindex",
    "suiRadioButton1.checked", "suiRadioButton2.checked", "suiRadioButton3.checked",
    "suiRadioButton4.checked", "label17.caption",         "checkbox1.checked\v",
    "Combobox1.itemindex",     "Combobox2.itemindex",
};

const OptionSpec& optionspec(Option option) {
  return kOptionTable[static_cast<std::size_t>(option)];
}

std::optional<Option> findoption(std::string_view key) {
  for (const OptionSpec& spec : kOptionTable) {
    if (spec.key.size() == key.size() &&
        ::strncasecmp(spec.key.data(), key.data(), key.size()) == 0) {
      return spec.option;
    }
  }
  return std::nullopt;
}

Options::Options() { resettodefaults(); }

void Options::resettodefaults() {
  for (const OptionSpec& spec : kOptionTable) {
    const std::size_t i = index(spec.option);
    booleans_[i] = spec.defaultvalue == "True";
    integers_[i] = spec.type == OptionType::ItemIndex ? spec.defaultvalue[0] - '0' : 0;
    texts_[i] = spec.type == OptionType::Text ? std::string(spec.defaultvalue) : std::string();
  }
}

void Options::setboolean(Option option, bool value) {
  const OptionSpec& spec = optionspec(option);
  booleans_[index(option)] = value;
  if (value && spec.radiogroup != 0) {
    for (const OptionSpec& other : kOptionTable) {
      if (other.radiogroup == spec.radiogroup && other.option != option &&
          booleans_[index(other.option)]) {
        booleans_[index(other.option)] = false;
        notify(other.option);
      }
    }
  }
  notify(option);
}

bool Options::setitemindex(Option option, int value) {
  const OptionSpec& spec = optionspec(option);
  if (value < -1 || value >= spec.itemcount) return false;
  integers_[index(option)] = value;
  notify(option);
  return true;
}

void Options::settext(Option option, std::string value) {
  texts_[index(option)] = std::move(value);
  notify(option);
}

std::string Options::valuetext(Option option) const {
  switch (optionspec(option).type) {
    case OptionType::Boolean:
      return boolean(option) ? "True" : "False";
    case OptionType::ItemIndex:
      return std::to_string(itemindex(option));
    case OptionType::Text:
      break;
  }
  return text(option);
}

bool Options::setfromtext(Option option, std::string_view value) {
  switch (optionspec(option).type) {
    case OptionType::Boolean:
      if (value.size() == 4 && ::strncasecmp(value.data(), "true", 4) == 0) {
        setboolean(option, true);
      } else if (value.size() == 5 && ::strncasecmp(value.data(), "false", 5) == 0) {
        setboolean(option, false);
      } else {
        return false;
      }
      return true;
    case OptionType::ItemIndex: {
      int number = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (error != std::errc() || end != value.data() + value.size()) return false;
      return setitemindex(option, number);
    }
    case OptionType::Text:
      break;
  }
  settext(option, std::string(value));
  return true;
}

}  // namespace wl
