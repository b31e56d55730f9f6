// INI reader and settings store: any file content loads without harm, the
// reader keeps every byte, and saving after a load is stable.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/ini_document.h"
#include "settings/options_properties.h"
#include "settings/text_rules.h"
#include "settings/window_geometry.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// Loads both windows' sections from the document, then writes them back.
std::string loadandsave(std::string_view content, wl::Options& options) {
  wl::IniDocument document(content);
  wl::OptionsProperties properties(options);
  wl::SettingsStore store(properties, wl::kOptionStoredProps);
  wl::WindowGeometry geometry = wl::defaultgeometry({1920, 1080});
  wl::GeometryProperties geometryproperties(geometry);
  wl::SettingsStore geometrystore(geometryproperties, wl::kGeometryStoredProps);
  store.applysection(document);
  geometrystore.applysection(document);
  store.writesection(document);
  geometrystore.writesection(document);
  return document.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!input.starts_with("\xFF\xFE")) check(wl::IniDocument(input).text() == input);

  wl::Options options;
  const std::string saved = loadandsave(input, options);
  const auto section = wl::IniDocument(saved).section(wl::kOptionsOwnerName);
  check(section.size() == wl::kOptionCount);
  for (std::size_t i = 0; i < section.size(); ++i) {
    check(section[i].key == wl::trimcontrols(wl::kOptionStoredProps[i]));
  }

  // Loading what was saved gives the same values, and saving them the same file.
  wl::Options reloaded;
  check(loadandsave(saved, reloaded) == saved);
  for (const wl::OptionSpec& entry : wl::kOptionTable) {
    check(reloaded.valuetext(entry.option) ==
          section[static_cast<std::size_t>(entry.option)].value);
  }
  return 0;
}
