// Small UTF-8 helpers for text layout: code points are counted and cut whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::ui::utf8 {

// Bytes of the code point starting at text[i] (1 for a stray byte, so loops always advance).
inline std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xE  ? 3
                    : (c >> 3) == 0x1E ? 4
                                       : 1;
    if (i + n > text.size()) {
        return 1;
    }
    return n;
}

inline int CountCodePoints(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) {
        ++n;
    }
    return n;
}

// Byte offset after `count` code points (the text's size when it has fewer).
inline std::size_t ByteOffset(std::string_view text, int count) {
    std::size_t i = 0;
    for (int k = 0; k < count && i < text.size(); ++k) {
        i += SequenceLength(text, i);
    }
    return i;
}

// The byte offset where the last code point before `end` starts.
inline std::size_t PreviousStart(std::string_view text, std::size_t end) {
    if (end == 0) {
        return 0;
    }
    std::size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
    }
    return i;
}

}  // namespace engine::ui::utf8
