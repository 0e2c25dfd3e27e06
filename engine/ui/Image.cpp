/*
 * Draws a sprite or plain rectangle and decides which points of it catch the pointer. The sprite
 * is either one the image holds itself or one found by name in a registry. Emit takes the screen
 * rectangle, cuts it to the fill, works out the tint and then adds a quad, sprite or text
 * depending on the sprite's shape. HitTest applies the same fill in local space, except for
 * Radial360, which it tests by angle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

namespace {
constexpr float kPi = 3.14159265358979f;
}

std::string Image::FillMethodName(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal:
            return "Horizontal";
        case FillMethod::Vertical:
            return "Vertical";
        case FillMethod::Radial90:
            return "Radial90";
        case FillMethod::Radial180:
            return "Radial180";
        case FillMethod::Radial360:
            return "Radial360";
    }
    // Reached only by a value outside the enum.
    return "Horizontal";
}

Image::FillMethod Image::ParseFillMethod(const std::string& name) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                         FillMethod::Radial180, FillMethod::Radial360}) {
        // Matching against FillMethodName keeps both directions in step. The comparison is exact,
        // and an unknown name gives Horizontal.
        if (FillMethodName(m) == name) {
            return m;
        }
    }
    return FillMethod::Horizontal;
}

SpriteRegistry& Image::Registry() const {
    return registry_ != nullptr ? *registry_ : SpriteRegistry::Instance();
}

void Image::SetSprite(Sprite sprite) {
    // The name is copied before the sprite is moved from, since the move may leave it empty.
    sprite_ = sprite.name;
    own_ = std::move(sprite);
}

const Sprite* Image::CurrentSprite() const {
    // A sprite set directly wins over the registry, even when the registry has one of the same
    // name.
    return own_ ? &*own_ : Registry().Find(sprite_);
}

void Image::SetFillAmount(float f) {
    // std::clamp would let NaN through, so it becomes 0 here.
    fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    const auto* s = CurrentSprite();
    if (s == nullptr) {
        return;
    }
    const glm::vec2 size = Registry().NativeSize(*s);
    if (size.x <= 0.0f && size.y <= 0.0f) {
        return;
    }
    RectTransform* rt = GetRectTransform();
    // Joining the anchors first means the image no longer stretches between two of them when the
    // native size is set.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(size);
}

glm::vec4 Image::DrawColour() const {
    glm::vec4 c = colour_;
    if (const auto* s = CurrentSprite()) {
        c *= s->colour;
    }
    if (grey_) {
        // The weights add up to 1, so white stays white; pure red becomes a grey of 0.299. Alpha
        // is kept.
        const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c = {l, l, l, c.a};
    }
    return c;
}

// Shrinks the rectangle along one axis and leaves other image types whole. Origin 1 keeps the far
// edge in place: with x 10, width 200 and amount 0.25, a horizontal fill is 50 wide and starts at
// 160 instead of 10.
Rect Image::FilledRect(const Rect& rect) const {
    if (type_ != Type::Filled) {
        return rect;
    }
    const float f = std::clamp(fillAmount_, 0.0f, 1.0f);
    Rect r = rect;
    const bool vertical = fillMethod_ != FillMethod::Horizontal;
    if (vertical) {
        r.height = rect.height * f;
        if (fillOrigin_ == 1) {
            r.y = rect.y + rect.height - r.height;
        }
    } else {
        r.width = rect.width * f;
        if (fillOrigin_ == 1) {
            r.x = rect.x + rect.width - r.width;
        }
    }
    return r;
}

bool Image::HitTest(glm::vec2 local, const Rect& rect) const {
    if (!rect.Contains(local)) {
        return false;
    }
    // Without a threshold the whole rectangle catches the pointer, including the part that is not
    // filled.
    if (alphaHit_ <= 0.0f) {
        return true;
    }
    // Guards the division by the size below.
    if (rect.Empty()) {
        return false;
    }
    const glm::vec2 uv = (local - rect.Min()) / rect.Size();
    if (type_ == Type::Filled) {
        const float f = std::clamp(fillAmount_, 0.0f, 1.0f);
        if (fillMethod_ == FillMethod::Radial360) {
            // The filled sector starts at the bottom and runs clockwise.
            const glm::vec2 d = uv - glm::vec2(0.5f);
            // atan2 gives -pi to pi; adding a full turn to negative angles makes them 0 to 2 pi,
            // comparable with the fill. At amount 0.25, angles up to pi / 2 are hit.
            float angle = std::atan2(d.x, -d.y);  // 0 at the bottom
            if (angle < 0.0f) {
                angle += 2.0f * kPi;
            }
            if (angle > f * 2.0f * kPi) {
                return false;
            }
        } else if (!FilledRect(rect).Contains(local)) {
            return false;
        }
    }
    float alpha = colour_.a;
    if (const auto* s = CurrentSprite()) {
        alpha *= Registry().AlphaAt(*s, uv);
    }
    // With a colour alpha of 0.5 and a sprite alpha of 0.8 the product is 0.4, which misses a
    // threshold of 0.5.
    return alpha >= alphaHit_;
}

void Image::Emit(UiDrawContext& ctx) {
    RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect screen = rt->ScreenRect();
    // The fill is worked out in screen space on the axis-aligned bounds.
    const Rect drawn = FilledRect(screen);
    if (drawn.Empty()) {
        return;
    }
    const glm::vec4 colour = DrawColour();
    // The context's registry, if given, is used for the name lookup and native sizes below.
    SpriteRegistry& registry = ctx.sprites != nullptr ? *ctx.sprites : Registry();
    const auto* s = own_ ? &*own_ : registry.Find(sprite_);
    // A name that finds no sprite still draws, as a plain quad in the image's colour.
    if (s == nullptr) {
        ctx.AddQuad(drawn, colour);
        return;
    }
    UiSprite sprite;
    sprite.colour = colour;
    switch (s->shape) {
        case Sprite::Shape::Rect:
            ctx.AddQuad(drawn, colour);
            return;
        case Sprite::Shape::RoundedRect: {
            sprite.shape = SpriteShape::RoundedRect;
            // Corner radii are given at the native size and follow the drawn size, or (fixed
            // corners) in the element's own units and follow only the canvas scale.
            const glm::vec2 native = registry.NativeSize(*s);
            const float own = rt->GetRect().height;
            // Scaled from the full screen rectangle rather than the filled part, so corners and
            // edges keep their size while the fill changes. A native height of 40 drawn at 80
            // gives 2, turning a radius of 8 into 16; without a native height the width decides.
            const float scale = s->fixedCorners ? (own > 0.0f ? screen.height / own : 1.0f)
                                : native.y > 0.0f
                                    ? screen.height / native.y
                                    : (native.x > 0.0f ? screen.width / native.x : 1.0f);
            // Half the shorter drawn side is the largest radius that fits, so a thin fill gets
            // smaller corners.
            sprite.cornerRadius =
                std::min(s->cornerRadius * scale, std::min(drawn.width, drawn.height) * 0.5f);
            sprite.edgeWidth = s->edgeWidth * scale;
            sprite.edgeColour = s->edgeColour;
            break;
        }
        case Sprite::Shape::Circle: {
            sprite.shape = SpriteShape::Circle;
            const glm::vec2 native = registry.NativeSize(*s);
            sprite.edgeWidth = s->edgeWidth * (native.y > 0.0f ? screen.height / native.y : 1.0f);
            sprite.edgeColour = s->edgeColour;
            break;
        }
        case Sprite::Shape::Texture: {
            if (s->texture == nullptr) {
                ctx.AddQuad(drawn, colour);
                return;
            }
            // The texture coordinates follow the fill (v from the picture's top).
            glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
            if (screen.width > 0.0f && screen.height > 0.0f) {
                // Cuts the picture instead of squeezing it. A screen rectangle at y 100 with
                // height 200, filled to its lower half, gives v from 0.5 to 1, the picture's lower
                // half.
                uv = {(drawn.x - screen.x) / screen.width,
                      (screen.y + screen.height - drawn.y - drawn.height) / screen.height,
                      (drawn.x + drawn.width - screen.x) / screen.width,
                      (screen.y + screen.height - drawn.y) / screen.height};
            }
            ctx.AddQuad(drawn, colour, 0, uv, 0, s->texture);
            return;
        }
        case Sprite::Shape::Png:
            sprite.shape = SpriteShape::Png;
            sprite.path = s->path;
            break;
        case Sprite::Shape::Glyph: {
            UiText text;
            text.text = s->glyph;
            text.colour = colour;
            // The glyph takes 80% of the shorter side: 48 for a 100 x 60 rectangle. At least 1
            // keeps the size positive on tiny images.
            text.fontSize =
                std::max(1, static_cast<int>(std::min(drawn.width, drawn.height) * 0.8f));
            text.align = TextAlign::Center;
            text.verticalAlign = TextVerticalAlign::Middle;
            ctx.AddText(drawn, text);
            if (!s->badge.empty()) {
                // A disc in the lower right corner with the badge text in white.
                const float side = std::min(drawn.width, drawn.height) * 0.46f;
                const Rect disc{drawn.x + drawn.width - side, drawn.y, side, side};
                UiSprite back;
                back.shape = SpriteShape::Circle;
                // The badge takes only its alpha from the image's colour, so it fades along
                // without being tinted.
                back.colour = s->badgeColour * glm::vec4(1.0f, 1.0f, 1.0f, colour.a);
                back.edgeWidth = std::max(1.0f, side * 0.08f);
                back.edgeColour = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
                ctx.AddSprite(disc, back);
                UiText label;
                label.text = s->badge;
                label.colour = glm::vec4(1.0f, 1.0f, 1.0f, colour.a);
                // Two characters fit the disc at a larger size than three or more.
                const auto characters = std::count_if(s->badge.begin(), s->badge.end(), [](char c) {
                    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                });
                // On a disc of side 46, two characters get size 26 and three get 19.
                label.fontSize =
                    std::max(1, static_cast<int>(side * (characters > 2 ? 0.42f : 0.58f)));
                label.align = TextAlign::Center;
                label.verticalAlign = TextVerticalAlign::Middle;
                ctx.AddText(disc, label);
            }
            return;
        }
    }
    // Only RoundedRect, Circle and Png get here; the other shapes have added their items and
    // returned.
    ctx.AddSprite(drawn, sprite);
}

}  // namespace engine::ui
