#pragma once
// The program's own pictures, drawn for it and kept in a Qt resource.

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace wl {

inline constexpr int kProgramPictureCount = 9;

// The nine program pictures by role index; a null icon out of range.
QIcon programpicture(int index);
QIcon applicationicon();
QPixmap headerimage();
QPixmap logoimage();
QPixmap gripimage();
QPixmap fontpicture();
QPixmap helppicture();
QPixmap kindpicture(int kind);
QPixmap lockpicture();

}  // namespace wl
