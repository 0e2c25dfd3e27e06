// A registry of animation curves by name, with a resource loader of its own. Nothing in the
// game registers curves yet, so lookups give none.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class AnimationCurveMgr {
  public:
    static AnimationCurveMgr& Instance();
    static void ResetInstance();
    ~AnimationCurveMgr();

    // The registered curve, or nullptr.
    const engine::AnimationCurve* GetCurve(const std::string& iName) const;

    std::map<std::string, engine::AnimationCurve> curveDic;

  private:
    AnimationCurveMgr();
    std::unique_ptr<engine::AssetLoader> _loader;
    static std::unique_ptr<AnimationCurveMgr> instance_;
};

}  // namespace hx
