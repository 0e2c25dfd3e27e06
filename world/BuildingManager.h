// The registry of the shown house scene. For now it holds only whether the timed event's
// scene is the one shown, which the constants' id ranges depend on; the house-scene loading
// builds on it.
#pragma once

#include <memory>
#include <string>

#include "core/ClassExtension.h"

namespace hx {

class BuildingManager : public ClassExtension {
  public:
    static BuildingManager& Instance();
    static void ResetInstance();

    // True while the timed event's house scene is shown.
    bool isEventScene = false;
    // The running event's id and its record key ("{id}_{startSeconds}").
    int CurEventID = 0;
    std::string CurEventKey;

  private:
    static std::unique_ptr<BuildingManager> instance_;
};

}  // namespace hx
