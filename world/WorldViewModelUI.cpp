/*
 * Places a name tag beside a house model and shows the model parts that fit the build state. Awake
 * finds the tag's widgets by path and hides the tag. SetInfo then indexes the model's children by
 * name and positions the tag, and SetState uses that index, so SetInfo has to come first and a new
 * model needs another SetState. Entering the building state creates an effect holder under the
 * model if needed and starts an asynchronous load into it.
 */
#include "world/WorldViewModelUI.h"

#include <charconv>

#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/view/MeshRenderer.h"
#include "world/WorldItem.h"

namespace hx {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.8705f, 0.345f, 1.0f};

void Show(engine::GameObject* iGo, bool iShown) {
    if (iGo != nullptr) {
        iGo->SetActive(iShown);
    }
}

// Half the height of a built-in mesh: the unit meshes are 1 high, the capsule 2, the plane 0.
float HalfHeight(engine::MeshKind iKind) {
    switch (iKind) {
        case engine::MeshKind::Capsule:
            return 1.0f;
        case engine::MeshKind::Plane:
            return 0.0f;
        default:
            return 0.5f;
    }
}

// Searches depth first, with the object itself before its children. A mesh nested deep under the
// first child is therefore found before one directly on the second child.
engine::MeshRenderer* FirstMesh(engine::Transform& iRoot) {
    if (auto* mesh = iRoot.GetGameObject().GetComponent<engine::MeshRenderer>()) {
        return mesh;
    }
    for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
        if (engine::MeshRenderer* mesh = FirstMesh(*iRoot.GetChild(i))) {
            return mesh;
        }
    }
    return nullptr;
}

}  // namespace

const std::array<glm::vec4, 4> WorldViewModelUI::StateNameColor = {kWhite, kWhite, kYellow, kWhite};

// Per-house height offsets for the tag, keyed by house id; SetInfo uses its default for ids not
// listed.
WorldViewModelUI::WorldViewModelUI() : uiYoffsetConfig{{1002, -0.5f}} {}

WorldViewModelUI::~WorldViewModelUI() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void WorldViewModelUI::Awake() {
    engine::Transform& root = GetGameObject()->GetTransform();
    // Gives null for a missing path, so a tag without some widget still works: every later use
    // checks its handle.
    auto find = [&root](const char* iPath) -> engine::GameObject* {
        engine::Transform* t = root.Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    };
    if (engine::GameObject* go = find("worlduicanvas/nameContainer/nametxt")) {
        nameContent = go->GetComponent<engine::ui::Text>();
    }
    lockGo = find("worlduicanvas/nameContainer/iconlock");
    warnningGo = find("worlduicanvas/nameContainer/nametxt/warnning");
    buildIconGo = find("worlduicanvas/nameContainer/iconbuilding");
    if (engine::GameObject* go = find("worlduicanvas/nameContainer/iconbuilding/process")) {
        percentImag = go->GetComponent<engine::ui::Image>();
    }
    // No model is set yet, so this touches no model parts; it deactivates the tag until SetState
    // gets another state.
    SetState(HouseBuildState::invlide, 0.0f);
}

void WorldViewModelUI::OnDestroy() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

engine::GameObject* WorldViewModelUI::Part(const std::string& iName) const {
    const auto it = modelDic.find(iName);
    return it != modelDic.end() ? it->second.Get() : nullptr;
}

// Reads the house id from the model's name and leaves oId untouched on failure. "model_1002"
// becomes "1002" and yields 1002.
bool WorldViewModelUI::GetId(int& oId) const {
    const engine::GameObject* model = modelGo.Get();
    if (model == nullptr) {
        return false;
    }
    std::string name = model->Name();
    if (const auto at = name.find("model_"); at != std::string::npos) {
        name.erase(at, 6);
    }
    int id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole remainder must be a number that fits an int. "model_1002b" fails because parsing
    // stops before the "b", and an empty name fails too.
    if (ec != std::errc() || end != name.data() + name.size() || name.empty()) {
        return false;
    }
    oId = id;
    return true;
}

glm::vec3 WorldViewModelUI::GetCenterPosition() {
    engine::GameObject* model = Part("model");
    if (model == nullptr) {
        return glm::vec3(0.0f);
    }
    engine::MeshRenderer* mesh = FirstMesh(model->GetTransform());
    if (mesh == nullptr) {
        return glm::vec3(0.0f);
    }
    if (!cacheMesh) {
        cacheMesh = mesh->Mesh();
    }
    // The built-in meshes are centred on their object: the bottom middle lies half the height
    // below it.
    const engine::Transform& t = mesh->GetGameObject()->GetTransform();
    const float e = HalfHeight(*cacheMesh);
    return t.Position() + t.LocalScale().y * glm::vec3(0.0f, -0.5f * e, 0.0f);
}

void WorldViewModelUI::LoadEffect(engine::GameObject& iHolder) {
    // The loader is allocated on first need, so houses that are never under construction take
    // none.
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    ++_effectRequests;
    // Both the holder and this component may be destroyed before the load ends, so the callback
    // keeps weak handles and gives up if either is gone.
    const engine::Handle<engine::GameObject> holder(&iHolder);
    const engine::Handle<WorldViewModelUI> self(this);
    _loader->Add("effect_buiding_prefab", "effect_building",
                 [holder, self](bool iOk, const engine::AssetPtr& iAsset) {
                     engine::GameObject* parent = holder.Get();
                     if (!iOk || iAsset == nullptr || parent == nullptr || self.Get() == nullptr) {
                         return;  // the house goes without the effect
                     }
                     std::optional<engine::Template> tpl = engine::Template::Parse(iAsset->Bytes());
                     engine::GameObject* effect =
                         tpl ? engine::Instantiate(*tpl, &parent->GetTransform()) : nullptr;
                     if (effect == nullptr) {
                         return;
                     }
                     if (engine::Transform* smoke = effect->GetTransform().Find("smoke")) {
                         smoke->SetLocalScale(glm::vec3(4.0f));
                     }
                     effect->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                 });
    _loader->LoadAsync();
    // Set when the load is requested, not when it succeeds. Repeated SetState calls during loading
    // thus add no second request, and a failed load is not retried.
    effectLoaded = true;
}

void WorldViewModelUI::SetState(HouseBuildState state, float percent) {
    const bool building = state == HouseBuildState::building;
    // The parts change before the early return for invlide below, so the "tree" part still appears
    // while the tag itself is hidden.
    if (modelGo.Get() != nullptr && !modelDic.empty()) {
        Show(Part("model"), state == HouseBuildState::completed);
        Show(Part("tree"), state == HouseBuildState::invlide);
        Show(Part("scaffold"),
             building || state == HouseBuildState::lockState || state == HouseBuildState::warnning);
        Show(Part("ground"), state != HouseBuildState::invlide);
    }
    if (building && modelGo.Get() != nullptr) {
        engine::GameObject* effect = Part("effect");
        if (!effectLoaded) {
            if (effect == nullptr) {
                const glm::vec3 at = GetCenterPosition();
                effect = GetGameObject()->GetScene().CreateObject("effect",
                                                                  &modelGo.Get()->GetTransform());
                // The holder is already a child of the model, and SetPosition moves it to the
                // bottom point computed above.
                effect->GetTransform().SetPosition(at);
                effect->GetTransform().SetLocalScale(glm::vec3(1.0f));
                // Stored under the same name as a template part, so later calls find the holder
                // through Part and can hide it when building ends.
                modelDic["effect"] = effect;
            }
            // A holder that already has children brings its own effect, so nothing is loaded.
            if (effect->GetTransform().ChildCount() == 0) {
                LoadEffect(*effect);
            }
        }
        // Visibility is set on the holder, which is why the load callback does not look at the
        // build state.
        Show(effect, true);
    } else if (!building) {
        Show(Part("effect"), false);
    }
    CurState = state;
    // Returns before the colour lookup: invlide has index 4, beyond this four-entry table. Icons,
    // colour and progress keep their last values while the tag is hidden.
    if (state == HouseBuildState::invlide) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    Show(lockGo.Get(), state == HouseBuildState::lockState);
    Show(warnningGo.Get(), state == HouseBuildState::warnning);
    Show(buildIconGo.Get(), building);
    const int index = WorldItem::GetStateIndex(state);
    if (engine::ui::Text* name = nameContent.Get();
        name != nullptr && index >= 0 && index < static_cast<int>(StateNameColor.size())) {
        name->SetColour(StateNameColor[static_cast<std::size_t>(index)]);
    }
    if (engine::ui::Image* fill = percentImag.Get()) {
        fill->SetFillAmount(percent);
    }
}

void WorldViewModelUI::SetInfo(const std::string& name, engine::GameObject* model) {
    if (engine::ui::Text* text = nameContent.Get()) {
        // The text is displayed as passed in, without the localization lookup that
        // WorldItem::SetInfo does.
        text->SetText(name);
    }
    // Must be set before GetId and GetCenterPosition are called below, as the first reads the
    // model's name and the second its parts.
    modelGo = model;
    modelDic.clear();
    if (model != nullptr) {
        engine::Transform& t = model->GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            engine::GameObject& child = t.GetChild(i)->GetGameObject();
            // Takes direct children only, and of two with the same name the later one wins. An
            // effect holder made earlier is a child too, so passing the same model again finds it.
            modelDic[child.Name()] = &child;
        }
    }
    glm::vec3 offset(1.5f, -5.5f, 0.0f);
    int id = 0;
    if (GetId(id)) {
        if (const auto it = uiYoffsetConfig.find(id); it != uiYoffsetConfig.end()) {
            offset.y = it->second;
        }
    }
    // With the centre at (10, 0, 0), house 1002 puts the tag at (11.5, -0.5, 0) and an unlisted id
    // at (11.5, -5.5, 0). Without a model the centre is zero, so the tag lands on the bare offset.
    GetGameObject()->GetTransform().SetPosition(GetCenterPosition() + offset);
}

}  // namespace hx
