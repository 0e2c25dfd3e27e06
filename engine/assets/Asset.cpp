/*
 * Keeps one asset's content and, on Decode, parses it when the file is JSON; until that succeeds,
 * Json() gives null.
 */
#include "engine/assets/Asset.h"

#include "engine/assets/AssetPath.h"
#include "engine/json/JsonText.h"

#include <utility>

namespace engine {

Asset::Asset(AssetSource source, std::string bundle, std::string name, std::filesystem::path file,
             std::string bytes)
    : source_(source),
      bundle_(std::move(bundle)),
      name_(std::move(name)),
      file_(std::move(file)),
      bytes_(std::move(bytes)) {}

bool Asset::Decode(std::string* error) {
    // Other kinds succeed without any parsing.
    if (AssetPath::Lower(file_.extension().string()) != ".json") {
        return true;
    }
    if (json::Result parsed = json::JsonText::Parse(bytes_, json_); !parsed) {
        // Drops whatever the failed parse left behind.
        json_ = json::Document();
        if (error != nullptr) {
            *error = parsed.error;
        }
        return false;
    }
    isJson_ = true;
    return true;
}

}  // namespace engine
