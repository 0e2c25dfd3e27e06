#include "engine/ui/UiRenderBuilder.h"

#include "engine/input/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

namespace {

Mask* EnabledMask(const GameObject& o) {
    Mask* found = nullptr;
    o.ForEachComponent<Mask>([&](Mask& m, Component& c) {
        if (found == nullptr && c.IsActiveAndEnabled()) {
            found = &m;
        }
    });
    return found;
}

// The intersection of the masks above the graphic, up to the nearest canvas that overrides
// sorting; nullopt when no mask clips it.
std::optional<Rect> ClipFor(const Graphic& g) {
    std::optional<Rect> clip;
    const Transform* start = g.GetTransform();
    if (auto* own = start->GetGameObject().GetComponent<Canvas>();
        own != nullptr && own->OverrideSorting()) {
        return clip;
    }
    for (const Transform* t = start->Parent(); t != nullptr; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        if (EnabledMask(o) != nullptr) {
            if (auto* rt = o.GetComponent<RectTransform>()) {
                const Rect r = rt->ScreenRect();
                clip = clip ? clip->Intersect(r) : r;
            }
        }
        if (auto* c = o.GetComponent<Canvas>(); c != nullptr && c->OverrideSorting()) {
            break;
        }
    }
    return clip;
}

}  // namespace

void UiRenderBuilder::Build(const Scene& scene, RenderList& list, const UiRenderOptions& options) {
    UiDrawContext ctx;
    ctx.list = &list;
    ctx.measurer = options.measurer != nullptr ? options.measurer : &TextMeasurer::Default();
    ctx.sprites = options.sprites != nullptr ? options.sprites : &SpriteRegistry::Instance();
    ctx.textures = options.textures;
    ctx.screenHeight = static_cast<float>(Screen::Instance().Height());
    UiLayout::Resolve();
    const auto entries = UiDrawOrder::Get(scene);
    for (const auto& e : *entries) {
        Graphic& g = *e.graphic;
        if (Mask* own = EnabledMask(*g.GetGameObject());
            own != nullptr && !own->ShowMaskGraphic()) {
            continue;
        }
        ctx.clip = g.Maskable() ? ClipFor(g) : std::nullopt;
        if (ctx.clip && ctx.clip->Empty()) {
            continue;
        }
        ctx.sortingOrder = e.sortingOrder;
        ctx.alpha = CanvasGroup::CombinedAlpha(*g.GetGameObject());
        if (ctx.alpha <= 0.0f) {
            continue;
        }
        g.Emit(ctx);
    }
}

}  // namespace engine::ui
