#include "app/font_file.h"

namespace wl {
QByteArray WriteFont(const QFont&, QColor) {
  return QByteArray(4, '\0');
}
bool ReadFont(QByteArrayView, QFont&, QColor&) {
  return false;
}
}  // namespace wl
