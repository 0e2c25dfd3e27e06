// The ornament models shown in the loaded house's slots, one per slot, under a scene object
// that lives for the whole run.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace hx {

class OrnamentManager {
  public:
    static OrnamentManager& Instance();

    // Shows every placed ornament of a house (own-house set-up and preview).
    void InitOrnamentByHouseId(int iHouseId);
    // Reloads the placed ornaments of the shown house, dropping previews.
    void LoadAllOrnaments(bool iPlayAnim);
    // Shows an ornament in a slot without saving it.
    void PreviewOrnaments(int iPosIndex, int iOrnamentId);
    // Shows one ornament in a slot at once.
    void LoadOneOrnaments(int iIndex, int iId);
    // The model shown in a slot, or none.
    engine::GameObject* GetOneOrnament(int iIndex) const;
    // Destroys every shown model (scene teardown).
    void ClearOrnaments();
};

}  // namespace hx
