#include "settings/ini_document.h"

#include <algorithm>

#include "base/utf.h"
#include "settings/text_rules.h"

namespace wl {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> keyvalue(std::string_view line) {
  const std::string_view trimmed = trimcontrols(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = trimcontrols(trimmed.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return KeyValue{key, trimcontrols(trimmed.substr(equals + 1))};
}

std::string onelinevalue(std::string_view value) {
  std::string line(value);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

}  // namespace

std::optional<std::string_view> iniheadername(std::string_view line) {
  const std::string_view trimmed = trimcontrols(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trimcontrols(trimmed.substr(1, close - 1));
}

IniDocument::IniDocument(std::string_view content) {
  std::string converted;
  if (content.starts_with(kUtf16LeBom)) {
    content.remove_prefix(kUtf16LeBom.size());
    converted =
        utf16lebytesto8({reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
    content = converted;
  }
  if (content.starts_with(kUtf8Bom)) {
    bom_ = kUtf8Bom;
    content.remove_prefix(kUtf8Bom.size());
  }
  bool newlinefound = false;
  while (!content.empty()) {
    const std::size_t lf = content.find('\n');
    std::string_view text = content.substr(0, lf);
    std::string_view end;
    if (lf != std::string_view::npos) {
      end = "\n";
      if (text.ends_with('\r')) {
        text.remove_suffix(1);
        end = "\r\n";
      }
      if (!newlinefound) newline_ = end;
      newlinefound = true;
    }
    lines_.push_back({std::string(text), std::string(end)});
    content.remove_prefix(lf == std::string_view::npos ? content.size() : lf + 1);
  }
}

std::string IniDocument::text() const {
  std::string out = bom_;
  for (const Line& line : lines_) out.append(line.text).append(line.end);
  return out;
}

std::vector<IniEntry> IniDocument::section(std::string_view name) const {
  std::vector<IniEntry> entries;
  bool inside = false;
  for (const Line& line : lines_) {
    if (const auto header = iniheadername(line.text)) {
      inside = equalnocase(*header, name);
      continue;
    }
    if (!inside) continue;
    const auto pair = keyvalue(line.text);
    if (!pair) continue;
    const bool seen = std::any_of(entries.begin(), entries.end(), [&](const IniEntry& entry) {
      return equalnocase(entry.key, pair->key);
    });
    if (!seen) entries.push_back({std::string(pair->key), std::string(pair->value)});
  }
  return entries;
}

void IniDocument::replacesection(std::string_view name, std::span<const IniEntry> entries) {
  const bool present = std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    const auto header = iniheadername(line.text);
    return header && equalnocase(*header, name);
  });
  if (!present && !lines_.empty() && lines_.back().end.empty()) endlastline();

  std::vector<Line> fresh;
  fresh.push_back({"[" + std::string(name) + "]", newline_});
  for (const IniEntry& entry : entries) {
    fresh.push_back({entry.key + "=" + onelinevalue(entry.value), newline_});
  }

  std::vector<Line> kept;
  kept.reserve(lines_.size() + fresh.size());
  bool inside = false;
  for (Line& line : lines_) {
    if (const auto header = iniheadername(line.text)) {
      const bool wasinside = inside;
      inside = equalnocase(*header, name);
      if (inside && !wasinside && !fresh.empty()) {
        kept.insert(kept.end(), std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
        fresh.clear();
      }
    }
    if (!inside) kept.push_back(std::move(line));
  }
  kept.insert(kept.end(), std::make_move_iterator(fresh.begin()),
              std::make_move_iterator(fresh.end()));
  lines_ = std::move(kept);
}

// A carriage return that ends the file becomes, with the line feed added,
// the line's CR LF end; in a file of that one line it sets the file's line end.
void IniDocument::endlastline() {
  Line& last = lines_.back();
  if (!last.text.ends_with('\r')) {
    last.end = newline_;
    return;
  }
  last.text.pop_back();
  last.end = "\r\n";
  if (lines_.size() == 1) newline_ = last.end;
}

}  // namespace wl
