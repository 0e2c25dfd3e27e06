#include "engine/assets/Asset.h"

#include "engine/assets/AssetPath.h"

#include <utility>

namespace engine {

Asset::Asset(AssetSource source, std::string bundle, std::string name, std::filesystem::path file,
             std::string bytes)
    : source_(source),
      bundle_(std::move(bundle)),
      name_(std::move(name)),
      file_(std::move(file)),
      bytes_(std::move(bytes)) {}

bool Asset::Decode() {
    if (AssetPath::Lower(file_.extension().string()) != ".json") {
        return true;
    }
    json_ = json::Document::parse(bytes_, nullptr, /*allow_exceptions=*/false);
    if (json_.is_discarded()) {
        json_ = json::Document();
        return false;
    }
    isJson_ = true;
    return true;
}

}  // namespace engine
