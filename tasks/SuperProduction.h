// The super builder: a paid shortcut that comes onto the island and builds the whole current
// build step at once. Init books the step as delivered, then plays the schedule of the first
// block's kind: "BuildHouse" (entrance clip, a brick every 0.1 s, the leave clip), "Potholing"
// (the dig from 2.2 s) or "Watering" (the water from 3.5 s). A step that mixes kinds has each
// of its blocks built by its own kind's rule, and every block is paid at its own gold per brick,
// as the builder pays it. The object destroys itself when done; the flag
// ConstValue::BHURRY_PRODUCTION is set while it works. Lives on the "SuperMan" template.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace hx {

class SuperProduction : public engine::Component {
  public:
    static constexpr float BrickInterval = 0.1f;

    template <class V>
    void Reflect(V&) {}

    // Starts the super builder for a block of that tag.
    void Init(const std::string& tagName);
    // After iDuration seconds: the entrance sound and a shake of the "Camera" child.
    void DelayShakeCamera(float iDuration);
    void SuperBuildHouse(const std::string& tagName, int curBlockIndex, int NextBlocks);
    // Lays brick stepIndex of block CurBlocks at coin, the block's own gold per brick, and
    // schedules the next one 0.1 s later.
    void StartProduction(int CurBlocks, int NextBlocks, int stepIndex, const std::string& coin);
    void CheckShowOrnament(int CurrBlocks);
    void CheckOnBuildFinished(int canBuildIndex);
    void SuperWatering(int curBlock, int nextBlock);
    void OnLeave();
    // After 6 seconds, OnLeave.
    void CountDownTime();

    // True from Init until the step is built.
    bool IsWorking() const { return _working; }
    int ProductionCalls() const { return _productionCalls; }

  protected:
    void OnDestroy() override;

  private:
    void After(float iSeconds, std::function<void()> iAction);
    engine::Routine Shake(float iDuration, float iStrength);
    // Builds the blocks iFirst..iNext-1 one after the other, each by its own kind (lumps one
    // per frame, bricks 0.1 s apart, water at once), then ends the super builder.
    engine::Routine BuildRest(int iFirst, int iNext);
    // A block of another kind inside the brick-laying run: built by its own rule, then the run
    // goes on with the next block.
    void BuildOtherBlock(int CurBlocks, int NextBlocks);
    void Finish(bool iShowTips);
    float ClipLength(const char* iClip) const;
    engine::GameObject* Child(const std::string& iName) const;

    bool _working = false;
    int _productionCalls = 0;
    int _nextBlocks = 0;
    bool _finishChecked = false;
};

}  // namespace hx
