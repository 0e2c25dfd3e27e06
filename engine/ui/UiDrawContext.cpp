#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

bool UiDrawContext::KeepWhole(const Rect& screen) const {
    return !clip || clip->Contains(screen.Center());
}

void UiDrawContext::AddQuad(const Rect& screen, glm::vec4 colour, TextureId texture, glm::vec4 uv,
                            RenderTextureId renderTexture) {
    if (list == nullptr || screen.Empty()) {
        return;
    }
    Rect r = screen;
    if (clip) {
        r = screen.Intersect(*clip);
        if (r.Empty()) {
            return;
        }
        // uv: u0, v0 at the top-left corner, u1, v1 at the bottom-right one.
        const float du = uv.z - uv.x;
        const float dv = uv.w - uv.y;
        const float left = (r.x - screen.x) / screen.width;
        const float right = (r.x + r.width - screen.x) / screen.width;
        const float top = (screen.y + screen.height - (r.y + r.height)) / screen.height;
        const float bottom = (screen.y + screen.height - r.y) / screen.height;
        uv = {uv.x + du * left, uv.y + dv * top, uv.x + du * right, uv.y + dv * bottom};
    }
    colour.a *= alpha;
    list->AddQuad(sortingOrder, UiQuad{ToTarget(r), colour, texture, uv, renderTexture});
}

void UiDrawContext::AddSprite(const Rect& screen, UiSprite sprite) {
    if (list == nullptr || screen.Empty() || !KeepWhole(screen)) {
        return;
    }
    sprite.rect = ToTarget(screen);
    sprite.colour.a *= alpha;
    list->AddSprite(sortingOrder, sprite);
}

void UiDrawContext::AddText(const Rect& screen, UiText text) {
    if (list == nullptr || text.text.empty() || !KeepWhole(screen)) {
        return;
    }
    text.rect = ToTarget(screen);
    text.colour.a *= alpha;
    list->AddText(sortingOrder, text);
}

}  // namespace engine::ui
