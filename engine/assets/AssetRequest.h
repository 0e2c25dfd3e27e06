// What a loader is asked for: an asset of a bundle, a built-in resource or a streaming file.
#pragma once

#include "engine/assets/Asset.h"

#include <string>
#include <string_view>

namespace engine {

struct AssetRequest {
    AssetSource source = AssetSource::Bundle;
    std::string bundle;  // bundles only; empty: search every bundle for the name
    std::string name;    // asset name (bundles) or relative path (resources, streaming)

    static AssetRequest FromBundle(std::string_view bundle, std::string_view name) {
        return {AssetSource::Bundle, std::string(bundle), std::string(name)};
    }
    static AssetRequest FromResources(std::string_view path) {
        return {AssetSource::Resource, {}, std::string(path)};
    }
    static AssetRequest FromStreaming(std::string_view path) {
        return {AssetSource::Streaming, {}, std::string(path)};
    }

    // For messages: bundle "b" asset "n", resource "p", streaming file "p".
    std::string Describe() const;
};

}  // namespace engine
