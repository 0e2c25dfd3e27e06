// Composite formatting: "{0}", "{1}" ... in a format text are replaced by the arguments in
// order. "{{" and "}}" stand for single braces; a brace that forms no valid placeholder (or
// names an argument that was not passed) is written unchanged.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hx {

// The text form of one format argument.
inline std::string ToText(std::string_view s) {
    return std::string(s);
}
inline std::string ToText(const std::string& s) {
    return s;
}
inline std::string ToText(const char* s) {
    return s == nullptr ? std::string() : std::string(s);
}
inline std::string ToText(char c) {
    return std::string(1, c);
}
inline std::string ToText(bool b) {
    return b ? "True" : "False";
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T v) {
    return std::to_string(v);
}
template <std::floating_point T>
std::string ToText(T v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
template <class E>
requires std::is_enum_v<E> std::string ToText(E e) {
    return std::to_string(static_cast<std::underlying_type_t<E>>(e));
}

// Replaces the placeholders of fmt by the given argument texts.
std::string FormatArgs(std::string_view fmt, const std::vector<std::string>& args);

template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    return FormatArgs(fmt, std::vector<std::string>{ToText(args)...});
}

}  // namespace hx
