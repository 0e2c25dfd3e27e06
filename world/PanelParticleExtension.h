// Flights into HUD panels: a feature describes a flight in a PanelParticleEffData record and
// raises "OnTrigPanelParticleEffect" with it; every panel that can receive flights (marked with
// IPanelParticleEffect) registers OnTrigPanelParticleEffect with itself as owner, and the panel
// the record names plays the effect (a template of the built-in resources) in its container
// "PPEffectContainer", drawn above its other children. A Move record flies the effect from a
// start point to an end point at a speed; an Animation record shows it at a point for a while.
// Points are child paths of the target panel or world points. CallBack gets the effect object
// when the flight ends, and also at once when the flight cannot start (no point, a speed that is
// not positive), so its owner can always dispose of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "core/EventArg.h"

namespace engine {
class AssetLoader;
class GameObject;
}  // namespace engine

namespace hx {

class Panel;

// Marks the panels that play flights addressed to them.
class IPanelParticleEffect {
  public:
    virtual ~IPanelParticleEffect() = default;
};

enum class PanelParticleEffType { Move = 0, Animation = 1 };

class PanelParticleEffData : public EventRecord {
  public:
    // A child path of the target panel (its world position) or a world point.
    using Point = std::variant<std::string, glm::vec3>;
    // One parameter: a point or a number.
    using Param = std::variant<std::string, glm::vec3, float>;
    using Call = std::function<void(engine::GameObject*)>;

    std::string TargetPanelName;
    std::string EffectKey;
    PanelParticleEffType EffectType = PanelParticleEffType::Move;
    // Move: [0] start point, [1] end point, [2] speed (world units per second).
    // Animation: [0] position, [1] seconds before CallBack.
    std::vector<Param> EffectParam;
    Call StartCall;
    Call CallBack;

    // The record as text for error lines.
    std::string ToJson() const;
};

class PanelParticleExtension {
  public:
    static constexpr const char* PanelParticleContainerName = "PPEffectContainer";
    static constexpr const char* EventName = "OnTrigPanelParticleEffect";

    // Registers the bus handler for the panel (owner and first argument).
    static void Register(Panel* panel);
    // The bus handler: plays the first records addressed to the panel (stops at a record for
    // another panel).
    static void OnTrigPanelParticleEffect(Panel* panel, const EventArgs& param);
    // Plays one flight on the panel with effGo (made from the record's key when none).
    static void DoPanelParticleEffect(Panel* ui, const PanelParticleEffData& data,
                                      engine::GameObject* effGo);
    // The panel's container, made (last among its children) when missing; none without a panel.
    static engine::GameObject* GetPanelEffectConatainer(Panel* ui);
    // The world position of the panel's child at the path, or the world point itself.
    static std::optional<glm::vec3> GetPanelEffectTargetPos(Panel* ui,
                                                            const PanelParticleEffData::Param& key);
    // An effect key is a path of plain names under the built-in resources ("" and ".." refused).
    static bool ValidEffectKey(const std::string& key);
};

class CommonPanelParticleMgr : public ClassExtension {
  public:
    static CommonPanelParticleMgr& Instance();
    static void ResetInstance();
    CommonPanelParticleMgr();
    ~CommonPanelParticleMgr() override;

    // The template at key, instantiated at once; none (and an error) when it cannot be made.
    engine::GameObject* GenPanelParticle(const std::string& key);
    engine::AssetLoader& Loader() { return *_loader; }

  private:
    std::unique_ptr<engine::AssetLoader> _loader;
    // The instance's slot: a function-local static made after the asset manager, so that at
    // exit it goes first and its loader can still go back to the manager's pool.
    static std::unique_ptr<CommonPanelParticleMgr>& Slot();
};

}  // namespace hx
