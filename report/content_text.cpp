/*
 * Turns the schedule's names, numbers and counts into the QStrings that the report prints, and
 * appends paragraphs to its blocks.
 */
#include "report/content_text.h"

#include <utility>

#include "report/printed_figures.h"
#include "schedule/display_text.h"
#include "schedule/wording.h"

namespace report {

QString Text(std::string_view bytes) {
  return QString::fromStdString(schedule::Utf8Text(bytes));
}

QString Figure(std::string_view number) {
  return QString::fromStdString(schedule::Grouped(number));
}

QString RoomsCounted(std::size_t count) {
  return QString::fromStdString(schedule::Counted(count, "room", "rooms"));
}

QString SystemName(const std::string& name, const schedule::ScheduleDocument& document) {
  if (!name.empty()) {
    return Text(name);
  }
  // An empty name means a room left without a system only where the schedule has that column;
  // otherwise the rooms form one group.
  return document.head.columns.system ? QStringLiteral("(no system)")
                                      : QStringLiteral("(all rooms)");
}

// A label 101 with the name Lobby gives '101, Lobby'; an empty name leaves out the comma too.
QString CriticalRoomText(const schedule::Room& room, std::string_view name) {
  QString text = Text(RoomLabel(room));
  if (!name.empty()) {
    text += QStringLiteral(", ") + Text(name);
  }
  return text;
}

void Add(std::vector<Block>& blocks, TextStyle style, QString text) {
  blocks.emplace_back(std::in_place_type<Paragraph>, Paragraph{style, std::move(text)});
}

}  // namespace report
