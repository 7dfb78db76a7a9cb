#pragma once

#include <QHeaderView>
#include <QStringList>

namespace rooms {

// The rooms table's row header, each row's line in the file. It is as wide as the widest label
// it is told of, rather than as the widest of two hundred rows the header view measures anew
// after every row put in or taken out (1.6 ms of a room inserted at 100,000 rooms:
// bench/rooms_bench).
class LineHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit LineHeader(QWidget* parent = nullptr);

  // The labels as wide as any the rows can have; none, the header view's own measure.
  void SetWidestLabels(QStringList labels);
  QSize sizeHint() const override;

 private:
  QSize SizeOf(const QString& label) const;

  QStringList widest_;
};

}  // namespace rooms
