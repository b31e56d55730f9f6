#include "ui/focus_keeper.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <algorithm>

namespace wl {

namespace {

bool inpopup(const QWidget* widget) {
  return widget->window()->windowType() == Qt::Popup;
}

// The control whose focus `dialog` takes as it opens: the focused one, unless
// that lies in the dialog itself or in a menu (a command chosen from a menu
// leaves the focus where it was), then the focus of the active window and of
// the dialog's parent window.
QWidget* focusbefore(const QWidget* dialog) {
  QWidget* active = QApplication::activeWindow();
  QWidget* parent = dialog->parentWidget();
  const QWidget* candidates[] = {QApplication::focusWidget(),
                                 active != nullptr ? active->focusWidget() : nullptr,
                                 parent != nullptr ? parent->window()->focusWidget() : nullptr};
  for (const QWidget* candidate : candidates) {
    if (candidate != nullptr && candidate->window() != dialog && !inpopup(candidate))
      return const_cast<QWidget*>(candidate);
  }
  return nullptr;
}

bool isdialog(const QWidget* widget) {
  return widget->isWindow() && qobject_cast<const QDialog*>(widget) != nullptr;
}

bool isframedwindow(const QWidget* widget) {
  const Qt::WindowType type = widget->windowType();
  return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

}  // namespace

bool cantakefocus(const QWidget* widget) {
  return widget != nullptr && widget->isVisible() && widget->isEnabled() &&
         widget->focusPolicy() != Qt::NoFocus;
}

FocusKeeper::FocusKeeper(QWidget* fallback, QObject* parent)
    : QObject(parent), fallback_(fallback) {
  qApp->installEventFilter(this);
}

FocusKeeper::~FocusKeeper() {
  qApp->removeEventFilter(this);
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
  const bool shown = event->type() == QEvent::Show;
  const bool hidden = event->type() == QEvent::Hide;
  // A window minimized or restored by the window manager neither opens nor
  // closes.
  if ((!shown && !hidden) || event->spontaneous() || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (shown && isframedwindow(widget)) {
    // Styles draw the focus of check boxes, lists and buttons only once Tab
    // has been pressed in the window; here it shows from the start.
    widget->setAttribute(Qt::WA_KeyboardFocusChange);
  }
  if (!isdialog(widget)) return false;
  if (shown) {
    dialogshown(widget);
  } else {
    dialoghidden(widget);
  }
  return false;
}

void FocusKeeper::dialogshown(QWidget* dialog) {
  // Dialogs deleted while shown, and this one shown again without a hide
  // seen, leave their entries.
  std::erase_if(opened_, [dialog](const Opened& opened) {
    return opened.dialog.isNull() || opened.dialog == dialog;
  });
  Opened opened{dialog, {}};
  for (QWidget* control = focusbefore(dialog); control != nullptr;
       control = control->parentWidget()) {
    opened.opener.emplace_back(control);
  }
  opened_.push_back(std::move(opened));
}

void FocusKeeper::dialoghidden(QWidget* dialog) {
  const auto entry = std::find_if(opened_.begin(), opened_.end(), [dialog](const Opened& opened) {
    return opened.dialog == dialog;
  });
  if (entry == opened_.end()) return;
  std::vector<QPointer<QWidget>> opener = std::move(entry->opener);
  opened_.erase(entry);
  // The dialog's own hide handler runs after this one (the item editor
  // enables the main window there): the focus goes back once it has run.
  QTimer::singleShot(0, this, [this, opener = std::move(opener)] { giveback(opener); });
}

void FocusKeeper::giveback(const std::vector<QPointer<QWidget>>& opener) {
  if (opener.empty()) return;  // nothing had the focus
  for (const QPointer<QWidget>& control : opener) {
    if (cantakefocus(control)) {
      control->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  if (cantakefocus(fallback_)) fallback_->setFocus(Qt::OtherFocusReason);
}

}  // namespace wl
