/*
 * Catches rows that change without a signal from the model. It keeps a text picture of the tree,
 * renewed after each announced change and compared with the current rows when the next change is
 * about to start; Qt's own model tester runs beside it.
 */
#include "tests/gui/checked_model.h"

#include <gtest/gtest.h>

namespace wl::test {

CheckedModel::CheckedModel(QAbstractItemModel& model)
    : model_(model), tester_(&model, QAbstractItemModelTester::FailureReportingMode::Fatal) {
  announced();
  using M = QAbstractItemModel;
  auto before = [this](const char* signal) { return [this, signal] { check(signal); }; };
  // The about-to signals come before the rows change, so a difference seen there stems from an
  // earlier, silent change. dataChanged is checked too, since it announces new values, not new
  // rows.
  connections_ = {
      QObject::connect(&model, &M::modelAboutToBeReset, before("modelAboutToBeReset")),
      QObject::connect(&model, &M::rowsAboutToBeInserted, before("rowsAboutToBeInserted")),
      QObject::connect(&model, &M::rowsAboutToBeRemoved, before("rowsAboutToBeRemoved")),
      QObject::connect(&model, &M::rowsAboutToBeMoved, before("rowsAboutToBeMoved")),
      QObject::connect(&model, &M::layoutAboutToBeChanged, before("layoutAboutToBeChanged")),
      QObject::connect(&model, &M::dataChanged, before("dataChanged")),
      QObject::connect(&model, &M::modelReset, [this] { announced(); }),
      QObject::connect(&model, &M::rowsInserted, [this] { announced(); }),
      QObject::connect(&model, &M::rowsRemoved, [this] { announced(); }),
      QObject::connect(&model, &M::rowsMoved, [this] { announced(); }),
      QObject::connect(&model, &M::layoutChanged, [this] { announced(); }),
  };
}

CheckedModel::~CheckedModel() {
  // The lambdas hold this, so they must not stay connected if the model outlives the checker.
  for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
}

void CheckedModel::check(const char* when) const {
  const QString now = shape();
  EXPECT_EQ(now.toStdString(), announced_.toStdString())
      << "the rows changed without the model saying so (seen at " << when << ")";
}

QString CheckedModel::shape(const QModelIndex& parent) const {
  QString text = QStringLiteral("[");
  const int rows = model_.rowCount(parent);
  for (int row = 0; row < rows; ++row) {
    const QModelIndex index = model_.index(row, 0, parent);
    // The internal id in hex stands for the row: ids 10 and 11, with 12 below the first, give
    // "[a[c ] b ]".
    text += QString::number(index.internalId(), 16);
    if (model_.hasChildren(index)) text += shape(index);
    text += QLatin1Char(' ');
  }
  return text + QLatin1Char(']');
}

void CheckedModel::announced() {
  announced_ = shape();
}

}  // namespace wl::test
