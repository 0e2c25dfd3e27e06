#include "core/Format.h"

namespace hx {

std::string FormatArgs(std::string_view fmt, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(fmt.size());
    std::size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && j - i <= 6) {
                index = index * 10 + static_cast<std::size_t>(fmt[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < fmt.size() && fmt[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace hx
