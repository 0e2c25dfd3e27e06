// The scene source that reads scene files: "resources/Scenes/<name>.json", an object whose
// "roots" list holds one template (engine/template format) per root object:
//
//   {"roots": [{"name": "worldviewPrefab", "children": [...]}, {"name": "Light", ...}]}
//
// The file is read through an asset loader of the load's own (done in the Services phase of a
// later frame); then every root is made in the load's scene and the load is finished. A missing
// or unreadable file, a file without "roots" and a root that is not a template fail the load,
// and nothing of it stays. The Runtime installs it (SceneLoading::SetSource).
#pragma once

#include <memory>

#include "engine/scene/SceneLoading.h"

namespace engine {

class SceneFiles {
  public:
    static constexpr const char* kFolder = "Scenes";

    static void Load(const std::shared_ptr<SceneLoadOperation>& op);
};

}  // namespace engine
