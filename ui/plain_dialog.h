#pragma once
// A borderless dialog of the program: a heading strip that moves it, a
// 1-pixel frame, and a body for the controls.

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace wl {

class PlainDialog : public QDialog {
 public:
  // `classname` names the window in the exception log.
  PlainDialog(const QString& heading, const char* classname, QWidget* parent = nullptr);

  QVBoxLayout* body() const { return body_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* heading_ = nullptr;
  QVBoxLayout* body_ = nullptr;
};

}  // namespace wl
