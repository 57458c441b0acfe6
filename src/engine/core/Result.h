#pragma once
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why an operation on outside data failed, as one line fit for a log.
struct Error {
    std::string message;
};

// A value, or the reason there is none. Used where bad input is expected and must not
// throw: file formats, tool input.
template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    // Only when !ok().
    const std::string& error() const { return std::get<1>(v_).message; }

private:
    std::variant<T, Error> v_;
};

}  // namespace engine
