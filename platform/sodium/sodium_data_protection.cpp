#include "platform/sodium/sodium_data_protection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/program_folders.h"
#include "platform/xdg/xdg_folders.h"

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
  std::filesystem::path base = xdgdatahome();
  if (base.empty()) base = "/.local/share";  // no home folder known at all
  return base / kProgramName / "key";
}

namespace {

static_assert(std::tuple_size_v<decltype(SodiumDataProtection::Key::bytes)> ==
              crypto_secretbox_KEYBYTES);

// Reads exactly the key's bytes with plain system calls: no stream buffer
// keeps a copy. A file of any other size is not a key.
bool readkey(const std::filesystem::path& file, SodiumDataProtection::Key& key) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t done = 0;
  std::uint8_t extra = 0;
  while (done < key.bytes.size()) {
    const ssize_t n = ::read(fd, key.bytes.data() + done, key.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool exact = done == key.bytes.size() && ::read(fd, &extra, 1) == 0;
  ::close(fd);
  return exact;
}

}  // namespace

SodiumDataProtection::Key::~Key() {
  sodium_memzero(bytes.data(), bytes.size());
}

bool SodiumDataProtection::loadkey(Key& key, bool create) {
  std::error_code ec;
  if (std::filesystem::exists(keyfile_, ec) || std::filesystem::is_symlink(keyfile_, ec)) {
    return readkey(keyfile_, key);  // a damaged key is never replaced: data would be lost
  }
  if (!create) return false;
  std::filesystem::create_directories(keyfile_.parent_path(), ec);
  crypto_secretbox_keygen(key.bytes.data());
  const int fd = ::open(keyfile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, key.bytes.data(), key.bytes.size()) == static_cast<ssize_t>(key.bytes.size()) &&
      ::fsync(fd) == 0;
  ::close(fd);
  if (!written) ::unlink(keyfile_.c_str());
  return written;
}

std::optional<Bytes> SodiumDataProtection::protect(std::span<const std::uint8_t> plain) {
  if (!sodiumready()) return std::nullopt;
  Key key;
  if (!loadkey(key, true)) return std::nullopt;
  Bytes out(kHeader + crypto_secretbox_MACBYTES + plain.size());
  std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
  std::uint8_t* nonce = out.data() + sizeof(kMagic);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out.data() + kHeader, plain.data(), plain.size(), nonce, key.bytes.data());
  return out;
}

bool SodiumDataProtection::isprotectedform(std::span<const std::uint8_t> bytes) const {
  return bytes.size() >= sizeof(kMagic) &&
         std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin());
}

std::optional<Bytes> SodiumDataProtection::unprotect(std::span<const std::uint8_t> protectedbytes) {
  if (!sodiumready()) return std::nullopt;
  if (protectedbytes.size() < kHeader + crypto_secretbox_MACBYTES ||
      !isprotectedform(protectedbytes)) {
    return std::nullopt;
  }
  Key key;
  if (!loadkey(key, false)) return std::nullopt;
  Bytes plain(protectedbytes.size() - kHeader - crypto_secretbox_MACBYTES);
  const bool ok =
      crypto_secretbox_open_easy(plain.data(), protectedbytes.data() + kHeader,
                                 protectedbytes.size() - kHeader,
                                 protectedbytes.data() + sizeof(kMagic), key.bytes.data()) == 0;
  if (!ok) return std::nullopt;
  return plain;
}

}  // namespace wl
