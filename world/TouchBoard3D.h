// An icon board of the house scene (farm, fishery and tour markers, coin boards): a Board3D that
// shows an icon ("CropsItem/<name>", a built-in sprite resource) and calls the caller's callback
// when tapped while IsTouchable holds. StealMark is the board shown over a friend's harvest: it
// stops reacting once the daily steal limit is reached and fills a bar with the share stolen.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "data/const/ConstValue.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hx {

class Board3D;

class TouchBoard3D : public engine::Component {
  public:
    static constexpr const char* kTemplate = "TouchBoard3D";
    static constexpr const char* kIconFolder = "CropsItem/";

    engine::Handle<Board3D> TouchBoard;
    engine::Handle<engine::ui::Image> Icon;
    std::function<void()> _onTouched;

    // Instantiates "TouchBoard3D" under iParent at world position iPos (its active state as the
    // template has it), stores the callback and sets the icon; none (and an error) when the
    // template cannot be loaded or made or has no TouchBoard3D.
    static engine::GameObject* Load(engine::Transform* iParent, std::function<void()> iOnTouched,
                                    glm::vec3 iPos, const std::string& iIconName);
    void Init(std::function<void()> iOnTouched, const std::string& iIconName);
    void ResetTouchedDelegate(std::function<void()> iOnTouched) {
        _onTouched = std::move(iOnTouched);
    }
    // Nothing for an empty name; otherwise shows the sprite "CropsItem/" + name. A name that
    // climbs out of the folder, names no resource or no sprite is an error and the icon stays.
    void SetIcon(const std::string& iIconName);
    void ResetIcon(const std::string& iIconName) { SetIcon(iIconName); }
    virtual bool IsTouchable() const { return true; }
    // Registers the icon's sprite from its resource once; false (and an error) when it cannot.
    bool EnsureIconSprite(const std::string& iIconName) const;
    // The board's tap: the callback, while touchable.
    void OnTouched();

    template <class V>
    void Reflect(V& v) {
        v.Field("TouchBoard", TouchBoard);
        v.Field("Icon", Icon);
    }

  protected:
    void Awake() override;
};

class StealMark : public TouchBoard3D {
  public:
    static constexpr const char* kBundle = "stealmark_prefab";
    static constexpr const char* kTemplate = "StealMark";
    static constexpr const char* kStealIcon = "steal_hand";

    int _stolenCount = 0;
    int _stolenMaxCount = ConstValue::DAILY_STOLEN_MAX_COUNT;
    engine::Handle<engine::ui::Image> StealIcon;
    engine::Handle<engine::ui::Image> StolenProgress;

    static engine::GameObject* Load(engine::Transform* iParent, std::function<void()> iOnTouched,
                                    glm::vec3 iPos, int iStolenCount, const std::string& iIconName);
    void Init(std::function<void()> iOnTouched, int iStolenCount, const std::string& iIconName);
    bool IsTouchable() const override { return _stolenCount < _stolenMaxCount; }
    bool IsStealIconVisible() const { return _stolenCount < _stolenMaxCount; }
    // The count only rises: a count not above the current one changes nothing. A count outside
    // 0..max is clamped into it (an error for the out-of-range value).
    void UpdateByStolenCount(int iStolenCount);
    // The bar's fill: the share stolen, at most 1.
    void UpdateByStolenProgress();

    template <class V>
    void Reflect(V& v) {
        TouchBoard3D::Reflect(v);
        v.Field("StealIcon", StealIcon);
        v.Field("StolenProgress", StolenProgress);
    }
};

}  // namespace hx
