/*
 * Carries a view's font and text colour between the widget and its font file. The constructor
 * remembers the font the view has at that moment, so it must run before read() or apply() changes
 * it. colour_ holds the colour last set, and apply() writes it along with the font.
 */
#include "app/view_font.h"

#include <QFontDialog>
#include <span>

#include "app/font_file.h"
#include "base/file_io.h"

namespace wl {

ViewFont::ViewFont(QWidget* view, std::filesystem::path file)
    : view_(view), file_(std::move(file)), original_(view->font()) {}

void ViewFont::read() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  const Bytes bytes = readfile(file_);
  // Both start from the present values and are locals, so when ReadFont() refuses the bytes the
  // view keeps its font and colour.
  QFont font = view_->font();
  QColor colour = colour_;
  if (!ReadFont(QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size())),
                font, colour))
    return;
  view_->setFont(font);
  setcolour(colour);
}

bool ViewFont::choose(QWidget* dialogparent) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, view_->font(), dialogparent);
  if (!ok) return false;
  apply(font);
  return true;
}

void ViewFont::apply(const QFont& font) {
  view_->setFont(font);
  const QByteArray bytes = WriteFont(font, colour_);
  writefileatomically(file_,
                      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                static_cast<std::size_t>(bytes.size())),
                      FileAccess::OwnerOnly);
}

void ViewFont::restore() {
  view_->setFont(original_);
  setcolour(Qt::black);
  std::error_code error;
  // With the error code given, a file that is already missing does not raise.
  std::filesystem::remove(file_, error);
}

void ViewFont::setcolour(QColor colour) {
  colour_ = colour;
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Text, colour);
  view_->setPalette(palette);
}

}  // namespace wl
