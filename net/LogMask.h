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

    // Bytes of a reply a log line shows at most.
    static constexpr std::size_t kPreviewBytes = 256;

    // The text with the value of every masked member replaced, at any depth when it is JSON;
    // in other text, every "key": "value" pair of a masked key.
    static std::string Mask(std::string_view text);
    // A text for a log line: a short one masked whole; a longer one as its size and its first
    // kPreviewBytes, masked ("1048576 bytes: {...").
    static std::string Preview(std::string_view text);
    static bool IsMaskedKey(std::string_view key);
};

}  // namespace hx
