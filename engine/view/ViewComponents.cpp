/*
 * Adds MeshRenderer and Light to the shared template registry, each only while its name is still
 * free, so a repeat call registers nothing twice.
 */
#include "engine/view/ViewComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/view/Light.h"
#include "engine/view/MeshRenderer.h"

namespace engine {

void RegisterViewComponents() {
    auto& registry = ComponentRegistry::Instance();
    if (registry.Find("MeshRenderer") == nullptr) {
        registry.Register<MeshRenderer>("MeshRenderer");
    }
    if (registry.Find("Light") == nullptr) {
        registry.Register<Light>("Light");
    }
}

}  // namespace engine
