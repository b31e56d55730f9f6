#pragma once
// Authenticated encryption with a per-user key kept outside the settings folder.

#include <filesystem>

#include "library/data_protection.h"

namespace wl {

class SodiumDataProtection : public DataProtection {
 public:
  // The key lives at `keyfile`; it is created (mode 0600) on first protect.
  explicit SodiumDataProtection(std::filesystem::path keyfile);
  // $XDG_DATA_HOME/wordloom/key, or ~/.local/share/wordloom/key.
  static std::filesystem::path defaultkeyfile();

  std::optional<std::vector<std::uint8_t>> protect(std::span<const std::uint8_t> plain) override;
  std::optional<std::vector<std::uint8_t>> unprotect(
      std::span<const std::uint8_t> protectedbytes) override;
  bool isprotectedform(std::span<const std::uint8_t> bytes) const override;
  std::string keylocation() const override { return keyfile_.string(); }

 private:
  std::optional<std::vector<std::uint8_t>> loadkey(bool create);
  std::filesystem::path keyfile_;
};

}  // namespace wl
