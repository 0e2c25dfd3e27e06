// Share boxes: a mole that pops out of a hole on the island and can be tapped. ShareBox is one
// mole with its hole, its animations (Start, Up, Idle, Down, each followed by the next when its
// clip ends; without the mole's animator every state ends at once) and its tap; taps count from
// the moment the mole starts to come up until it starts to sink. ShareBoxes places boxes on free
// positions of a list, finds them by index and removes them. Boxes know nothing of gifts: a tap
// reports the box's index and the friend it was made for.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace hx {

class TouchBoard3D;

// A tap on a share box: its index and the friend it belongs to (empty for the player's own).
using OnShareBoxTouched = std::function<void(int iIndex, const std::string& iFriendUid)>;

// Also the names of the animator states.
enum class ShareBoxState { None = 0, Start = 1, Idle = 2, Down = 3, Up = 4 };

class ShareBox : public engine::Component {
  public:
    static constexpr const char* kBundle = "workman_prefab";
    static constexpr const char* kTemplate = "ShareBox";

    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::GameObject> Effect;
    engine::Handle<engine::GameObject> Mole;
    engine::Handle<engine::GameObject> Tukeng;
    engine::Handle<TouchBoard3D> Mark;

    ShareBoxState State = ShareBoxState::None;
    bool Enable = false;
    int Index = -1;
    std::string FriendUid;
    // The world position it was placed at.
    glm::vec3 PlacedAt{0.0f};

    // Makes the box "ShareBox_<index>" under the parent at the world position and starts it;
    // none (with an error line) when the template cannot be loaded or made.
    static ShareBox* Load(int iIndex, engine::Transform* iParent, OnShareBoxTouched iOnTouched,
                          const glm::vec3& iPos, const std::string& iFriendUid);
    void Init(int iIndex, OnShareBoxTouched iOnTouched, const std::string& iFriendUid);

    void SetStart();
    void SetUp();
    void SetIdle();
    void SetDown();
    // Plays the state; iOnFinished hears it when its clip has played (at once without clip).
    void SetState(ShareBoxState iState, std::function<void(ShareBoxState)> iOnFinished);
    void OnAnimaFinished(ShareBoxState iState);
    // Sinks (the box goes when the sinking ends).
    bool Release();
    // Goes at once.
    bool ReleaseImmediately();
    // A tap on the mole: the callback with the index and friend, while taps count.
    void OnClicked();

    static const char* StateName(ShareBoxState iState);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Root);
        HX_FIELD(Effect);
        HX_FIELD(Mole);
        HX_FIELD(Tukeng);
        HX_FIELD(Mark);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Handle<engine::Animator> _moleAnimator;
    engine::Handle<engine::Animator> _pitAnimator;
    OnShareBoxTouched _onTouched;
    int _updateCallCount = 0;
    engine::RoutineId _finishWait{};
};

class ShareBoxes {
  public:
    static ShareBoxes& Instance();
    static void ResetInstance();

    // Offers the positions (each once) and places iCount boxes on free ones, indexes 0 to
    // iCount - 1, under Root (iParent, or a new "ShareBoxes" object, when Root is not set).
    void Init(const std::vector<glm::vec3>& iPosList, int iCount, OnShareBoxTouched iOnTouched,
              const std::string& iFriendUid, engine::Transform* iParent);
    int GetIdlePosCount() const;
    // A free position drawn at random; false (with a warning) when none is free.
    bool GetIdlePos(glm::vec3& oIdlePos);
    // The first live box of the index in creation order, or none.
    ShareBox* GetShareBoxByIndex(int iIndex) const;
    bool IsExist(int iIndex) const { return GetShareBoxByIndex(iIndex) != nullptr; }
    bool IsExistByPos(const glm::vec3& iPos) const;
    // The first box of the index sinks and its position is free at once; false without one.
    bool ReleaseByIndex(int iIndex);
    // Every box goes (at once, or sinking), and every offered position is forgotten.
    bool ReleaseAll(bool iImmediately);

    // The boxes still alive, in creation order.
    std::vector<engine::GameObject*> Boxes() const;
    // Takes a box object into the list (tests).
    void Add(engine::GameObject* iBox);
    // Every position offered since the last ReleaseAll in offer order, true while used.
    const std::vector<std::pair<glm::vec3, bool>>& PosList() const { return _posList; }
    // The draw of GetIdlePos, an integer in [0, 9998] (tests set their own; none: uniform).
    static void SetRandom(std::function<int()> iRandom);

  private:
    void SetUsed(const glm::vec3& iPos, bool iUsed);

    std::vector<engine::Handle<engine::GameObject>> _boxes;
    std::vector<std::pair<glm::vec3, bool>> _posList;
    engine::Handle<engine::GameObject> Root;
    static std::unique_ptr<ShareBoxes> instance_;
    static inline std::function<int()> random_;
};

}  // namespace hx
