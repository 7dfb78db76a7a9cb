/*
 * Builds editable schedules from files, either whole with a hash of the bytes read, or as a quick
 * preview of the start. Both parse with a raw pointer to the rates, then move the shared pointer
 * into the schedule, which must happen after parsing.
 */
#include "rooms/schedule_loading.h"

#include <QCryptographicHash>
#include <QFile>

#include <cstdio>

#include "rooms/schedule_file.h"

namespace rooms {

LoadedSchedule LoadSchedule(const QString& path,
                            std::shared_ptr<const schedule::RateLookup> rates) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  auto read = ReadScheduleFile(
      QFile::encodeName(path).toStdString(), RowRulesWith(rates.get()),
      [&hash](std::string_view bytes) {
        hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
      });
  LoadedSchedule loaded;
  // Taken after the reading has returned, when every block is in the hash; it is set for a failed
  // reading too.
  loaded.sha256 = QString::fromLatin1(hash.result().toHex());
  if (auto* stop = std::get_if<schedule::ReadStop>(&read)) {
    loaded.failure = std::move(*stop);
  } else {
    loaded.schedule = std::make_shared<RoomSchedule>(
        std::get<schedule::ScheduleDocument>(std::move(read)), std::move(rates));
  }
  return loaded;
}

std::shared_ptr<RoomSchedule> LoadFirstRows(const QString& path,
                                            std::shared_ptr<const schedule::RateLookup> rates) {
  // A few hundred rows: more than a window shows, read in a moment.
  constexpr qint64 kFirstBytes = 64 * 1024;
  QFile file(path);
  // A file of exactly 65536 bytes gets no preview; one of 65537 does.
  if (!file.open(QIODevice::ReadOnly) || file.size() <= kFirstBytes) {
    return nullptr;
  }
  QByteArray start = file.read(kFirstBytes);
  // The stream reads straight from start's buffer, which must stay alive and unresized until
  // fclose.
  std::FILE* input = fmemopen(start.data(), static_cast<std::size_t>(start.size()), "rb");
  if (input == nullptr) {
    return nullptr;
  }
  auto read = schedule::ReadScheduleDocument(input, schedule::RowRules{.rates = rates.get()});
  std::fclose(input);
  auto* document = std::get_if<schedule::ScheduleDocument>(&read);
  if (document == nullptr) {
    return nullptr;
  }
  document->stop.reset();  // where the start was cut, not where the file stops
  if (!document->rows.empty()) {
    document->rows.pop_back();
  }
  return std::make_shared<RoomSchedule>(std::move(*document), std::move(rates));
}

}  // namespace rooms
