#include "platform/sodium/sodium_data_protection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace wl {
namespace {

// Never the start of a set file: bytes 4 to 9 differ from its signature.
constexpr std::uint8_t kMagic[8] = {'W', 'L', 'P', 'R', 'O', 'T', '1', 0};
constexpr std::size_t kHeader = sizeof(kMagic) + crypto_secretbox_NONCEBYTES;

bool sodiumready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

SodiumDataProtection::SodiumDataProtection(std::filesystem::path keyfile)
    : keyfile_(std::move(keyfile)) {}

std::filesystem::path SodiumDataProtection::defaultkeyfile() {
  const char* datahome = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (datahome != nullptr && *datahome == '/') {
    base = datahome;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : "/") / ".local" / "share";
  }
  return base / "wordloom" / "key";
}

std::optional<std::vector<std::uint8_t>> SodiumDataProtection::loadkey(bool create) {
  std::ifstream in(keyfile_, std::ios::binary);
  if (in) {
    std::vector<std::uint8_t> key((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    if (key.size() == crypto_secretbox_KEYBYTES) return key;
    return std::nullopt;  // a damaged key is never replaced: data would be lost
  }
  if (!create) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(keyfile_.parent_path(), ec);
  std::vector<std::uint8_t> key(crypto_secretbox_KEYBYTES);
  crypto_secretbox_keygen(key.data());
  const int fd = ::open(keyfile_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return std::nullopt;
  const bool written =
      ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(keyfile_.c_str());
    return std::nullopt;
  }
  return key;
}

std::optional<std::vector<std::uint8_t>> SodiumDataProtection::protect(
    std::span<const std::uint8_t> plain) {
  if (!sodiumready()) return std::nullopt;
  auto key = loadkey(true);
  if (!key) return std::nullopt;
  std::vector<std::uint8_t> out(kHeader + crypto_secretbox_MACBYTES + plain.size());
  std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
  std::uint8_t* nonce = out.data() + sizeof(kMagic);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out.data() + kHeader, plain.data(), plain.size(), nonce, key->data());
  sodium_memzero(key->data(), key->size());
  return out;
}

bool SodiumDataProtection::isprotectedform(std::span<const std::uint8_t> bytes) const {
  return bytes.size() >= sizeof(kMagic) &&
         std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin());
}

std::optional<std::vector<std::uint8_t>> SodiumDataProtection::unprotect(
    std::span<const std::uint8_t> protectedbytes) {
  if (!sodiumready()) return std::nullopt;
  if (protectedbytes.size() < kHeader + crypto_secretbox_MACBYTES ||
      !isprotectedform(protectedbytes)) {
    return std::nullopt;
  }
  auto key = loadkey(false);
  if (!key) return std::nullopt;
  std::vector<std::uint8_t> plain(protectedbytes.size() - kHeader - crypto_secretbox_MACBYTES);
  const bool ok =
      crypto_secretbox_open_easy(plain.data(), protectedbytes.data() + kHeader,
                                 protectedbytes.size() - kHeader,
                                 protectedbytes.data() + sizeof(kMagic), key->data()) == 0;
  sodium_memzero(key->data(), key->size());
  if (!ok) return std::nullopt;
  return plain;
}

}  // namespace wl
