/*
 * Copies the renderer's colour into the block on init, then pushes mColor through it on each
 * Update; without a live renderer, Update changes nothing.
 */
#include "core/MeshRenderAlpha.h"

#include "engine/view/MeshRenderer.h"

namespace hx {

void MeshRenderAlpha::init(engine::MeshRenderer* iRenderer) {
    meshRenderer = iRenderer;
    if (iRenderer != nullptr) {
        propertyBlock.color = iRenderer->Colour();
    }
    bStart = true;
}

void MeshRenderAlpha::Update() {
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!bStart || renderer == nullptr) {
        return;
    }
    propertyBlock.SetColor(mColor);
    renderer->SetColour(propertyBlock.color);
}

}  // namespace hx
