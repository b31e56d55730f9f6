#include "platform/qt/qt_services.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <filesystem>

namespace wl {
namespace {

class QtOneShotTimer : public OneShotTimer {
 public:
  QtOneShotTimer(int intervalms, std::function<void()> tick, QtTimers::ErrorHandler onerror)
      : tick_(std::move(tick)), onerror_(std::move(onerror)) {
    timer_.setSingleShot(true);
    timer_.setInterval(intervalms);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
  }
  void start() override {
    if (!timer_.isActive()) timer_.start();
  }
  void stop() override { timer_.stop(); }
  bool running() const override { return timer_.isActive(); }

 private:
  void fire() {
    try {
      tick_();
    } catch (const std::exception& error) {
      if (onerror_) onerror_(error.what());
    }
  }
  QTimer timer_;
  std::function<void()> tick_;
  QtTimers::ErrorHandler onerror_;
};

bool isprogramfile(const std::string& target) {
  std::error_code error;
  return std::filesystem::is_regular_file(target, error) && access(target.c_str(), X_OK) == 0;
}

}  // namespace

std::unique_ptr<OneShotTimer> QtTimers::createtimer(int intervalms, std::function<void()> tick) {
  return std::make_unique<QtOneShotTimer>(intervalms, std::move(tick), onerror_);
}

void QtShell::open(const std::string& target, std::span<const std::string> arguments) {
  if (target.empty()) return;
  if (isprogramfile(target)) {
    QStringList list;
    for (const auto& argument : arguments) list << QString::fromStdString(argument);
    if (!QProcess::startDetached(QString::fromStdString(target), list)) {
      throw ShellError("Cannot start the program \"" + target + "\".");
    }
    return;
  }
  if (!QDesktopServices::openUrl(
          QUrl::fromUserInput(QString::fromStdString(target), QString(), QUrl::AssumeLocalFile))) {
    throw ShellError("Cannot open \"" + target + "\".");
  }
}

}  // namespace wl
