#pragma once
// The font the user chose for one of the two views, kept in its font file
// (font1.dat for the groups tree, font2.dat for the actions list).

#include <QColor>
#include <QFont>
#include <QWidget>
#include <filesystem>

namespace wl {

class ViewFont {
 public:
  // Keeps the view's design font as its original font.
  ViewFont(QWidget* view, std::filesystem::path file);

  // At start-up: a font file that exists and holds a font gives the view its font.
  void read();
  // The font dialog, preset with the view's font; on Ok the view gets the
  // chosen font and the file is written. False when the user cancelled.
  bool choose(QWidget* dialogparent);
  // Applies a font as a choice would, without asking.
  void apply(const QFont& font);
  // The original font again; the file is deleted.
  void restore();

  const QFont& original() const { return original_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void setcolour(QColor colour);

  QWidget* view_;
  std::filesystem::path file_;
  QFont original_;
  QColor colour_{Qt::black};
};

}  // namespace wl
