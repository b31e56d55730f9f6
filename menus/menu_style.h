#pragma once
// The one look of every popup menu of the program: a green picture column,
// a white text area, a light-blue highlight with a blue frame, blue text,
// thin grey separators. Installed on the application, so that every menu
// the program creates is drawn this way and tells the desktop that it is a
// popup menu.

#include <QColor>
#include <QProxyStyle>

namespace wl {

// `menustyle`, filled once by `setmenuoptions`.
struct MenuStyleValues {
  int entryheight = 21;
  int separatorheight = 5;
  int picturecolumn = 26;
  QColor picturecolumncolour{147, 188, 12};
  QColor textareacolour{255, 255, 255};
  QColor highlightfill{198, 211, 239};
  QColor highlightframe{49, 105, 198};
  QColor textcolour{21, 106, 171};
  QColor highlightedtextcolour{0, 0, 0};
  QColor disabledcolour{128, 128, 128};
};

MenuStyleValues setmenuoptions();

class MenuStyle : public QProxyStyle {
 public:
  explicit MenuStyle(MenuStyleValues values = setmenuoptions());

  // `aa1MeasureItem` and `aa1DrawItem`.
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;
  bool eventFilter(QObject* watched, QEvent* event) override;

  const MenuStyleValues& values() const { return values_; }

 private:
  MenuStyleValues values_;
};

}  // namespace wl
