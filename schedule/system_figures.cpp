/*
 * Keeps one air handler's totals current as rooms are added and removed, and works out its
 * outdoor-air intake from them in exact fractions. Add and Remove mirror each other: a bad row
 * touches the list of bad lines alone, a room changes the sums, the design counts and perhaps the
 * critical room. Removing the critical room raises a flag that holds back comparisons until that
 * room returns with no lower Z or SeekCritical has run. X, Z, Y and Intake read this state and
 * need HasFractions to be true first.
 */
#include "schedule/system_figures.h"

#include <algorithm>
#include <iterator>

#include "schedule/display_text.h"
#include "schedule/sorted_values.h"
#include "schedule/wide_decimal.h"
#include "schedule/wording.h"

namespace schedule {

std::string SystemKey(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return key;
}

mpq_class ZOf(const Room& room) {
  return RoomFraction(room).value_or(mpq_class(0));
}

// Both rooms must give a supply, which is read here unchecked. With 300 cfm of 12 x 10^2 against
// 200 cfm of 1 x 10^3, power is 1: left is 300 x 1 x 10 = 3000, right is 200 x 12 = 2400, so the
// first is larger (0.25 against 0.2).
int CompareZ(const Room& a, const Room& b) {
  const auto airflowA = a.airflow.Word();
  const auto airflowB = b.airflow.Word();
  const auto digitsA = DigitsWord(a.supply->digits);
  const auto digitsB = DigitsWord(b.supply->digits);
  // Zero digits must go to ZOf: crosswise, a room supplied nothing would come out as the larger,
  // not as Z = 0. Two 64-bit words multiplied fit 128 bits, so only the power of ten can overflow.
  if (airflowA && airflowB && digitsA && digitsB && *digitsA != 0 && *digitsB != 0) {
    // A / (D x 10^E) against A' / (D' x 10^E'): A x D' x 10^E' against A' x D x 10^E.
    std::optional<WideWord> left = WideWord{*airflowA} * *digitsB;
    std::optional<WideWord> right = WideWord{*airflowB} * *digitsA;
    const long power = b.supply->exponent - a.supply->exponent;
    if (power > 0) {
      left = TimesPowerOfTen(*left, power);
    } else {
      right = TimesPowerOfTen(*right, -power);
    }
    if (left && right) {
      return *left < *right ? -1 : (*left > *right ? 1 : 0);
    }
  }
  return cmp(ZOf(a), ZOf(b));
}

void SystemFigures::Add(const RowReading& reading, std::size_t id) {
  const Room& room = reading.room;
  if (reading.kind == RowKind::Bad) {
    InsertSorted(badLines_, room.line);
    return;
  }
  ++rooms_;
  outdoorAir_ += room.airflow;
  if (room.design) {
    // Keyed by exact value, so equal amounts share one count, and the decimal added last is the
    // one shown.
    auto& design = designs_[room.design->Rational()];
    design.value = *room.design;
    ++design.rooms;
  }
  if (!room.supply) {
    return;
  }
  supply_.Add(*room.supply);
  ++supplied_;
  if (criticalLost_) {
    // The critical room changed without lowering its Z: it is still the largest and the first
    // of equals, and no other room need be looked at (an edit at 100,000 rooms under 5 ms:
    // bench/rooms_bench). Any other room waits for the search.
    if (critical_->id == id && CompareZ(room, critical_->room) >= 0) {
      critical_->room = room;
      criticalLost_ = false;
    }
    return;
  }
  Consider(room, id);
}

// Takes the same reading that Add was given, since its figures are subtracted as they stand.
void SystemFigures::Remove(const RowReading& reading, std::size_t id) {
  const Room& room = reading.room;
  if (reading.kind == RowKind::Bad) {
    EraseSorted(badLines_, room.line);
    return;
  }
  --rooms_;
  outdoorAir_ -= room.airflow;
  if (room.design) {
    const auto found = designs_.find(room.design->Rational());
    if (found != designs_.end() && --found->second.rooms == 0) {
      designs_.erase(found);
    }
  }
  if (!room.supply) {
    return;
  }
  supply_.Subtract(*room.supply);
  --supplied_;
  if (critical_ && critical_->id == id) {
    criticalLost_ = true;  // its Z is kept to compare the room with, should it come back
  }
}

void SystemFigures::Consider(const Room& room, std::size_t id) {
  if (!critical_) {
    critical_ = CriticalRoom{id, room};
    return;
  }
  const int compared = CompareZ(room, critical_->room);
  // The lower id wins a tie, so the order in which rooms are considered does not change the
  // result.
  if (compared > 0 || (compared == 0 && id < critical_->id)) {
    critical_ = CriticalRoom{id, room};
  }
}

void SystemFigures::SeekCritical(const ScheduleRows& rows, std::span<const std::uint32_t> members) {
  critical_.reset();
  criticalLost_ = false;
  ForEachSuppliedRoom(rows, members,
                      [this](const Room& room, std::uint32_t row) { Consider(room, row); });
}

std::optional<ExactDecimal> SystemFigures::Design() const {
  if (designs_.size() != 1) {
    return std::nullopt;
  }
  return designs_.begin()->second.value;
}

// Call only when HasFigures is false: with no reason collected, front() has nothing to return.
std::string SystemFigures::WhyNoFigures() const {
  std::vector<std::string> why;
  if (!badLines_.empty()) {
    why.push_back(BadLinesText(badLines_));
  }
  if (designs_.size() > 1) {
    std::vector<std::string> values;
    for (const auto& [value, scheduled] : designs_) {
      values.push_back(DecimalText(scheduled.value));
    }
    why.push_back("its rows schedule outdoor air of " + Listed(values, "and") + " cfm");
  }
  return why.size() == 2 ? why[0] + "; " + why[1] : why.front();
}

std::string BadLinesText(const std::vector<long>& badLines) {
  std::vector<long> lines;
  std::copy_if(badLines.begin(), badLines.end(), std::back_inserter(lines),
               [](long line) { return line > 0; });
  const std::size_t added = badLines.size() - lines.size();
  if (lines.empty()) {
    return added == 1 ? "a new room has a problem" : "new rooms have problems";
  }
  return LinesListed(lines) + (badLines.size() == 1 ? " has a problem" : " have problems") +
         (added == 0   ? ""
          : added == 1 ? ", and a new room"
                       : ", and new rooms");
}

bool SystemFigures::HasFractions() const {
  return HasFigures() && supplied_ == rooms_ && critical_ && !criticalLost_ && Supply() > 0;
}

mpq_class SystemFigures::X() const {
  return mpq_class(outdoorAir_.Exact()) / Supply();
}

mpq_class SystemFigures::Z() const {
  return ZOf(critical_->room);
}

mpq_class SystemFigures::Y() const {
  const mpq_class x = X();
  return x / (1 + x - Z());
}

mpz_class SystemFigures::Intake() const {
  // Y x Vst with Vst cancelled, as X x Vst is Von. For Von 1000, Vst 5000 and Z 0.3, X is 0.2 and
  // 1000 / 0.9 = 1111.1 goes up to 1112; a whole quotient stays as it is.
  const mpq_class intake = mpq_class(outdoorAir_.Exact()) / (1 + X() - Z());
  mpz_class whole;
  mpz_cdiv_q(whole.get_mpz_t(), intake.get_num_mpz_t(), intake.get_den_mpz_t());
  return whole;
}

}  // namespace schedule
