/*
 * Turns panel flight events into effect objects that move across, or wait on, a UI panel. The bus
 * handler filters the records by panel name, queues each accepted key on one shared loader, and in
 * the load callback builds the object and passes it to DoPanelParticleEffect, which places it in
 * the container and starts the tween. Work goes on after the event has returned, so panels and
 * effects are held as handles and the record by shared pointer. The loader belongs to a manager
 * made on first use.
 */
#include "world/PanelParticleExtension.h"

#include <sstream>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/Panel.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "world/TemplateAsset.h"

namespace hx {

namespace {

constexpr const char* kTag = "PanelParticleExtension";

// The name that a record's TargetPanelName is compared with. The name in the panel info wins; a
// panel without info goes by the name of its game object.
std::string PanelName(Panel* panel) {
    if (panel == nullptr) {
        return "";
    }
    if (UIPanelInfo* info = panel->PanelInfo()) {
        return info->PanelName;
    }
    return panel->GetGameObject()->Name();
}

// Hands the effect to the owner's callback (the flight is over or never started).
void Finish(const PanelParticleEffData& data, engine::GameObject* effGo) {
    if (data.CallBack) {
        data.CallBack(effGo);
    }
}

// Gives nothing both when the index is past the end of the list and when the parameter there is a
// string or a point. The caller decides what that means: the Animation wait falls back to 0, while
// a Move without a speed is refused.
std::optional<float> Number(const std::vector<PanelParticleEffData::Param>& params, std::size_t i) {
    if (i < params.size()) {
        if (const float* f = std::get_if<float>(&params[i])) {
            return *f;
        }
    }
    return std::nullopt;
}

std::string ParamText(const PanelParticleEffData::Param& p) {
    if (const auto* s = std::get_if<std::string>(&p)) {
        return "\"" + *s + "\"";
    }
    if (const auto* v = std::get_if<glm::vec3>(&p)) {
        std::ostringstream out;
        out << "[" << v->x << "," << v->y << "," << v->z << "]";
        return out.str();
    }
    std::ostringstream out;
    // Float is the only alternative left after the two tests above, so std::get cannot throw here.
    // A new type in Param would need its own branch before this line.
    out << std::get<float>(p);
    return out.str();
}

}  // namespace

std::string PanelParticleEffData::ToJson() const {
    std::string params;
    for (const Param& p : EffectParam) {
        // An empty string means that no parameter was written yet. This works because ParamText
        // gives at least quotes, brackets or digits; the parameters "a" and 2 become "a",2.
        if (!params.empty()) {
            params += ',';
        }
        params += ParamText(p);
    }
    return "{\"TargetPanelName\":\"" + TargetPanelName + "\",\"EffectKey\":\"" + EffectKey +
           "\",\"EffectType\":" + std::to_string(static_cast<int>(EffectType)) +
           ",\"EffectParam\":[" + params + "]}";
}

void PanelParticleExtension::Register(Panel* panel) {
    if (panel == nullptr) {
        return;
    }
    // The bus keeps the lambda, so it holds a handle instead of the raw pointer; the handler tests
    // what the handle yields before using it.
    engine::Handle<Panel> handle(panel);
    EventListenerManager::Instance().AddEventListener(
        EventName, panel,
        [handle](const EventArgs& args) { OnTrigPanelParticleEffect(handle.Get(), args); });
}

bool PanelParticleExtension::ValidEffectKey(const std::string& key) {
    if (key.empty() || key.front() == '/' || key.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= key.size()) {
        // The last part has no slash after it, so find gives npos and the minimum turns that into
        // the key's length. For "a/bc" the parts are [0,1) and [2,4); start then becomes 5, which
        // is past the size of 4, and the loop ends. "a//b" yields an empty part and is refused.
        const std::size_t end = std::min(key.find('/', start), key.size());
        const std::string part = key.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (char c : part) {
            // Only ASCII letters, digits, '_', '-' and '.' pass, so spaces, backslashes and colons
            // are refused. Dots may stand inside a name such as "a.b"; only a part that is exactly
            // "." or ".." was refused above.
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            if (!plain) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

void PanelParticleExtension::OnTrigPanelParticleEffect(Panel* panel, const EventArgs& param) {
    if (panel == nullptr || param.empty()) {
        GameLog::Error(kTag, "OnTrigPanelParticleEffect Wrong Param");
        return;
    }
    const std::string name = PanelName(panel);
    for (const EventArg& arg : param) {
        // Arguments that do not carry a flight record are skipped, so they may be mixed with
        // records in one event.
        std::shared_ptr<const PanelParticleEffData> data = arg.Record<PanelParticleEffData>();
        if (data == nullptr) {
            continue;
        }
        // This leaves the whole handler, not just this record. With records for A, A, B, A, panel
        // A plays the first two and panel B plays none, so records for different panels belong in
        // separate events.
        if (data->TargetPanelName != name) {
            return;
        }
        GameLog::Info(kTag, name + " do panel eff " + data->EffectKey);
        if (!ValidEffectKey(data->EffectKey)) {
            GameLog::Error(kTag, "OnTrigPanelParticleEffect():bad effect key \"" + data->EffectKey +
                                     "\", no flight");
            continue;
        }
        engine::Handle<Panel> handle(panel);
        CommonPanelParticleMgr& mgr = CommonPanelParticleMgr::Instance();
        // The load may finish after the event is over, so the callback shares ownership of the
        // record and looks the panel up again through its handle. A panel that has gone by then
        // ends the flight before anything is instantiated.
        mgr.Loader().AddResource(
            data->EffectKey, [handle, data](bool ok, const engine::AssetPtr& asset) {
                Panel* ui = handle.Get();
                if (ui == nullptr) {
                    return;
                }
                std::optional<engine::Template> tpl;
                // This text stands when the asset is missing or has no JSON; FromJson can replace
                // it with its own reason, and the log line below prints whichever is left.
                std::string error = "the effect did not load";
                if (ok && asset != nullptr && asset->Json() != nullptr) {
                    tpl = engine::Template::FromJson(*asset->Json(), &error);
                }
                engine::GameObject* effGo =
                    tpl ? engine::Instantiate(*tpl, ui->GetGameObject()->GetScene()) : nullptr;
                if (effGo == nullptr) {
                    GameLog::Error(kTag, "OnTrigPanelParticleEffect():" + data->EffectKey + ": " +
                                             error + ", no flight");
                    return;
                }
                DoPanelParticleEffect(ui, *data, effGo);
            });
        mgr.Loader().LoadAsync();
    }
}

void PanelParticleExtension::DoPanelParticleEffect(Panel* ui, const PanelParticleEffData& data,
                                                   engine::GameObject* effGo) {
    engine::GameObject* container = GetPanelEffectConatainer(ui);
    if (container == nullptr) {
        GameLog::Error(kTag, "DoPanelParticleEffect():no container for " + data.ToJson());
        return;
    }
    // The bus handler passes a finished object, so this branch serves direct callers that have
    // none. Their key has not been through the handler's check and is tested here before the
    // template is made within the call.
    if (effGo == nullptr) {
        if (!ValidEffectKey(data.EffectKey)) {
            GameLog::Error(kTag, "DoPanelParticleEffect():bad effect key \"" + data.EffectKey +
                                     "\", no flight");
            return;
        }
        effGo = CommonPanelParticleMgr::Instance().GenPanelParticle(data.EffectKey);
        if (effGo == nullptr) {
            return;
        }
    }
    engine::Transform& t = effGo->GetTransform();
    t.SetParent(&container->GetTransform(), false);
    // Set after the parent, so the effect takes the container's scale whatever scale its template
    // root had.
    t.SetLocalScale(glm::vec3(1.0f));
    engine::Handle<engine::GameObject> handle(effGo);
    // The record is only a reference here and may be gone when the tween ends, so the callback is
    // copied into the closure. The effect travels as a handle because it can be destroyed during
    // the flight; the callback should be ready for a null object.
    auto callBack = data.CallBack;
    auto finish = [handle, callBack] {
        if (callBack) {
            callBack(handle.Get());
        }
    };
    if (data.EffectType == PanelParticleEffType::Animation) {
        const std::optional<glm::vec3> at = data.EffectParam.empty()
                                                ? std::nullopt
                                                : GetPanelEffectTargetPos(ui, data.EffectParam[0]);
        if (!at) {
            GameLog::Error(kTag, "DoPanelParticleEffect():no position in " + data.ToJson());
            Finish(data, effGo);
            return;
        }
        t.SetPosition(*at);
        effGo->SetActive(true);
        if (data.StartCall) {
            data.StartCall(effGo);
        }
        // A missing or non-numeric wait counts as 0 and a negative one is raised to 0, so -2 also
        // gives 0 seconds.
        const float wait = std::max(0.0f, Number(data.EffectParam, 1).value_or(0.0f));
        engine::TweenManager::Instance().CreateSequence().AppendInterval(wait).AppendCallback(
            finish);
        return;
    }
    // The size is tested before each index, so a short parameter list ends in the error below and
    // not in a read past the end.
    const std::optional<glm::vec3> start = data.EffectParam.size() > 0
                                               ? GetPanelEffectTargetPos(ui, data.EffectParam[0])
                                               : std::nullopt;
    const std::optional<glm::vec3> end = data.EffectParam.size() > 1
                                             ? GetPanelEffectTargetPos(ui, data.EffectParam[1])
                                             : std::nullopt;
    const std::optional<float> speed = Number(data.EffectParam, 2);
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds;
    // the division below depends on it.
    if (!start || !end || !speed || !(*speed > 0.0f)) {
        GameLog::Error(kTag,
                       "DoPanelParticleEffect():the flight cannot start (start, end and a "
                       "positive speed are needed): " +
                           data.ToJson());
        Finish(data, effGo);
        return;
    }
    t.SetPosition(*start);
    // Distance over speed: from (0,0,0) to (3,4,0) is 5 units, which at speed 2.5 takes 2 seconds.
    // The end point was read once above, so a target that moves later does not bend the flight.
    const float duration = glm::length(*end - *start) / *speed;
    engine::TweenManager::Instance()
        .Move(&t, *end, duration)
        .SetEase(engine::Ease::InOutQuart)
        .OnComplete(finish);
    if (data.StartCall) {
        data.StartCall(effGo);
    }
}

engine::GameObject* PanelParticleExtension::GetPanelEffectConatainer(Panel* ui) {
    if (ui == nullptr) {
        return nullptr;
    }
    engine::Transform& root = ui->GetGameObject()->GetTransform();
    // Only direct children are compared, by name, so later flights on the same panel reuse the
    // container made by the first. One that is found keeps its place among its siblings; only a
    // new one is moved to the end.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (root.GetChild(i)->GetGameObject().Name() == PanelParticleContainerName) {
            return &root.GetChild(i)->GetGameObject();
        }
    }
    engine::GameObject* container =
        ui->GetGameObject()->GetScene().CreateObject(PanelParticleContainerName, &root);
    auto* rect = container->AddComponent<engine::ui::RectTransform>();
    rect->Stretch();
    container->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    container->GetTransform().SetLocalScale(glm::vec3(1.0f));
    container->GetTransform().SetAsLastSibling();
    return container;
}

std::optional<glm::vec3> PanelParticleExtension::GetPanelEffectTargetPos(
    Panel* ui, const PanelParticleEffData::Param& key) {
    // A world point is returned before the panel is looked at, so it works without one. A path
    // needs a panel and must not be empty, and a number is never a point.
    if (const auto* point = std::get_if<glm::vec3>(&key)) {
        return *point;
    }
    const auto* path = std::get_if<std::string>(&key);
    if (ui == nullptr || path == nullptr || path->empty()) {
        return std::nullopt;
    }
    engine::Transform* child = ui->GetGameObject()->GetTransform().Find(*path);
    if (child == nullptr) {
        return std::nullopt;
    }
    return child->Position();
}

std::unique_ptr<CommonPanelParticleMgr>& CommonPanelParticleMgr::Slot() {
    // Called only for its side effect: function-local statics are destroyed in the reverse order
    // of their construction, so the manager has to exist before the slot.
    engine::AssetManager::Instance();
    static std::unique_ptr<CommonPanelParticleMgr> slot;
    return slot;
}

CommonPanelParticleMgr& CommonPanelParticleMgr::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<CommonPanelParticleMgr>();
    }
    return *Slot();
}

void CommonPanelParticleMgr::ResetInstance() {
    // The next Instance() call builds a new manager with a new loader, so references obtained
    // before the reset must not be kept.
    Slot().reset();
}

CommonPanelParticleMgr::CommonPanelParticleMgr() : _loader(engine::AssetLoader::Allocate()) {}

CommonPanelParticleMgr::~CommonPanelParticleMgr() {
    if (_loader) {
        // The loader came from Allocate, so it is handed back through Recycle and not simply
        // deleted with the pointer.
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

engine::GameObject* CommonPanelParticleMgr::GenPanelParticle(const std::string& key) {
    return TemplateAsset::Make("CommonPanelParticleMgr", "", key, nullptr, _loader.get(),
                               "GenPanelParticle()");
}

}  // namespace hx
