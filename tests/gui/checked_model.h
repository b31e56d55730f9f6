#pragma once
// A model watched while a test works with it. Qt's model checker runs on
// every signal and aborts the test on an index, parent or count that does not
// hold together; and the rows may change only between the signals that
// announce it: rows that differ from the last announced ones when the next
// change is announced, when data changes, or at `check`, fail the test.

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QString>
#include <vector>

namespace wl::test {

class CheckedModel {
 public:
  explicit CheckedModel(QAbstractItemModel& model);
  ~CheckedModel();
  CheckedModel(const CheckedModel&) = delete;
  CheckedModel& operator=(const CheckedModel&) = delete;

  // Fails the running test when the rows are not those announced last.
  void check(const char* when) const;

 private:
  // Every row below `parent`, depth first, by the node it stands for.
  QString shape(const QModelIndex& parent = {}) const;
  void announced();

  QAbstractItemModel& model_;
  QAbstractItemModelTester tester_;
  QString announced_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace wl::test
