#include "private_display.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace wl::test {
namespace {

pid_t spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  return child;
}

// The display number Xvfb writes to its -displayfd, within `timeoutms`.
std::string readdisplaynumber(int fd, int timeoutms) {
  std::string number;
  pollfd wait{fd, POLLIN, 0};
  while (poll(&wait, 1, timeoutms) > 0) {
    char ch = 0;
    if (read(fd, &ch, 1) != 1 || ch == '\n') break;
    number.push_back(ch);
  }
  return number;
}

}  // namespace

PrivateDisplay::PrivateDisplay() {
  if (const char* display = std::getenv("DISPLAY")) previous_ = display;
  int fds[2];
  if (pipe(fds) != 0) {
    problem_ = "no pipe";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset",
                   "-screen", "0", "800x600x24"},
                  &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (server_ < 0) {
    problem_ = "Xvfb cannot be started (is the package xvfb installed?)";
  } else {
    const std::string number = readdisplaynumber(fds[0], 30000);
    if (number.empty()) {
      problem_ = "Xvfb did not report a display";
    } else {
      name_ = ":" + number;
      setenv("DISPLAY", name_.c_str(), 1);
    }
  }
  close(fds[0]);
}

void PrivateDisplay::crash() {
  if (server_ <= 0) return;
  kill(server_, SIGKILL);
  waitpid(server_, nullptr, 0);
  server_ = -1;
  // What the server would have removed itself.
  const std::string number = name_.substr(1);
  unlink(("/tmp/.X" + number + "-lock").c_str());
  unlink(("/tmp/.X11-unix/X" + number).c_str());
}

PrivateDisplay::~PrivateDisplay() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  if (previous_.empty()) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", previous_.c_str(), 1);
  }
}

int runprogram(const std::vector<std::string>& arguments) {
  const pid_t child = spawn(arguments, nullptr);
  if (child < 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace wl::test
