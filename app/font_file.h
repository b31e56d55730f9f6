#pragma once
// Interim: the font file layout arrives with its own change.
#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>

namespace wl {
QByteArray WriteFont(const QFont& font, QColor colour);
bool ReadFont(QByteArrayView bytes, QFont& font, QColor& colour);
}  // namespace wl
