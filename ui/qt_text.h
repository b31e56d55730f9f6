#pragma once
// The program keeps its texts in UTF-8; the widgets show QStrings.

#include <QString>
#include <string_view>

namespace wl {

inline QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace wl
