// One loaded asset: where it came from, its file content and, for ".json" files, the parsed
// document (object templates and panel layouts are JSON). Shared between every loader that holds
// it; other kinds (textures) will add their decoded form beside the bytes.
#pragma once

#include "engine/json/Document.h"

#include <filesystem>
#include <string>

namespace engine {

enum class AssetSource {
    Bundle,     // <assets>/bundles/<bundle>/<name>.<ext>
    Resource,   // <assets>/resources/<path>.<ext>
    Streaming,  // <assets>/streaming/<path>, the exact file
};

class Asset {
  public:
    Asset(AssetSource source, std::string bundle, std::string name, std::filesystem::path file,
          std::string bytes);

    AssetSource Source() const { return source_; }
    // The bundle the asset was found in (empty for resources and streaming files).
    const std::string& Bundle() const { return bundle_; }
    // The asset's own name: its file name without the extension.
    const std::string& Name() const { return name_; }
    const std::filesystem::path& File() const { return file_; }
    const std::string& Bytes() const { return bytes_; }

    bool IsJson() const { return isJson_; }
    // The parsed document of a JSON asset; null for other assets.
    const json::Document* Json() const { return isJson_ ? &json_ : nullptr; }

    // Parses the bytes when the file is ".json" (with the bounds of json::JsonText::Parse);
    // false with the reason in *error when such a file is not valid JSON.
    bool Decode(std::string* error = nullptr);

  private:
    AssetSource source_;
    std::string bundle_;
    std::string name_;
    std::filesystem::path file_;
    std::string bytes_;
    bool isJson_ = false;
    json::Document json_;
};

}  // namespace engine
