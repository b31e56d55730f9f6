#include "platform/x11/display_loss.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/qt/message_pump.h"
#include "platform/x11/x_connection_loss.h"

namespace wl {
namespace {

constexpr auto kGuiThreadGrace = std::chrono::seconds(5);

struct LossState {
  std::function<bool()> savesettings;
  std::thread::id guithread;
  int wakefds[2] = {-1, -1};
  std::unique_ptr<MessagePump> pump;
  QtMessageHandler qthandler = nullptr;
  std::atomic<bool> ending{false};
};

LossState& state() {
  static LossState instance;
  return instance;
}

[[noreturn]] void end(bool settingswritten) {
  const char* text = settingswritten
                         ? kDisplayLostText
                         : "wordloom: the X display has gone away; settings.ini could not be "
                           "written, Wordloom ends.";
  std::fprintf(stderr, "%s\n", text);
  std::fflush(nullptr);
  std::_Exit(kDisplayLostStatus);
}

// On the GUI thread: write the settings once, then end.
[[noreturn]] void endonguithread() {
  LossState& loss = state();
  if (!loss.ending.exchange(true)) {
    bool written = false;
    try {
      written = loss.savesettings && loss.savesettings();
    } catch (...) {
    }
    end(written);
  }
  // Reached again from inside the save: the first pass ends the process.
  while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}

[[noreturn]] void connectionlost() {
  LossState& loss = state();
  if (std::this_thread::get_id() == loss.guithread) endonguithread();
  const char wake = 1;
  [[maybe_unused]] const auto written = ::write(loss.wakefds[1], &wake, 1);
  std::this_thread::sleep_for(kGuiThreadGrace);
  // The GUI thread is stuck somewhere: end without touching its state.
  if (!loss.ending.exchange(true)) end(false);
  while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}

// Qt notices a broken connection itself and calls exit(1) right after this
// warning, which would run destructors under threads still inside Xlib.
void qtmessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  LossState& loss = state();
  if (loss.qthandler) loss.qthandler(type, context, message);
  if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")) &&
      std::this_thread::get_id() == loss.guithread) {
    endonguithread();
  }
}

}  // namespace

void endondisplayloss(std::function<bool()> savesettings) {
  LossState& loss = state();
  loss.savesettings = std::move(savesettings);
  loss.guithread = std::this_thread::get_id();
  if (::pipe2(loss.wakefds, O_CLOEXEC | O_NONBLOCK) == 0) {
    loss.pump = std::make_unique<MessagePump>(loss.wakefds[0], [] { endonguithread(); });
  }
  loss.qthandler = qInstallMessageHandler(qtmessage);
  onxconnectionlost(connectionlost);
}

}  // namespace wl
