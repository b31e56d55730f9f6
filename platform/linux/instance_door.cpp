#include "platform/linux/instance_door.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace wl {
namespace {

constexpr char kShowRequest[] = "show\n";

std::optional<sockaddr_un> addressof(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (path.empty() || text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

}  // namespace

std::filesystem::path InstanceDoor::socketpath(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  return folder / (std::string(kInstanceLockName) + ".socket");
}

InstanceDoor::InstanceDoor(const std::filesystem::path& folder) : path_(socketpath(folder)) {
  const auto address = addressof(path_);
  if (!address) return;
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return;
  // Only the holder of the instance lock opens the door: a socket file left
  // there is a dead instance's.
  ::unlink(path_.c_str());
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
      ::listen(fd_, 4) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

InstanceDoor::~InstanceDoor() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
}

bool InstanceDoor::takeshowrequest() {
  const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return false;
  ucred peer{};
  socklen_t size = sizeof(peer);
  bool show =
      ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
  if (show) {
    // The knocker writes its request as soon as it is connected: a short
    // wait is enough, and one that sends nothing is not waited for long.
    timeval limit{0, 200000};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    // One byte more than the request: a knock that goes on is no request.
    char request[sizeof(kShowRequest) + 1] = {};
    const ssize_t got = ::recv(client, request, sizeof(request) - 1, MSG_WAITALL);
    show = got == static_cast<ssize_t>(sizeof(kShowRequest) - 1) &&
           std::strcmp(request, kShowRequest) == 0;
  }
  ::close(client);
  return show;
}

bool InstanceDoor::knock(const std::filesystem::path& folder) {
  const auto address = addressof(socketpath(folder));
  if (!address) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool sent =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0 &&
      ::send(fd, kShowRequest, sizeof(kShowRequest) - 1, MSG_NOSIGNAL) ==
          static_cast<ssize_t>(sizeof(kShowRequest) - 1);
  ::close(fd);
  return sent;
}

}  // namespace wl
