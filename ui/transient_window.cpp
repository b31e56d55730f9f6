#include "ui/transient_window.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace wl {

namespace {

// Lives as the window's child; the window is shown after the Show event, so
// the transient parent is in place before the window manager sees it.
class TransientParentKeeper : public QObject {
 public:
  TransientParentKeeper(QWidget& window, QWidget& owner) : QObject(&window), owner_(&owner) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && owner_ != nullptr) {
      QWindow* shown = static_cast<QWidget*>(watched)->windowHandle();
      // The owner's native window is made when needed: a main window that
      // started in the tray has none yet.
      owner_->window()->winId();
      QWindow* ownerwindow = owner_->window()->windowHandle();
      if (shown != nullptr && ownerwindow != nullptr && shown != ownerwindow)
        shown->setTransientParent(ownerwindow);
    }
    return false;
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

void keeptransientfor(QWidget& window, QWidget& owner) {
  new TransientParentKeeper(window, owner);
}

}  // namespace wl
