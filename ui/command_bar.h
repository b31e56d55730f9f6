#pragma once
// The buttons and command labels below the two views. Buttons are never
// disabled: their text colour shows whether they apply.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/enter_presses.h"

namespace wl {

// A flat button drawn in one text colour; `underlinehover` adds the command
// labels' look under the mouse. The focused one is framed by dots of its
// colour; Space or Enter presses it.
class FlatButton : public EnterPresses<QPushButton> {
 public:
  FlatButton(const QString& caption, bool underlinehover, QWidget* parent);
  void setcolour(QColor colour);
  QColor colour() const { return colour_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void restyle();
  bool underlinehover_;
  bool hover_ = false;
  QColor colour_;
};

class CommandBar : public QWidget {
 public:
  explicit CommandBar(QWidget* parent);

  // `enablebuttons`: the look by the two views' selections.
  void enablebuttons(bool groupselected, bool rowselected, bool anygroup);
  // The controls in the order Tab visits them: the upper row (the command
  // labels) from left to right, then the lower one.
  QList<QWidget*> taborder() const;

  QLineEdit* FlatEdit1;         // the search box
  FlatButton* suiImageButton1;  // "Show all"
  FlatButton* suiImageButton4;  // "Search"
  FlatButton* addnew;           // `suiImageButton2`
  FlatButton* edit;             // `suiImageButton3`
  FlatButton* duplicate;        // `suiImageButton7`
  FlatButton* remove;           // `suiImageButton5`
  FlatButton* execute;          // `suiImageButton6`
  FlatButton* addgroup;         // `Label1`
  FlatButton* addsubgroup;      // `Label2`
  FlatButton* deleteselected;   // `Label17`
  FlatButton* rename;           // `Label18`
  FlatButton* exportset;        // `Label3`
  FlatButton* loadset;          // `Label4`
};

}  // namespace wl
