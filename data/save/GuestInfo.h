// The saved record of one special guest. Level, star and experience level read 0 while the
// guest is locked. WorkHouses holds the work house per island (or per timed event while the
// event scene runs); WorkIndexes the work place index (key 0 outside events).
#pragma once

#include <map>

#include "data/save/WorkerType.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class GuestInfo {
  public:
    std::map<int, int> WorkHouses;
    std::map<int, int> WorkIndexes;

    int Id() const { return _id; }
    void Id(int v) { _id = v; }
    int Shard() const { return _shard; }
    void Shard(int v) { _shard = v; }
    int Level() const { return _lock ? 0 : _level; }
    void Level(int v) { _level = v; }
    int Star() const { return _lock ? 0 : _level; }
    void Star(int v) {
        if (v != Star()) {
            _needPlayStarUpEffect = true;
        }
        _level = v;
    }
    bool NeedPlayStarUpEffect() const { return _needPlayStarUpEffect; }
    void NeedPlayStarUpEffect(bool v) { _needPlayStarUpEffect = v; }
    int ExpLevel() const { return _lock ? 0 : _expLevel; }
    void ExpLevel(int v) { _expLevel = v; }
    bool Lock() const { return _lock; }
    void Lock(bool v) { _lock = v; }
    hx::WorkerType WorkType() const { return _workType; }
    void WorkType(hx::WorkerType v) { _workType = v; }

    // The work house at the current place (island, or the running event); adds 0 when missing.
    int WorkHouseId();
    void WorkHouseId(int v);
    // The work place index under the current index key; adds -1 when missing.
    int WorkIndex();
    void WorkIndex(int v);

    // The place key: the current island id, or the running event's id in the event scene.
    static int PlaceKey();
    // The index key: 0 outside the event scene, the running event's id inside it.
    static int IndexKey();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(WorkHouses);
        HX_FIELD(WorkIndexes);
        v.Property(
            "Id", [this] { return Id(); }, [this](int x) { Id(x); });
        v.Property(
            "Shard", [this] { return Shard(); }, [this](int x) { Shard(x); });
        v.Property(
            "Level", [this] { return Level(); }, [this](int x) { Level(x); });
        v.Property(
            "Star", [this] { return Star(); }, [this](int x) { Star(x); });
        v.Property(
            "NeedPlayStarUpEffect", [this] { return NeedPlayStarUpEffect(); },
            [this](bool x) { NeedPlayStarUpEffect(x); });
        v.Property(
            "ExpLevel", [this] { return ExpLevel(); }, [this](int x) { ExpLevel(x); });
        v.Property(
            "Lock", [this] { return Lock(); }, [this](bool x) { Lock(x); });
        v.Property(
            "WorkType", [this] { return WorkType(); }, [this](hx::WorkerType x) { WorkType(x); });
        // These two repeat entries of the maps above; reading them changes nothing.
        v.Property(
            "WorkHouseId", [this] { return WorkHouseId(); }, nullptr);
        v.Property(
            "WorkIndex", [this] { return WorkIndex(); }, nullptr);
    }

  private:
    int _id = -1;
    int _shard = 0;
    int _level = 0;
    bool _needPlayStarUpEffect = false;
    int _expLevel = 0;
    bool _lock = true;
    hx::WorkerType _workType = hx::WorkerType::Unkown;
};

}  // namespace hx
