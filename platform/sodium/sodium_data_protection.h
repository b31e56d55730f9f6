#pragma once
// Authenticated encryption with a per-user key kept outside the settings folder.

#include <array>
#include <filesystem>

#include "platform/data_protection.h"

namespace wl {

class SodiumDataProtection : public DataProtection {
 public:
  // The key lives at `keyfile`; it is created (mode 0600) on first protect.
  explicit SodiumDataProtection(std::filesystem::path keyfile);
  // $XDG_DATA_HOME/wordloom/key, or ~/.local/share/wordloom/key.
  static std::filesystem::path defaultkeyfile();

  std::optional<Bytes> protect(std::span<const std::uint8_t> plain) override;
  std::optional<Bytes> unprotect(std::span<const std::uint8_t> protectedbytes) override;
  bool isprotectedform(std::span<const std::uint8_t> bytes) const override;
  std::string keylocation() const override { return keyfile_.string(); }

  // The key, wiped from memory when it goes out of scope.
  struct Key {
    std::array<std::uint8_t, 32> bytes{};
    ~Key();
  };

 private:
  // Reads the key, or creates it (mode 0600) when asked and there is none.
  bool loadkey(Key& key, bool create);
  std::filesystem::path keyfile_;
};

}  // namespace wl
