/*
 * Words a request for messages according to its source; a bundle request without a bundle name
 * reads as one for any bundle.
 */
#include "engine/assets/AssetRequest.h"

namespace engine {

std::string AssetRequest::Describe() const {
    switch (source) {
        case AssetSource::Bundle:
            if (bundle.empty()) {
                return "asset \"" + name + "\" (any bundle)";
            }
            return "bundle \"" + bundle + "\" asset \"" + name + "\"";
        case AssetSource::Resource:
            return "resource \"" + name + "\"";
        case AssetSource::Streaming:
            return "streaming file \"" + name + "\"";
    }
    // Reached only when source holds none of the values handled above.
    return "asset \"" + name + "\"";
}

}  // namespace engine
