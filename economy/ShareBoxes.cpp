#include "economy/ShareBoxes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace hx {

std::unique_ptr<ShareBoxes> ShareBoxes::instance_;

ShareBoxes& ShareBoxes::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<ShareBoxes>();
    }
    return *instance_;
}

void ShareBoxes::ResetInstance() {
    instance_.reset();
}

std::vector<engine::GameObject*> ShareBoxes::Boxes() const {
    std::vector<engine::GameObject*> out;
    for (const auto& h : _boxes) {
        if (engine::GameObject* go = h.Get()) {
            out.push_back(go);
        }
    }
    return out;
}

void ShareBoxes::Add(engine::GameObject* iBox) {
    if (iBox != nullptr) {
        _boxes.emplace_back(iBox);
    }
}

void ShareBoxes::ReleaseAll(bool iImmediate) {
    for (engine::GameObject* go : Boxes()) {
        if (iImmediate) {
            engine::DestroyImmediate(go);
        } else {
            go->GetScene().Destroy(go);
        }
    }
    _boxes.clear();
}

}  // namespace hx
