// The libraries' one error convention: a function that can fail returns
// base::Result<T>, either its value or an Error whose reason is one line of
// French or English text for the user, without the offending value's quotes
// (the caller, which knows the input, adds them). base::Status is the result
// of a function with nothing to return. Exceptions are kept for ending the
// program.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace base {

struct Error {
  std::string reason;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}         // NOLINT: implicit on purpose
  Result(Error error) : state_(std::move(error)) {}     // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The reason of a failed result.
  const std::string& reason() const { return std::get<1>(state_).reason; }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// Success or a reason.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : reason_(std::move(error.reason)), ok_(false) {}  // NOLINT

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
  bool ok_ = true;
};

inline Error Fail(std::string reason) { return Error{std::move(reason)}; }

}  // namespace base
