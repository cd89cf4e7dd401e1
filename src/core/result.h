#pragma once

#include <string>
#include <utility>
#include <variant>

namespace dolvere {

// The error side of a Result: a message meant for a person.
struct Error {
    std::string message;
};

// A value or the message that says why there is none. Loading code returns
// this instead of throwing, so no exception crosses a module boundary.
template <typename T>
class Result {
public:
    Result(T value) : _data(std::move(value)) {}
    Result(Error error) : _data(std::move(error)) {}

    bool ok() const { return _data.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(_data); }
    const T& value() const& { return std::get<0>(_data); }
    T&& value() && { return std::get<0>(std::move(_data)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const { return std::get<1>(_data).message; }

private:
    std::variant<T, Error> _data;
};

// A Result that carries no value.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : _error(std::move(error.message)), _failed(true) {}

    bool ok() const { return !_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return _error; }

private:
    std::string _error;
    bool _failed = false;
};

inline Error make_error(std::string message) { return Error{std::move(message)}; }

}  // namespace dolvere
