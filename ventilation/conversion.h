#pragma once

#include <optional>
#include <utility>

namespace ventilation {

// Why a conversion gave no value. The caller decides what follows.
enum class ConversionError { OutOfRange, NotANumber };

// The value of a conversion, or the reason there is none.
template <typename T>
class Conversion {
 public:
  Conversion(T value) : value_(std::move(value)) {}     // NOLINT(google-explicit-constructor)
  Conversion(ConversionError error) : error_(error) {}  // NOLINT(google-explicit-constructor)

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }

  // Only where there is a value.
  const T& operator*() const { return *value_; }

  // Meaningful only when there is no value.
  ConversionError error() const { return error_; }

 private:
  std::optional<T> value_;
  ConversionError error_ = ConversionError::OutOfRange;
};

}  // namespace ventilation
