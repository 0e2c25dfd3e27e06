// Colour tags in label texts: <color=#RRGGBB>..</color> and <color=#RRGGBBAA>..</color>, which
// may nest. A tag without its partner (or with a colour that does not parse) is shown as text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

class RichText {
  public:
    struct Run {
        std::size_t begin = 0;  // byte offsets into the visible text
        std::size_t end = 0;
        glm::vec4 colour{1.0f};
    };
    struct Parsed {
        std::string visible;    // the text without its tags
        std::vector<Run> runs;  // cover the visible text in order; empty runs left out
    };

    static Parsed Parse(std::string_view text, const glm::vec4& baseColour);
    // The text as it is, in one run (rich text switched off).
    static Parsed Plain(std::string_view text, const glm::vec4& baseColour);
};

}  // namespace engine::ui
