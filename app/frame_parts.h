#pragma once
// The parts of the borderless frame that the window manager moves and
// sizes: the header image and the logo drag the window, the grip sizes it
// from the bottom-right corner.

#include <QLabel>
#include <QWidget>
#include <functional>

namespace wl {

// `Image2`: the header picture stretched across the top.
class HeaderImage : public QWidget {
 public:
  explicit HeaderImage(QWidget* parent);
  std::function<void()> ondoubleclick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// `Image4`: the logo; a press with Ctrl and Alt held first calls `oncontrolaltpress`.
class LogoImage : public QLabel {
 public:
  explicit LogoImage(QWidget* parent);
  std::function<void()> oncontrolaltpress;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// `Image5`: the sizing grip; does nothing while `maximized` says so.
class SizeGrip : public QLabel {
 public:
  SizeGrip(QWidget* parent, std::function<bool()> maximized);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<bool()> maximized_;
};

}  // namespace wl
