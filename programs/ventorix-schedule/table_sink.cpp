/*
 * Passes a run's rows straight to the target, or gathers them in a workbook where the path names
 * one, in which case Finish has to come before the target is closed.
 */
#include "programs/ventorix-schedule/table_sink.h"

#include <QFile>

#include <utility>

namespace schedule {

TableSink::TableSink(OutputTarget& target, const QString& path, WorkbookSheet sheet, Report say)
    : target_(target), name_(path.toStdString()), say_(std::move(say)) {
  if (path != QStringLiteral("-") && IsWorkbookName(name_)) {
    workbook_.emplace(sheet, target_.Sink());
  }
}

CsvOutput::Sink TableSink::Sink() {
  return workbook_ ? workbook_->Sink() : target_.Sink();
}

bool TableSink::Finish(bool keep) {
  // With keep false the workbook is dropped unmade, which is no failure.
  if (!workbook_ || !keep || workbook_->Finish()) {
    return true;
  }
  // A target that took no more says so itself when it is closed.
  if (!workbook_->Error().empty()) {
    say_(name_ + ": could not be written: " + workbook_->Error());
  }
  return false;
}

bool IsWorkbookFile(const QString& path) {
  // A file shorter than two bytes compares unequal.
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(2) == QByteArrayLiteral("PK");
}

}  // namespace schedule
