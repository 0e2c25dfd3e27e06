/*
 * Turns two layout files and a container template into brick objects through one routine,
 * LoadInfo, which both public loaders start after stopping any load in progress. The routine reads
 * the files into blockFile and transformInfo, fills or reuses tmpContainer, lets CheckData verify
 * all three together, and only then creates bricks. Creation indexes without bounds checks, so it
 * depends on that verification. Bricks are matched to their floats purely by order, so a running
 * offset has to move past skipped bricks as well as created ones.
 */
#include "world/DogHouseBlocks.h"

#include <charconv>

#include "core/Format.h"
#include "core/LoggingBehaviour.h"
#include "data/const/ConstValue.h"
#include "engine/app/App.h"
#include "engine/assets/AssetLoader.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfView.h"
#include "engine/scene/Scene.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseMesh.h"

namespace hx {

namespace {

// All or nothing: one unreadable list or record rejects the file, so the result has no gaps and
// its positions can serve as block and brick numbers.
std::optional<std::vector<std::vector<ObjInfo>>> ReadBlockLists(const engine::NrbfView& root) {
    auto lists = root.ListItems();
    if (!lists) {
        return std::nullopt;
    }
    std::vector<std::vector<ObjInfo>> blocks;
    blocks.reserve(lists->size());
    for (const engine::NrbfView& list : *lists) {
        auto items = list.ListItems();
        if (!items) {
            return std::nullopt;
        }
        std::vector<ObjInfo>& bricks = blocks.emplace_back();
        for (const engine::NrbfView& item : *items) {
            std::optional<std::string> name = item.Member("name").AsString();
            std::optional<std::string> prefab = item.Member("prefab").AsString();
            if (!name || !prefab) {
                return std::nullopt;
            }
            bricks.push_back({std::move(*name), std::move(*prefab)});
        }
    }
    return blocks;
}

// The decimal text of a template index, whole and without sign; nothing otherwise.
std::optional<std::size_t> ParseIndex(const std::string& text) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number out of range sets ec, and trailing characters leave ptr short of end: "12" gives
    // 12, "12a" stops at the a and is refused, "-1" fails since the type is unsigned.
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

DogHouseBlocks::DogHouseBlocks() : _loader(engine::AssetLoader::Allocate()) {}

DogHouseBlocks::~DogHouseBlocks() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void DogHouseBlocks::Awake() {
    // The files live at the top of the streaming assets.
    BlockFilePathFormat = "{0}_blockChildInfo.data";
    TransfomFilePathFormat = "{0}_transInfo.data";
}

std::string DogHouseBlocks::NormaliseHouseName(const std::string& iName) {
    return iName.find("CastlePrefab") != std::string::npos ? "CastlePrefab" : iName;
}

void DogHouseBlocks::LoadNCreateBlocks(const std::string& doghouseName) {
    houseName = NormaliseHouseName(doghouseName);
    IsInited = false;
    // A load still running would share blockFile, transformInfo and _prefabIndex with the new one,
    // so it is stopped first.
    StopAllRoutines();
    StartRoutine(LoadInfo(Mode::Full, 0));
}

void DogHouseBlocks::LoadBlocksByBuildIndex(const std::string& doghouseName, int buildIndex,
                                            bool isInit) {
    houseName = NormaliseHouseName(doghouseName);
    if (isInit) {
        IsInited = false;
    }
    StopAllRoutines();
    StartRoutine(LoadInfo(isInit ? Mode::FirstStage : Mode::Trickle, buildIndex));
}

void DogHouseBlocks::Fail(const std::string& message) {
    _lastError = message;
    LoggingBehaviour::E(this, "{0}", message);
}

engine::Routine DogHouseBlocks::LoadBinaryFormatData(std::string path, int type) {
    // The old data is dropped before anything can fail, so a failed read leaves an empty optional
    // for CheckData to catch and not the layout of an earlier house. Type 1 stands for the brick
    // lists; any other value takes the float array.
    if (type == 1) {
        blockFile.reset();
    } else {
        transformInfo.reset();
    }
    engine::App* app = engine::App::Current();
    if (app == nullptr) {
        Fail("LoadBinaryFormatData():no app to read " + path);
        co_return;
    }
    std::shared_ptr<engine::FileRequest> request = app->ReadStreamingFile(path);
    co_await request->Wait();
    while (!request->IsDone()) {
        co_await engine::EndOfFrame{};
    }
    if (!request->Succeeded()) {
        Fail("LoadBinaryFormatData():cannot read " + path + ": " + request->Error());
        co_return;
    }
    const std::string& bytes = request->Data();
    engine::NrbfReadResult result = engine::NrbfReader::Read(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!result.Ok()) {
        Fail("LoadBinaryFormatData():" + path + " is not a brick file: " + result.error.What());
        co_return;
    }
    const engine::NrbfView root = result.document->RootView();
    if (type == 1) {
        blockFile = ReadBlockLists(root);
        if (!blockFile) {
            Fail("LoadBinaryFormatData():" + path + " holds no list of brick lists");
        }
    } else {
        transformInfo = root.AsSingleArray();
        if (!transformInfo) {
            Fail("LoadBinaryFormatData():" + path + " holds no float array");
        }
    }
}

bool DogHouseBlocks::LoadContainer() {
    const std::string name = houseName + "_prefabcontainer";
    engine::AssetPtr asset = _loader->Load(BuildingManager::kHouseBundle, name);
    if (asset == nullptr) {
        Fail("LoadContainer():the brick container " + name + " cannot be loaded");
        return false;
    }
    std::string error;
    std::optional<engine::Template> container = engine::Template::Parse(asset->Bytes(), &error);
    if (!container) {
        Fail("LoadContainer():" + name + ": " + error);
        return false;
    }
    std::vector<engine::Template> children;
    const engine::TemplateJson& json = container->Json();
    if (json.contains("children")) {
        for (const engine::TemplateJson& child : json["children"]) {
            std::optional<engine::Template> t = engine::Template::FromJson(child, &error);
            if (!t) {
                Fail("LoadContainer():" + name + ": " + error);
                return false;
            }
            children.push_back(std::move(*t));
        }
    }
    // Stored only after every child has parsed, so a failure never leaves half a container. The
    // order of the children is kept, because a brick record names its template by position in this
    // list.
    tmpContainer = std::move(children);
    return true;
}

bool DogHouseBlocks::CheckData(const DogHouseController& controller) {
    if (!blockFile || !transformInfo || !tmpContainer) {
        Fail("NOT MATCH BLOCK DATA " + houseName + ": the brick files could not be read");
        return false;
    }
    if (controller.Blocks.size() != blockFile->size()) {
        Fail("NOT MATCH BLOCK DATA " + houseName);
        return false;
    }
    // Cleared and sized to the blocks, then filled in record order, so _prefabIndex[i][r] belongs
    // to record r of block i.
    _prefabIndex.assign(blockFile->size(), {});
    std::size_t bricks = 0;
    for (std::size_t i = 0; i < blockFile->size(); ++i) {
        if (controller.Blocks[i].Get() == nullptr) {
            Fail(Format("NOT MATCH BLOCK DATA {0}: block {1} is missing in the scene", houseName,
                        i));
            return false;
        }
        for (const ObjInfo& record : (*blockFile)[i]) {
            std::optional<std::size_t> index = ParseIndex(record.prefab);
            if (!index || *index >= tmpContainer->size()) {
                Fail(
                    Format("NOT MATCH BLOCK DATA {0}: brick {1} of block {2} names template "
                           "\"{3}\", the container has {4}",
                           houseName, record.name, i, record.prefab, tmpContainer->size()));
                return false;
            }
            _prefabIndex[i].push_back(*index);
            ++bricks;
        }
    }
    // Ten floats a brick, exactly: blocks of 2, 0 and 5 bricks make 7 bricks and need 70 floats. A
    // surplus is refused too, since order is the only link between the two files.
    if (transformInfo->size() != bricks * 10) {
        Fail(Format("NOT MATCH BLOCK DATA {0}: {1} bricks need {2} floats, the file has {3}",
                    houseName, bricks, bricks * 10, transformInfo->size()));
        return false;
    }
    return true;
}

bool DogHouseBlocks::CreateBrick(std::size_t containerIndex, engine::Transform& block,
                                 const ObjInfo& record, std::size_t offset) {
    engine::GameObject* brick =
        engine::Instantiate((*tmpContainer)[containerIndex], *GetScene(), &block);
    if (brick == nullptr) {
        return false;
    }
    brick->SetName(record.name);
    if (auto* mesh = brick->GetComponent<HouseMesh>()) {
        mesh->CastShadows = false;
        mesh->ReceiveShadows = false;
    }
    // The ten floats are position, rotation as x, y, z, w, then scale. glm::quat takes w first,
    // hence offset + 6 in front: the second brick, at offset 10, is placed from floats 10 to 12,
    // turned by 16, 13, 14, 15 and scaled by 17 to 19.
    const std::vector<float>& t = *transformInfo;
    engine::Transform& tr = brick->GetTransform();
    tr.SetPosition({t[offset], t[offset + 1], t[offset + 2]});
    tr.SetRotation(glm::quat(t[offset + 6], t[offset + 3], t[offset + 4], t[offset + 5]));
    tr.SetLocalScale({t[offset + 7], t[offset + 8], t[offset + 9]});
    return true;
}

engine::Routine DogHouseBlocks::LoadInfo(Mode mode, int buildIndex) {
    _lastError.clear();
    DogHouseController* controller = GetComponent<DogHouseController>();
    if (controller == nullptr) {
        Fail("LoadInfo():no DogHouseController on " + Name());
        co_return;
    }
    // The file reads below suspend, and the controller may be destroyed meanwhile; the handle lets
    // the routine notice and end quietly.
    engine::Handle<DogHouseController> house(controller);
    // A failed read does not end the routine here. It shows up in CheckData, whose message then
    // replaces the one in _lastError, while both go to the log.
    co_await LoadBinaryFormatData(Format(BlockFilePathFormat, houseName), 1);
    co_await engine::NextFrame{};
    co_await LoadBinaryFormatData(Format(TransfomFilePathFormat, houseName), 2);
    if (house.Get() == nullptr) {
        co_return;
    }
    if (mode == Mode::Trickle) {
        if (!tmpContainer) {
            Fail("LoadInfo():the staged load of " + houseName + " has no first stage");
            co_return;
        }
    } else if (!LoadContainer()) {
        co_return;
    }
    if (!CheckData(*house.Get())) {
        co_return;
    }
    co_await engine::NextFrame{};

    const auto blocks = house->Blocks;  // handles: a destroyed block reads as absent
    // offset is the index of the current brick's first float. Every path through the loops moves
    // it by 10 for each record, created or not; a missed step would give all later bricks the
    // placement of others.
    std::size_t offset = 0;
    if (mode == Mode::Trickle) {
        // Passes over the blocks below buildIndex: with buildIndex 2 and blocks of 4 and 3 bricks,
        // offset starts at 70. A negative buildIndex skips nothing, and the next loop clamps it to
        // 0.
        for (std::size_t i = 0; i < blocks.size() && static_cast<int>(i) < buildIndex; ++i) {
            offset += 10 * (*blockFile)[i].size();
        }
        for (std::size_t i = static_cast<std::size_t>(std::max(buildIndex, 0)); i < blocks.size();
             ++i) {
            engine::GameObject* block = blocks[i].Get();
            const auto& records = (*blockFile)[i];
            // Blocks with this tag got their bricks in the first stage whatever their index, so
            // creating them here would double them.
            if (block == nullptr || block->CompareTag(ConstValue::TAG_POTHOLING)) {
                offset += 10 * records.size();
                continue;
            }
            for (std::size_t r = 0; r < records.size(); ++r) {
                co_await engine::EndOfFrame{};
                // The block may have gone during the frame, so the handle is read again. If it is
                // gone, record r has not been created yet and counts among the rest: of 5 records
                // at r = 2, offset moves by 30.
                block = blocks[i].Get();
                if (block == nullptr) {
                    offset += 10 * (records.size() - r);
                    break;
                }
                if (CreateBrick(_prefabIndex[i][r], block->GetTransform(), records[r], offset)) {
                    engine::Transform* created =
                        block->GetTransform().GetChild(block->GetTransform().ChildCount() - 1);
                    created->GetGameObject().SetActive(false);
                }
                offset += 10;
            }
        }
        co_return;
    }

    int sinceResume = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& records = (*blockFile)[i];
        engine::GameObject* block = blocks[i].Get();
        if (block == nullptr || (mode == Mode::FirstStage && static_cast<int>(i) >= buildIndex &&
                                 !block->CompareTag(ConstValue::TAG_POTHOLING))) {
            offset += 10 * records.size();
            continue;
        }
        for (std::size_t r = 0; r < records.size(); ++r) {
            // The count runs on across blocks, so the limit holds for the whole house: with a
            // limit of 100, 250 bricks pause before the 101st and the 201st.
            if (sinceResume == LoadBlockNumPerFrame) {
                sinceResume = 0;
                co_await engine::NextFrame{};
                block = blocks[i].Get();
                if (block == nullptr) {
                    offset += 10 * (records.size() - r);
                    break;
                }
            }
            CreateBrick(_prefabIndex[i][r], block->GetTransform(), records[r], offset);
            ++sinceResume;
            offset += 10;
        }
    }
    // Reached only when the checks have passed and the loop has ended; in these two modes the
    // earlier returns leave it false.
    IsInited = true;
    co_await engine::NextFrame{};
}

}  // namespace hx
