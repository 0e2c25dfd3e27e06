// Hides the secrets and identifiers of server exchanges before a text is logged or sent in an
// error report: the login token, the install key, the device id, the platform user id and the
// push token keep their keys, their values become "***".
#pragma once

#include <string>
#include <string_view>

namespace hx {

class LogMask {
  public:
    static constexpr std::string_view kHidden = "***";

    // The text with the value of every masked member replaced, at any depth when it is JSON;
    // in other text, every "key": "value" pair of a masked key.
    static std::string Mask(std::string_view text);
    static bool IsMaskedKey(std::string_view key);
};

}  // namespace hx
