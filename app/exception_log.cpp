#include "app/exception_log.h"

#include <iostream>

namespace wl {

std::string exceptionline(std::string_view message, std::string_view classname) {
  std::string line = "[EXCEPTION] ";
  line.append(message).append("_").append(classname);
  return line;
}

void ExceptionLog::add(std::string_view message, std::string_view classname) {
  lines_.push_back(exceptionline(message, classname));
  std::cerr << lines_.back() << std::endl;
}

}  // namespace wl
