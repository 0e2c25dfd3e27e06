// Gives a house's blocks their bricks at run time from the two brick layout files of the house
// ("{name}_blockChildInfo.data": per block the bricks' names and brick template indexes;
// "{name}_transInfo.data": 10 floats of placement per brick) and the house's brick container
// template "{name}_prefabcontainer" in the bundle "doghouse4_prefab". Bricks are created as
// children of the blocks of the DogHouseController on the same object, spread over frames.
//
// Before any brick is created the files are checked against the scene: the block count, every
// brick's template index against the container, and the float count against the bricks. A
// mismatch fails that house's brick load with an error line; nothing is read out of range.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/Template.h"
#include "world/ObjInfo.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class DogHouseController;

class DogHouseBlocks : public engine::Component {
  public:
    static inline const std::string DogHouseBlocksResPath = "Assets/BlockInfos/";
    // Replaced at creation of any instance by the paths inside the streaming assets.
    static inline std::string BlockFilePathFormat =
        DogHouseBlocksResPath + "{0}_blockChildInfo.data";
    static inline std::string TransfomFilePathFormat = DogHouseBlocksResPath + "{0}_transInfo.data";
    static inline const std::string PrefabContainerPathFormat =
        DogHouseBlocksResPath + "{0}_prefabcontainer.prefab";
    static constexpr int LoadBlockNumPerFrame = 100;

    DogHouseBlocks();
    ~DogHouseBlocks() override;

    // Creates every brick of every block.
    void LoadNCreateBlocks(const std::string& doghouseName);
    // Staged: with isInit the bricks of the blocks below buildIndex and of every digging block
    // (shown, at once, loading the container); without, the remaining bricks (hidden, one per
    // frame, from the container kept by the first stage).
    void LoadBlocksByBuildIndex(const std::string& doghouseName, int buildIndex, bool isInit);

    // "CastlePrefab" for any name containing it, else the name unchanged.
    static std::string NormaliseHouseName(const std::string& iName);

    // The brick lists and floats read last (none when a file could not be read as expected).
    std::optional<std::vector<std::vector<ObjInfo>>> blockFile;
    std::optional<std::vector<float>> transformInfo;
    bool IsInited = false;
    std::string houseName;
    // Why the last load failed; empty after a load that created its bricks.
    const std::string& LastError() const { return _lastError; }

  protected:
    void Awake() override;

  private:
    enum class Mode { Full, FirstStage, Trickle };

    engine::Routine LoadInfo(Mode mode, int buildIndex);
    engine::Routine LoadBinaryFormatData(std::string path, int type);
    bool LoadContainer();
    // Checks the read files against the scene and the container; false with an error line.
    bool CheckData(const DogHouseController& controller);
    bool CreateBrick(std::size_t containerIndex, engine::Transform& block, const ObjInfo& record,
                     std::size_t offset);
    void Fail(const std::string& message);

    std::unique_ptr<engine::AssetLoader> _loader;
    // The container's children, one template per brick kind; kept for the trickle stage.
    std::optional<std::vector<engine::Template>> tmpContainer;
    std::vector<std::vector<std::size_t>> _prefabIndex;  // checked template index per brick
    std::string _lastError;
};

}  // namespace hx
