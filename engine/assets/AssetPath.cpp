/*
 * Turns a name or path into either an empty string or the first reason to refuse it, and compares
 * and lowers names without regard to case. Both checks share the character scan and the test of a
 * single part, which the path check applies to each piece between slashes. They work on the text
 * alone and keep no state.
 */
#include "engine/assets/AssetPath.h"

#include <cctype>

namespace engine {

namespace {

std::string CheckCharacters(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20, so UTF-8
        // names would be refused without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return "holds a control character";
        }
        if (c == '\\') {
            return "holds a backslash";
        }
        if (c == ':') {
            return "holds a colon";
        }
    }
    return {};
}

std::string CheckPart(std::string_view part) {
    if (part.empty()) {
        return "has an empty part";
    }
    if (part == "." || part == "..") {
        return "has a \".\" or \"..\" part";
    }
    return {};
}

}  // namespace

std::string AssetPath::CheckName(std::string_view name) {
    if (name.empty()) {
        return "is empty";
    }
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return "holds a path separator";
    }
    if (std::string why = CheckCharacters(name); !why.empty()) {
        return why;
    }
    return CheckPart(name);
}

std::string AssetPath::CheckRelativePath(std::string_view path) {
    if (path.empty()) {
        return "is empty";
    }
    // Tested first so that a leading slash is reported as an absolute path and not as an empty
    // part.
    if (path.front() == '/') {
        return "is absolute";
    }
    if (std::string why = CheckCharacters(path); !why.empty()) {
        return why;
    }
    // Walks the parts in order: "ui//icon" is refused at its empty second part, and "ui/" at the
    // empty part after the last slash.
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (std::string why = CheckPart(part); !why.empty()) {
            return why;
        }
        if (slash == std::string_view::npos) {
            return {};
        }
        start = slash + 1;
    }
}

bool AssetPath::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string AssetPath::Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace engine
