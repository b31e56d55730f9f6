#include "ui/action_texts.h"

namespace wl {

std::string contenttext(const mynode& record) {
  std::string text = record.text;
  const char kind = actionkind(record);
  const std::size_t separator = text.find("???");
  if (kind == '2' && separator != std::string::npos) {
    text.erase(separator, 3);
  } else if (kind == '4') {
    text = text.substr(0, separator) + "   ***********";
  }
  if (const std::size_t lineend = text.find("\r\n"); lineend != std::string::npos)
    text.erase(lineend, 2);
  return text;
}

}  // namespace wl
