#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "schedule/schedule_reading.h"

namespace schedule {

// The rows of a schedule read whole, in order, each in a place of its own in memory: a row put
// in or taken out among 100,000 moves 100,000 pointers, not 100,000 rows of some 400 bytes (a
// room inserted in the window at 100,000 rooms: from 22 ms to the figure bench/rooms_bench
// prints). Used as a vector of rows is.
class ScheduleRows {
  using Places = std::vector<std::unique_ptr<ScheduleRow>>;

  template <bool Const>
  class Iterator {
    using Row = std::conditional_t<Const, const ScheduleRow, ScheduleRow>;
    using Place = std::conditional_t<Const, Places::const_iterator, Places::iterator>;

   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = ScheduleRow;
    using difference_type = std::ptrdiff_t;
    using pointer = Row*;
    using reference = Row&;

    Iterator() = default;
    explicit Iterator(Place place) : place_(place) {}
    // An iterator over rows that may change goes where one over rows that may not does.
    template <bool OtherConst>
    requires(Const && !OtherConst)
        Iterator(const Iterator<OtherConst>& other)  // NOLINT(google-explicit-constructor)
        : place_(other.place_) {}

    Row& operator*() const { return **place_; }
    Row* operator->() const { return place_->get(); }
    Row& operator[](difference_type n) const { return *place_[n]; }
    Iterator& operator++() { return ++place_, *this; }
    Iterator operator++(int) { return Iterator(place_++); }
    Iterator& operator--() { return --place_, *this; }
    Iterator operator--(int) { return Iterator(place_--); }
    Iterator& operator+=(difference_type n) { return place_ += n, *this; }
    Iterator& operator-=(difference_type n) { return place_ -= n, *this; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return a.place_ - b.place_;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.place_ == b.place_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.place_ <=> b.place_; }

   private:
    friend class Iterator<!Const>;
    Place place_{};
  };

 public:
  using value_type = ScheduleRow;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  ScheduleRows() = default;
  ScheduleRows(const ScheduleRows& other);
  ScheduleRows& operator=(const ScheduleRows& other);
  ScheduleRows(ScheduleRows&&) noexcept = default;
  ScheduleRows& operator=(ScheduleRows&&) noexcept = default;

  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  void reserve(std::size_t rows) { places_.reserve(rows); }
  ScheduleRow& operator[](std::size_t row) { return *places_[row]; }
  const ScheduleRow& operator[](std::size_t row) const { return *places_[row]; }
  ScheduleRow& back() { return *places_.back(); }
  const ScheduleRow& back() const { return *places_.back(); }

  iterator begin() { return iterator(places_.begin()); }
  iterator end() { return iterator(places_.end()); }
  const_iterator begin() const { return const_iterator(places_.begin()); }
  const_iterator end() const { return const_iterator(places_.end()); }

  void push_back(ScheduleRow row);
  void pop_back() { places_.pop_back(); }
  // Puts the rows in, each at its position among the rows once all are in (ascending).
  void Insert(std::vector<std::pair<std::size_t, ScheduleRow>> rows);
  // Takes out the rows at these positions (ascending) and gives them back in order.
  std::vector<ScheduleRow> Remove(const std::vector<std::size_t>& positions);

 private:
  Places places_;
};

// Hands take each room among these rows that has a supply, with its row: the rooms that can be
// their system's critical room.
template <typename Take>
void ForEachSuppliedRoom(const ScheduleRows& rows, std::span<const std::uint32_t> members,
                         Take take) {
  for (const std::uint32_t row : members) {
    const RowReading& reading = rows[row].reading;
    if (reading.kind == RowKind::Room && reading.room.supply) {
      take(reading.room, row);
    }
  }
}

}  // namespace schedule
