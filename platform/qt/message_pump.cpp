#include "platform/qt/message_pump.h"

namespace wl {

MessagePump::MessagePump(int fd, std::function<void()> onreadable)
    : notifier_(fd, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, this,
                   [handler = std::move(onreadable)] { handler(); });
}

}  // namespace wl
