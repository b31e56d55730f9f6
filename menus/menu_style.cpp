#include "menus/menu_style.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "menus/popup_window_type.h"

namespace wl {

namespace {

constexpr int kTextLeft = 4;  // caption: 4 pixels right of the picture column
constexpr int kTextTop = 4;   // and 4 below the entry's top
constexpr int kExtraWidth = 40;
constexpr int kShortcutRight = 16;

// The caption and the shortcut text of an entry ("caption\tshortcut").
std::pair<QString, QString> captionparts(const QString& text) {
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  if (tab < 0) return {text, QString()};
  return {text.left(tab), text.mid(tab + 1)};
}

}  // namespace

MenuStyleValues setmenuoptions() {
  return MenuStyleValues{};
}

MenuStyle::MenuStyle(MenuStyleValues values) : values_(std::move(values)) {}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type != CT_MenuItem || item == nullptr)
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  if (item->menuItemType == QStyleOptionMenuItem::Separator)
    return {kExtraWidth, values_.separatorheight};
  const auto [caption, shortcut] = captionparts(item->text);
  const QFontMetrics metrics(item->font);
  const int width = metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) +
                    metrics.horizontalAdvance(shortcut) + values_.picturecolumn + kExtraWidth;
  return {width, values_.entryheight};
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
  switch (metric) {
    case PM_MenuPanelWidth:
      return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
      return 0;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

// Every menu, the views' and the text fields' own included, is marked as a
// popup menu each time it is shown: its native window is there by then and
// not yet on screen.
void MenuStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (qobject_cast<QMenu*>(widget) != nullptr) widget->installEventFilter(this);
}

void MenuStyle::unpolish(QWidget* widget) {
  if (qobject_cast<QMenu*>(widget) != nullptr) widget->removeEventFilter(this);
  QProxyStyle::unpolish(widget);
}

bool MenuStyle::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) announcepopupmenu(*static_cast<QWidget*>(watched));
  return QProxyStyle::eventFilter(watched, event);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element != CE_MenuItem || item == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QRect r = item->rect;
  const int column = values_.picturecolumn;
  auto paintcolumns = [&] {
    painter->fillRect(QRect(r.left(), r.top(), column, r.height()), values_.picturecolumncolour);
    painter->fillRect(QRect(r.left() + column, r.top(), r.width() - column, r.height()),
                      values_.textareacolour);
  };
  painter->save();
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    paintcolumns();
    painter->setPen(values_.disabledcolour);
    painter->drawLine(r.left() + column + 4, r.top() + 2, r.right() - 2, r.top() + 2);
    painter->restore();
    return;
  }
  const bool enabled = item->state & State_Enabled;
  const bool selected = (item->state & State_Selected) && enabled;
  if (selected) {
    painter->fillRect(r, values_.highlightfill);
    painter->setPen(values_.highlightframe);
    painter->drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    paintcolumns();
  }
  QFont font = item->font;
  if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) font.setBold(true);
  painter->setFont(font);
  painter->setPen(!enabled   ? values_.disabledcolour
                  : selected ? values_.highlightedtextcolour
                             : values_.textcolour);
  const auto [caption, shortcut] = captionparts(item->text);
  const QRect textrect(r.left() + column + kTextLeft, r.top() + kTextTop,
                       r.width() - column - kTextLeft, r.height() - kTextTop);
  painter->drawText(textrect, Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft, caption);
  if (!shortcut.isEmpty()) {
    const int width = QFontMetrics(font).horizontalAdvance(shortcut);
    painter->drawText(
        QRect(r.right() - width - kShortcutRight, r.top() + kTextTop, width, r.height() - kTextTop),
        Qt::TextSingleLine, shortcut);
  }
  if (!item->icon.isNull()) {
    const QPixmap picture = item->icon.pixmap(16, 16, enabled ? QIcon::Normal : QIcon::Disabled);
    painter->drawPixmap(r.left() + 4, r.top() + 3, picture);
  }
  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
    // The submenu mark at the right edge.
    const int x = r.right() - 9;
    const int y = r.center().y();
    painter->setBrush(painter->pen().color());
    painter->drawPolygon(QPolygon({QPoint(x, y - 4), QPoint(x + 4, y), QPoint(x, y + 4)}));
  }
  painter->restore();
}

}  // namespace wl
