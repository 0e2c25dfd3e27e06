/*
 * Turns a graphic's rectangle into a quad, sprite or text of the render list, with the group alpha
 * multiplied in and the masks applied. Sprites and texts share ClipOf, while AddQuad cuts its own
 * rectangle. Clipping is worked out in screen space, and ToTarget then flips the result to the
 * renderer's pixels. The fields describe the current graphic, so they must be set before an Add
 * call.
 */
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

UiClip UiDrawContext::StencilClip() const {
    UiClip out;
    out.stencilMasks.reserve(stencilMasks.size());
    for (const Rect& m : stencilMasks) {
        out.stencilMasks.push_back(ToTarget(m));
    }
    out.compare = material.compare;
    out.stencilRef = material.stencilRef;
    out.stencilReadMask = material.stencilReadMask;
    return out;
}

bool UiDrawContext::ClipOf(const Rect& screen, UiClip& out) const {
    // With stencil masks nothing is dropped here, not even an element wholly outside them, since
    // the compare may pass there.
    if (material.stencil && !stencilMasks.empty()) {
        out = StencilClip();
        return true;
    }
    if (clip) {
        if (screen.Intersect(*clip).Empty()) {
            return false;
        }
        out.scissor = ToTarget(*clip);
    }
    return true;
}

void UiDrawContext::AddQuad(const Rect& screen, glm::vec4 colour, TextureId texture, glm::vec4 uv,
                            RenderTextureId renderTexture,
                            std::shared_ptr<const Texture2D> picture) {
    // Rejecting an empty rectangle also keeps width and height above zero for the divisions below.
    if (list == nullptr || screen.Empty()) {
        return;
    }
    Rect r = screen;
    UiClip elementClip;
    if (material.stencil && !stencilMasks.empty()) {
        elementClip = StencilClip();
    } else if (clip) {
        r = screen.Intersect(*clip);
        if (r.Empty()) {
            return;
        }
        // uv: u0, v0 at the top-left corner, u1, v1 at the bottom-right one.
        const float du = uv.z - uv.x;
        const float dv = uv.w - uv.y;
        // Edges of the kept part as shares of the quad, from its left and its top. A 100 by 100
        // quad at 0, 0 cut to x 25 to 100 and y 0 to 80 gets left 0.25, right 1, top 0.2, bottom
        // 1.
        const float left = (r.x - screen.x) / screen.width;
        const float right = (r.x + r.width - screen.x) / screen.width;
        const float top = (screen.y + screen.height - (r.y + r.height)) / screen.height;
        const float bottom = (screen.y + screen.height - r.y) / screen.height;
        uv = {uv.x + du * left, uv.y + dv * top, uv.x + du * right, uv.y + dv * bottom};
    }
    colour.a *= alpha;
    UiQuad quad{ToTarget(r), colour, texture, uv, renderTexture, std::move(picture)};
    list->AddQuad(sortingOrder, quad, std::move(elementClip));
}

void UiDrawContext::AddSprite(const Rect& screen, UiSprite sprite) {
    UiClip elementClip;
    if (list == nullptr || screen.Empty() || !ClipOf(screen, elementClip)) {
        return;
    }
    sprite.rect = ToTarget(screen);
    sprite.colour.a *= alpha;
    list->AddSprite(sortingOrder, sprite, std::move(elementClip));
}

void UiDrawContext::AddText(const Rect& screen, UiText text) {
    UiClip elementClip;
    if (list == nullptr || text.text.empty() || !ClipOf(screen, elementClip)) {
        return;
    }
    text.rect = ToTarget(screen);
    text.colour.a *= alpha;
    list->AddText(sortingOrder, text, std::move(elementClip));
}

}  // namespace engine::ui
