// A sprite (from the SpriteRegistry, by name) tinted by the colour; without a sprite a plain
// rectangle in the colour. Filled images show only fillAmount of the rectangle, from the
// fill origin (0: left / bottom, 1: right / top). The grey flag draws it in shades of grey
// (locked or unavailable items). With alphaHitTestMinimumThreshold above 0 the pointer only
// hits where the sprite's shape (and a PNG's alpha) is at least that opaque.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine::ui {

class SpriteRegistry;

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    // Radial fills are drawn as a wipe in the direction of their origin (the renderer draws
    // rectangles only); their fill amount and hit area are exact.
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& SpriteName() const { return sprite_; }
    // A sprite of the registry by name (drops a sprite set by SetSprite(Sprite)).
    void SetSprite(std::string name) { sprite_ = std::move(name), own_.reset(); }
    // A sprite made while the game runs, such as one of a run-time texture; the name becomes
    // the sprite's own.
    void SetSprite(Sprite sprite);
    // The sprite shown: the one set directly, else the registry's of the name; nullptr for none.
    const Sprite* CurrentSprite() const;
    Type ImageType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0 .. 1.
    void SetFillAmount(float f);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool IsGrey() const { return grey_; }
    void SetGrey(bool grey) { grey_ = grey; }
    float AlphaHitTestMinimumThreshold() const { return alphaHit_; }
    void SetAlphaHitTestMinimumThreshold(float t) { alphaHit_ = t; }

    // Sizes the rectangle to the sprite's native size (nothing without a known size).
    void SetNativeSize();

    // The colour drawn: sprite colour x image colour, in grey when the flag is set.
    glm::vec4 DrawColour() const;

    bool HitTest(glm::vec2 local, const Rect& rect) const override;
    void Emit(UiDrawContext& context) override;

    // Registry the image reads its sprite from (the shared one by default).
    void SetRegistry(SpriteRegistry* registry) { registry_ = registry; }

    template <class V>
    void Reflect(V& v) {
        ReflectGraphic(v);
        v.Field("sprite", sprite_);
        v.Field("fillAmount", fillAmount_);
        v.Field("fillOrigin", fillOrigin_);
        v.Field("grey", grey_);
        v.Field("alphaHitTestMinimumThreshold", alphaHit_);
        v.Property(
            "type", [this] { return std::string(type_ == Type::Filled ? "Filled" : "Simple"); },
            [this](const std::string& s) { type_ = s == "Filled" ? Type::Filled : Type::Simple; });
        v.Property(
            "fillMethod", [this] { return FillMethodName(fillMethod_); },
            [this](const std::string& s) { fillMethod_ = ParseFillMethod(s); });
    }

    static std::string FillMethodName(FillMethod m);
    static FillMethod ParseFillMethod(const std::string& name);

    // The part of the rectangle a fill shows (the whole one for simple images).
    Rect FilledRect(const Rect& rect) const;

  private:
    SpriteRegistry& Registry() const;

    std::string sprite_;
    std::optional<Sprite> own_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool grey_ = false;
    float alphaHit_ = 0.0f;
    SpriteRegistry* registry_ = nullptr;
};

}  // namespace engine::ui
