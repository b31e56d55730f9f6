// wlset: prints, builds and checks set files.
//   wlset dump FILE        the set (plain, or this user's protected working set) as JSON
//   wlset build JSON OUT   a plain set file from that JSON
//   wlset check FILE       exit 0 when the file loads, else print the error and exit 1

#include <fstream>
#include <iostream>

#include "base/file_io.h"
#include "library/set_file.h"
#include "library/working_set.h"
#include "platform/sodium/sodium_data_protection.h"
#include "tools/wlset/set_json.h"

namespace {

constexpr std::string_view kUsage =
    "usage: wlset dump FILE | wlset build JSON OUT | wlset check FILE\n"
    "  dump FILE        the set (plain, or this user's protected working set) as JSON\n"
    "  build JSON OUT   a plain set file from that JSON, readable by its owner alone\n"
    "  check FILE       exit 0 when the file loads, else print the error and exit 1\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

// Plain bytes of a set file, unprotecting this user's working set when needed.
wl::Bytes readset(const std::filesystem::path& path) {
  wl::SodiumDataProtection protection(wl::SodiumDataProtection::defaultkeyfile());
  return wl::readsetfileplain(path, protection);
}

int dump(const std::filesystem::path& path) {
  const wl::Bytes bytes = readset(path);
  wl::ItemTree tree;
  wl::loadtreeviewfrombytes(tree, bytes);
  std::cout << wl::treetojson(tree, wl::setfileversion(bytes)).dump(2) << '\n';
  return 0;
}

int build(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::ifstream in(source);
  if (!in) throw std::runtime_error("cannot read " + source.string());
  wl::ItemTree tree;
  wl::treefromjson(nlohmann::json::parse(in), tree);
  wl::savetreeviewtofile(tree, target);
  return 0;
}

int check(const std::filesystem::path& path) {
  wl::ItemTree tree;
  wl::loadtreeviewfrombytes(tree, readset(path));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  try {
    if (args.size() == 2 && args[0] == "dump") return dump(args[1]);
    if (args.size() == 3 && args[0] == "build") return build(args[1], args[2]);
    if (args.size() == 2 && args[0] == "check") return check(args[1]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return usage();
}
