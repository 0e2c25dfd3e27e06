#include "core/Format.h"

#include "engine/localization/Localization.h"

namespace hx {

// The same placeholder rules as the localized texts, so a message and a text format alike.
std::string FormatArgs(std::string_view fmt, const std::vector<std::string>& args) {
    return engine::Localization::Format(fmt, args);
}

}  // namespace hx
