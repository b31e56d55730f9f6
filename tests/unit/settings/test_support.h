#pragma once
// Helpers of the settings tests: a temporary folder, whole-file text, and a
// start-up entry service that records what it is asked to do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/autostart.h"

namespace wl::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wl-settings-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string readtext(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writetext(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

class RecordingAutostart : public Autostart {
 public:
  void writeentry(std::string_view name, const StartupCommand& command) override {
    ++writes;
    if (fail) throw AutostartError("cannot write the start-up entry");
    entries[std::string(name)] = command.program.string() + " " + command.argument;
  }
  void deleteentry(std::string_view name) override {
    ++deletes;
    entries.erase(std::string(name));
  }

  std::map<std::string, std::string> entries;  // name -> "program argument"
  int writes = 0;
  int deletes = 0;
  bool fail = false;
};

}  // namespace wl::test
