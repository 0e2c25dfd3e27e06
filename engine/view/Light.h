// A directional light: it lights every mesh from one direction, the forward axis (+Z) of its
// object turned by the object's rotation, in a colour and an intensity. The scene renderer uses
// the first enabled light on an active object (in the order they were enabled) in place of its
// settings' light; the ambient part stays the settings'.
//
// Template fields: "colour" (three numbers, 0..1), "intensity" (float). Registered as "Light"
// by RegisterViewComponents().
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
  public:
    Light() = default;
    ~Light() override;

    const glm::vec3& Colour() const { return colour_; }
    void SetColour(const glm::vec3& colour) { colour_ = colour; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    // The way the light travels, in world space (unit length).
    glm::vec3 Direction() const;

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& Enabled();

    template <class V>
    void Reflect(V& v) {
        v.Field("colour", colour_);
        v.Property(
            "intensity", [this] { return intensity_; }, [this](float f) { SetIntensity(f); });
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec3 colour_{1.0f};
    float intensity_ = 0.75f;
    bool registered_ = false;
};

}  // namespace engine
