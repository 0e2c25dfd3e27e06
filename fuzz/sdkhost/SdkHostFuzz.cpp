// Feeds arbitrary text to the reader of the desktop SDK host's script (sdk-host.json): what it
// reads is bounded (each kind one of the known ones, each delay within 0..3600 s), whatever the
// text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/SdkHostScript.h"

namespace {
void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const hx::SdkHostScript script =
        hx::SdkHostScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(script.delay >= 0.0 && script.delay <= 3600.0);
    const auto& kinds = hx::SdkHostScript::Kinds();
    for (const auto& [kind, answers] : script.answers) {
        Check(std::find(kinds.begin(), kinds.end(), kind) != kinds.end());
        Check(!answers.empty());
        for (const auto& answer : answers) {
            Check(answer.delay >= 0.0 && answer.delay <= 3600.0);
        }
    }
    Check(script.isObject || (script.answers.empty() && script.problems.empty()));
    return 0;
}
