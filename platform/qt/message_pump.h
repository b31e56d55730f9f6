#pragma once
// Watches a descriptor from the GUI thread's event loop and calls a handler
// whenever it is readable: message targets, the signal pipe.

#include <QObject>
#include <QSocketNotifier>
#include <functional>

namespace wl {

class MessagePump : public QObject {
 public:
  MessagePump(int fd, std::function<void()> onreadable);

 private:
  QSocketNotifier notifier_;
};

}  // namespace wl
