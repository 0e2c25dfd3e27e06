// Registers the view's component types with the template registry ("MeshRenderer"), so house
// and worker templates can use them. Safe to call more than once.
#pragma once

namespace engine {

void RegisterViewComponents();

}  // namespace engine
