/*
 * Drives a box as a chain of states: SetState plays the clip and hands its end to OnAnimaFinished,
 * which goes from Start through Up to Idle; Down comes from SetDown and ends with the object
 * destroyed. Two tap sources, the Mark's delegate and the mole test in Update, meet in OnClicked,
 * where Enable decides. ShareBoxes keeps handles to the box objects beside the offered positions
 * with their used flags. Removal through ReleaseByIndex or ReleaseAll updates both lists, while
 * releasing a ShareBox directly leaves its position marked as used.
 */
#include "economy/ShareBoxes.h"

#include <optional>
#include <random>

#include "core/LoggingBehaviour.h"
#include "core/WaitTimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "platform/QelSdk.h"
#include "world/ReleaseTap.h"
#include "world/TouchBoard3D.h"

namespace hx {

namespace {

void Show(const engine::Handle<engine::GameObject>& iGo, bool iShown) {
    if (engine::GameObject* go = iGo.Get()) {
        go->SetActive(iShown);
    }
}

}  // namespace

// ---- ShareBox ----

const char* ShareBox::StateName(ShareBoxState iState) {
    switch (iState) {
        case ShareBoxState::Start:
            return "Start";
        case ShareBoxState::Idle:
            return "Idle";
        case ShareBoxState::Down:
            return "Down";
        case ShareBoxState::Up:
            return "Up";
        case ShareBoxState::None:
            break;
    }
    return "None";
}

ShareBox* ShareBox::Load(int iIndex, engine::Transform* iParent, OnShareBoxTouched iOnTouched,
                         const glm::vec3& iPos, const std::string& iFriendUid) {
    std::unique_ptr<engine::AssetLoader> loader = engine::AssetLoader::Allocate();
    engine::AssetPtr asset = loader->Load(kBundle, kTemplate);
    std::optional<engine::Template> tpl;
    if (asset != nullptr) {
        tpl = engine::Template::Parse(asset->Bytes());
    }
    // The loader goes back before the result is checked, so the failure return below needs no
    // cleanup of its own.
    engine::AssetLoader::Recycle(std::move(loader));
    if (!tpl) {
        GameLog::Error("ShareBox", "ShareBox::Load():同步加载失败!!(ShareBox)");
        return nullptr;
    }
    engine::Scene* scene =
        iParent != nullptr ? &iParent->GetGameObject().GetScene() : engine::Scene::Current();
    engine::GameObject* go =
        scene != nullptr ? engine::Instantiate(*tpl, *scene, iParent) : nullptr;
    if (go == nullptr) {
        GameLog::Error("ShareBox", "ShareBox::Load():Object.Instantiate Failed!!");
        return nullptr;
    }
    go->SetName(Format("ShareBox_{0}", iIndex));
    go->GetTransform().SetPosition(iPos);
    auto* box = go->GetComponent<ShareBox>();
    if (box == nullptr) {
        GameLog::Error("ShareBox", "ShareBox::Load():GetComponent Failed(TouchBoard3D)!!");
        // The object already exists in the scene here, so it is removed again before reporting
        // failure.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    // The fields are filled before SetStart because, without the mole's animator, Start and Up
    // both end inside that call and the box is already in Idle when it returns.
    box->Index = iIndex;
    box->FriendUid = iFriendUid;
    box->PlacedAt = iPos;
    box->_onTouched = std::move(iOnTouched);
    box->SetStart();
    return box;
}

void ShareBox::Awake() {
    engine::GameObject* mole = Mole.Get();
    auto* animator = mole != nullptr ? mole->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr || animator->Controller() == nullptr) {
        LoggingBehaviour::E(this, "Awake():鼹鼠动画未设定!!");
    } else {
        _moleAnimator = engine::Handle<engine::Animator>(animator);
    }
    engine::GameObject* pit = Tukeng.Get();
    auto* pitAnimator = pit != nullptr ? pit->GetComponent<engine::Animator>() : nullptr;
    if (pitAnimator == nullptr) {
        LoggingBehaviour::E(this, "Awake():土坑动画未设定!!");
    } else {
        _pitAnimator = engine::Handle<engine::Animator>(pitAnimator);
    }
    if (TouchBoard3D* mark = Mark.Get()) {
        // The delegate holds a handle instead of the bare pointer, so a touch arriving after the
        // box is gone finds null and does nothing.
        engine::Handle<ShareBox> self(this);
        mark->ResetTouchedDelegate([self] {
            if (ShareBox* box = self.Get()) {
                box->OnClicked();
            }
        });
        mark->GetGameObject()->SetActive(false);
    }
    Enable = false;
}

// Gives an existing box a new index, callback and friend. PlacedAt stays as it was, and a box
// still in Start does not begin again, because SetState ignores a change to the same state.
void ShareBox::Init(int iIndex, OnShareBoxTouched iOnTouched, const std::string& iFriendUid) {
    Index = iIndex;
    _onTouched = std::move(iOnTouched);
    FriendUid = iFriendUid;
    SetStart();
}

void ShareBox::SetState(ShareBoxState iState, std::function<void(ShareBoxState)> iOnFinished) {
    // Asking for the current state drops iOnFinished without calling it. A second Release while
    // the box sinks therefore neither restarts the clip nor schedules another end.
    if (iState == State) {
        return;
    }
    LoggingBehaviour::I(this, "SetState():{0} -> {1}", StateName(State), StateName(iState));
    State = iState;
    // The state left behind ends nothing any more.
    if (_finishWait) {
        // For example, a release during Up: the pending end of Up would otherwise put the box into
        // Idle, and the end of Down would be lost.
        StopRoutine(_finishWait);
        _finishWait = {};
    }
    const char* name = StateName(iState);
    // The pit is played for Down and Up alone; in the other states its animator is left as it is.
    if (engine::Animator* pit = _pitAnimator.Get();
        pit != nullptr && (iState == ShareBoxState::Down || iState == ShareBoxState::Up)) {
        pit->Play(name);
    }
    engine::Animator* mole = _moleAnimator.Get();
    if (mole != nullptr) {
        mole->Play(name);
    }
    if (!iOnFinished) {
        return;
    }
    if (mole == nullptr) {
        // Without the mole's animator nothing would ever end the state: it ends at once.
        iOnFinished(iState);
        return;
    }
    // The wait follows the playback speed: a clip of 1.2 seconds at speed 2 ends after 0.6. A
    // speed of zero or less gives a wait of 0 instead of a division by zero.
    const float speed = mole->Speed();
    const float seconds = speed > 0.0f ? mole->GetClipLength(name) / speed : 0.0f;
    _finishWait = StartRoutine(WaitTimeManager::Delay(
        seconds, [finished = std::move(iOnFinished), iState] { finished(iState); }));
}

void ShareBox::SetStart() {
    SetState(ShareBoxState::Start, [this](ShareBoxState s) { OnAnimaFinished(s); });
}

void ShareBox::SetUp() {
    // The effect is switched on before the state change, since without the mole's animator Up ends
    // inside SetState and hides it again; the reverse order would leave it showing.
    Show(Effect, true);
    SetState(ShareBoxState::Up, [this](ShareBoxState s) { OnAnimaFinished(s); });
}

void ShareBox::SetIdle() {
    SetState(ShareBoxState::Idle, nullptr);
}

void ShareBox::SetDown() {
    // Taps are shut off first, so none is reported while the box sinks.
    Enable = false;
    SetState(ShareBoxState::Down, [this](ShareBoxState s) { OnAnimaFinished(s); });
}

void ShareBox::OnAnimaFinished(ShareBoxState iState) {
    switch (iState) {
        case ShareBoxState::Start:
            SetUp();
            Enable = true;
            break;
        case ShareBoxState::Up:
            // The mark appears only once the mole is fully up; during the rise a tap can come only
            // from the test in Update.
            if (TouchBoard3D* mark = Mark.Get()) {
                mark->GetGameObject()->SetActive(true);
            }
            Show(Effect, false);
            SetIdle();
            break;
        case ShareBoxState::Down:
            if (TouchBoard3D* mark = Mark.Get()) {
                mark->GetGameObject()->SetActive(false);
            }
            GetGameObject()->GetScene().Destroy(GetGameObject());
            break;
        case ShareBoxState::Idle:
        case ShareBoxState::None:
            break;
    }
}

bool ShareBox::Release() {
    SetDown();
    return true;
}

bool ShareBox::ReleaseImmediately() {
    engine::DestroyImmediate(GetGameObject());
    return true;
}

void ShareBox::OnClicked() {
    if (!Enable) {
        return;
    }
    LoggingBehaviour::I(this, "OnClicked():Index:{0} {1}", Index,
                        FriendUid.empty() ? std::string() : Format(" FriendUid:{0}", FriendUid));
    if (_onTouched) {
        // Called through a copy: a callback that calls Init on this box replaces _onTouched, which
        // would otherwise destroy the function while it is running.
        const OnShareBoxTouched touched = _onTouched;
        touched(Index, FriendUid);
    }
    QelSdk::logEvent("sharebox_click");
}

void ShareBox::Update() {
    engine::GameObject* mole = Mole.Get();
    if (mole == nullptr) {
        return;
    }
    ReleaseTap::Options options;
    options.anyHit = true;
    options.needActiveCamera = true;
    // Tests the mole in every state; a tap during Start or Down is still found and logged here,
    // and OnClicked then drops it.
    if (ReleaseTap::Test(_updateCallCount, mole, options)) {
        LoggingBehaviour::I(this, "Update():点中鼹鼠！！");
        OnClicked();
    }
}

// ---- ShareBoxes ----

std::unique_ptr<ShareBoxes> ShareBoxes::instance_;

ShareBoxes& ShareBoxes::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<ShareBoxes>();
    }
    return *instance_;
}

// Clears the draw set by SetRandom too, so the next instance starts with the uniform one. Boxes
// are not released here; that is the work of ReleaseAll.
void ShareBoxes::ResetInstance() {
    instance_.reset();
    random_ = nullptr;
}

void ShareBoxes::SetRandom(std::function<int()> iRandom) {
    random_ = std::move(iRandom);
}

// Skips handles whose object is gone but leaves them in _boxes. The result is a separate list, so
// ReleaseAll can destroy objects while walking it.
std::vector<engine::GameObject*> ShareBoxes::Boxes() const {
    std::vector<engine::GameObject*> out;
    for (const auto& h : _boxes) {
        if (engine::GameObject* go = h.Get()) {
            out.push_back(go);
        }
    }
    return out;
}

void ShareBoxes::Add(engine::GameObject* iBox) {
    if (iBox != nullptr) {
        _boxes.emplace_back(iBox);
    }
}

int ShareBoxes::GetIdlePosCount() const {
    int n = 0;
    for (const auto& [pos, used] : _posList) {
        n += used ? 0 : 1;
    }
    return n;
}

bool ShareBoxes::GetIdlePos(glm::vec3& oIdlePos) {
    oIdlePos = glm::vec3(0.0f);
    const int n = GetIdlePosCount();
    if (n == 0) {
        GameLog::Warning("ShareBoxes", "ShareBoxes::GetIdlePos():没有可用空闲位置!");
        return false;
    }
    int r = 0;
    if (random_) {
        r = random_();
    } else {
        static std::mt19937 engine{std::random_device{}()};
        r = std::uniform_int_distribution<int>(0, 9998)(engine);
    }
    // Folds the draw into 0 to n - 1 even when it is negative: with n = 4, -1 becomes 3. The loop
    // below counts k down over free entries alone, so k = 1 picks the second free position.
    int k = ((r % n) + n) % n;
    for (const auto& [pos, used] : _posList) {
        if (!used && k-- == 0) {
            oIdlePos = pos;
            return true;
        }
    }
    return false;
}

void ShareBoxes::SetUsed(const glm::vec3& iPos, bool iUsed) {
    for (auto& [pos, used] : _posList) {
        // Exact comparison of floats works because the positions passed in are unchanged copies of
        // entries in this list.
        if (pos == iPos) {
            used = iUsed;
            return;
        }
    }
}

void ShareBoxes::Init(const std::vector<glm::vec3>& iPosList, int iCount,
                      OnShareBoxTouched iOnTouched, const std::string& iFriendUid,
                      engine::Transform* iParent) {
    // Positions add to those of earlier calls; a known one keeps its used flag, so a repeated
    // offer does not free an occupied place.
    for (const glm::vec3& p : iPosList) {
        bool known = false;
        for (const auto& [pos, used] : _posList) {
            known = known || pos == p;
        }
        if (!known) {
            _posList.emplace_back(p, false);
        }
    }
    // While Root is alive a different iParent is ignored, and new boxes join the earlier ones.
    if (Root.Get() == nullptr) {
        if (iParent != nullptr) {
            Root = engine::Handle<engine::GameObject>(&iParent->GetGameObject());
        } else if (engine::Scene* scene = engine::Scene::Current()) {
            Root = engine::Handle<engine::GameObject>(scene->CreateObject("ShareBoxes"));
        }
        if (Root.Get() == nullptr) {
            GameLog::Error("ShareBoxes", "ShareBoxes::Init():根节点创建失败!");
            return;
        }
    }
    // Numbering starts at 0 on each call, so a second Init without ReleaseAll repeats indexes, and
    // lookups then find the older box first. With 3 free positions and iCount 5, boxes 0 to 2 are
    // made and the last two rounds only warn.
    for (int i = 0; i < iCount; ++i) {
        glm::vec3 pos(0.0f);
        if (!GetIdlePos(pos)) {
            GameLog::Warning(
                "ShareBoxes",
                Format("ShareBoxes::Init():取得闲置位置失败或没有空闲位置可用!!({0}/{1})", i,
                       _posList.size()));
            continue;
        }
        SetUsed(pos, true);
        ShareBox* box = ShareBox::Load(i, &Root.Get()->GetTransform(), iOnTouched, pos, iFriendUid);
        if (box == nullptr) {
            GameLog::Error("ShareBoxes", Format("ShareBoxes::Init():分享宝箱创建失败!!({0}/{1})", i,
                                                _posList.size()));
        } else {
            _boxes.emplace_back(box->GetGameObject());
        }
    }
}

ShareBox* ShareBoxes::GetShareBoxByIndex(int iIndex) const {
    for (engine::GameObject* go : Boxes()) {
        if (auto* box = go->GetComponent<ShareBox>(); box != nullptr && box->Index == iIndex) {
            return box;
        }
    }
    return nullptr;
}

// A box removed by ReleaseByIndex no longer counts here, even while it is still sinking at that
// position.
bool ShareBoxes::IsExistByPos(const glm::vec3& iPos) const {
    for (engine::GameObject* go : Boxes()) {
        if (auto* box = go->GetComponent<ShareBox>(); box != nullptr && box->PlacedAt == iPos) {
            return true;
        }
    }
    return false;
}

bool ShareBoxes::ReleaseByIndex(int iIndex) {
    ShareBox* box = GetShareBoxByIndex(iIndex);
    if (box == nullptr) {
        return false;
    }
    engine::GameObject* go = box->GetGameObject();
    // Position and object are taken before Release, because without the mole's animator Down ends
    // within that call and the object is already handed to Destroy.
    SetUsed(box->PlacedAt, false);
    std::erase_if(_boxes, [go](const auto& h) { return h.Get() == go; });
    box->Release();
    return true;
}

bool ShareBoxes::ReleaseAll(bool iImmediately) {
    for (engine::GameObject* go : Boxes()) {
        auto* box = go->GetComponent<ShareBox>();
        if (iImmediately) {
            engine::DestroyImmediate(go);
        } else if (box != nullptr) {
            box->Release();
        } else {
            // Objects taken in through Add may carry no ShareBox and so have no sinking to play.
            go->GetScene().Destroy(go);
        }
    }
    _boxes.clear();
    _posList.clear();
    return true;
}

}  // namespace hx
