// The look of a collection's 3D model: in its own colours once the collection is activated, in
// grey before. Every collection model carries one; the colours its renderers have when the
// model is made are its activated look.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/view/MeshRenderer.h"

namespace hx {

enum class CollectionShowStatus : int { UnActivated = 0, Activated = 1 };

class UICollectionShowItem : public engine::Component {
  public:
    static constexpr const char* NAME = "UICollectionShowItem";

    template <class V>
    void Reflect(V&) {}

    CollectionShowStatus Status() const { return _status; }
    void Status(CollectionShowStatus iStatus);

    // The grey a colour shows as before the collection is activated (its brightness, same alpha).
    static glm::vec4 Grey(const glm::vec4& iColour);

  protected:
    void Awake() override;

  private:
    void Collect();
    void Apply();

    CollectionShowStatus _status = CollectionShowStatus::UnActivated;
    bool _collected = false;
    // Every renderer of the model with its own colour.
    std::vector<std::pair<engine::Handle<engine::MeshRenderer>, glm::vec4>> _normal;
};

}  // namespace hx
