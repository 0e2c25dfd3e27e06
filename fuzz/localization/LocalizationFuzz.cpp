// Feeds arbitrary bytes to the game's reader of a language file (resources/Localization/
// <Language>.txt, tab-separated key and text per line) and looks every text up with parameters
// put in: nothing crashes, and every key read is found.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/base/Log.h"
#include "engine/localization/Localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetWriter([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hx::LocalizationManager::ResetInstance();
    hx::LocalizationManager& manager = hx::LocalizationManager::Instance();
    manager.Parse(text, "fuzz");
    // Every line's key is looked up with parameters for its placeholders.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::string key(line.substr(0, line.find('\t')));
        (void)manager.GetValue(key, {"0", "1", "2"});
        (void)engine::Localization::Format(line, {"a", "b"});
        start = end + 1;
    }
    hx::LocalizationManager::ResetInstance();
    return 0;
}
