/*
 * Builds tappable icon markers and registers their icon sprites on first use. Load goes through
 * MakeBoard to instantiate the template and then calls Init, which stores the callback and sets
 * the icon. Taps travel from the Board3D, hooked up in Awake, to OnTouched, which asks the virtual
 * IsTouchable first; StealMark uses that to go quiet as its count rises. Sprites live in the
 * shared registry under their full path, so boards with the same icon share one entry.
 */
#include "world/TouchBoard3D.h"

#include <algorithm>
#include <memory>

#include "core/LoggingBehaviour.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "world/Board3D.h"
#include "world/TemplateAsset.h"

namespace hx {

namespace {

// Icon names are plain file names: letters, digits, '_' and '-' (and no "..", no separators,
// nothing that could leave the icon folder or the sprite description).
bool PlainIconName(const std::string& name) {
    // A dot fails the test, so "a.b" is refused just like "../a". An empty name passes, since
    // all_of is true for an empty range; SetIcon filters that case out beforehand.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// Instantiates the template and returns its T component. className is both the log tag and the
// component name in the error text, so it should match T. An object without the component is
// destroyed at once, so a failed call leaves no stray marker in the scene.
template <class T>
T* MakeBoard(const char* className, const std::string& bundle, const std::string& name,
             engine::Transform* iParent, glm::vec3 iPos) {
    engine::GameObject* go = TemplateAsset::Make(className, bundle, name, iParent);
    if (go == nullptr) {
        return nullptr;
    }
    T* board = go->GetComponent<T>();
    if (board == nullptr) {
        GameLog::Error(className, "Load():" + name + " has no " + className + " component");
        engine::DestroyImmediate(go);
        return nullptr;
    }
    go->GetTransform().SetPosition(iPos);
    return board;
}

}  // namespace

void TouchBoard3D::Awake() {
    // The board's tap reaches the caller only while the marker is touchable.
    if (Board3D* board = TouchBoard.Get()) {
        // The callback holds a handle and not the raw pointer, because the board may still call it
        // after this component is gone; Get() then yields null and the tap is dropped.
        engine::Handle<TouchBoard3D> self(this);
        board->OnTouched = [self] {
            if (TouchBoard3D* t = self.Get()) {
                t->OnTouched();
            }
        };
    }
}

engine::GameObject* TouchBoard3D::Load(engine::Transform* iParent, std::function<void()> iOnTouched,
                                       glm::vec3 iPos, const std::string& iIconName) {
    auto* board = MakeBoard<TouchBoard3D>("TouchBoard3D", "", kTemplate, iParent, iPos);
    if (board == nullptr) {
        return nullptr;
    }
    board->Init(std::move(iOnTouched), iIconName);
    return board->GetGameObject();
}

void TouchBoard3D::Init(std::function<void()> iOnTouched, const std::string& iIconName) {
    _onTouched = std::move(iOnTouched);
    SetIcon(iIconName);
}

bool TouchBoard3D::EnsureIconSprite(const std::string& iIconName) const {
    const std::string path = kIconFolder + iIconName;
    engine::ui::SpriteRegistry& sprites = engine::ui::SpriteRegistry::Instance();
    // An already registered sprite ends the work here, so the name check and the resource load run
    // only for names the registry does not know.
    if (sprites.Find(path) != nullptr) {
        return true;
    }
    engine::AssetPtr asset;
    if (PlainIconName(iIconName)) {
        std::unique_ptr<engine::AssetLoader> loader = engine::AssetLoader::Allocate();
        asset = loader->LoadResource(path);
        engine::AssetLoader::Recycle(std::move(loader));
    }
    // A name refused by PlainIconName leaves the asset null and is reported as a failed load.
    if (asset == nullptr) {
        LoggingBehaviour::E(this, "SetIcon():加载图标失败!!(Icon:{0})", iIconName);
        return false;
    }
    // A sprite resource is one sprite description ({"shape": ..., "colour": ...}); the plain
    // name keeps the description text well formed.
    const std::string& text = asset->Bytes();
    // The text after the first brace is spliced behind a name entry, and the resource's own
    // closing brace ends the sprite. For the icon "wheat", {"shape": "x"} becomes {"sprites":
    // [{"name": "CropsItem/wheat", "shape": "x"}]}.
    const std::size_t open = text.find('{');
    std::string error;
    if (open == std::string::npos ||
        !sprites.LoadJson(
            "{\"sprites\": [{\"name\": \"" + path + "\", " + text.substr(open + 1) + "]}",
            &error) ||
        sprites.Find(path) == nullptr) {
        LoggingBehaviour::E(this, "SetIcon():加载对象不是纹理对象!!(Icon:{0})", iIconName);
        return false;
    }
    return true;
}

void TouchBoard3D::SetIcon(const std::string& iIconName) {
    if (iIconName.empty() || !EnsureIconSprite(iIconName)) {
        return;
    }
    if (engine::ui::Image* icon = Icon.Get()) {
        icon->SetSprite(kIconFolder + iIconName);
    }
}

void TouchBoard3D::OnTouched() {
    // The callback is tested too, because calling an empty std::function throws.
    if (IsTouchable() && _onTouched) {
        _onTouched();
    }
}

engine::GameObject* StealMark::Load(engine::Transform* iParent, std::function<void()> iOnTouched,
                                    glm::vec3 iPos, int iStolenCount,
                                    const std::string& iIconName) {
    auto* mark = MakeBoard<StealMark>("StealMark", kBundle, kTemplate, iParent, iPos);
    if (mark == nullptr) {
        return nullptr;
    }
    mark->Init(std::move(iOnTouched), iStolenCount, iIconName);
    return mark->GetGameObject();
}

void StealMark::Init(std::function<void()> iOnTouched, int iStolenCount,
                     const std::string& iIconName) {
    // The base Init is hidden by this overload and has to be called by its qualified name.
    TouchBoard3D::Init(std::move(iOnTouched), iIconName);
    if (engine::ui::Image* icon = StealIcon.Get()) {
        if (EnsureIconSprite(kStealIcon)) {
            icon->SetSprite(std::string(kIconFolder) + kStealIcon);
        }
    }
    UpdateByStolenCount(iStolenCount);
}

void StealMark::UpdateByStolenCount(int iStolenCount) {
    if (iStolenCount < 0 || iStolenCount > _stolenMaxCount) {
        LoggingBehaviour::E(this, "UpdateByStolenCount():steal count {0} outside 0..{1}",
                            iStolenCount, _stolenMaxCount);
        // With a maximum of 5, a count of 7 becomes 5 and -1 becomes 0. The inner max keeps the
        // clamp bounds in order should the maximum be negative.
        iStolenCount = std::clamp(iStolenCount, 0, std::max(0, _stolenMaxCount));
    }
    // The count starts at 0, so a mark initialised with 0 stops here and its icon and bar keep the
    // state the template gave them.
    if (_stolenCount >= iStolenCount) {
        return;
    }
    _stolenCount = iStolenCount;
    if (engine::ui::Image* icon = StealIcon.Get()) {
        icon->GetGameObject()->SetActive(iStolenCount < _stolenMaxCount);
    }
    UpdateByStolenProgress();
}

void StealMark::UpdateByStolenProgress() {
    if (engine::ui::Image* bar = StolenProgress.Get()) {
        // 2 stolen of 5 fills 0.4 of the bar. A maximum of 0 shows a full bar and avoids the
        // division by zero.
        const float share = _stolenMaxCount > 0 ? static_cast<float>(_stolenCount) /
                                                      static_cast<float>(_stolenMaxCount)
                                                : 1.0f;
        bar->SetFillAmount(std::min(share, 1.0f));
    }
}

}  // namespace hx
