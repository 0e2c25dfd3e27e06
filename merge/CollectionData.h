// A museum list record: one collection's table row and the player's saved record, with the values
// the museum and the collection panel derive from them. It owns neither; both stay with the
// configuration and the saved state.
#pragma once

#include <memory>
#include <string>

#include "core/UIRecycleViewItemData.h"

namespace hx {

struct CollectionItem;
struct EntityData_CollectionCfg;

// The museum's categories (the table's Type column).
enum class CollectionType : int { Culture = 1, Technology = 2, Art = 3 };

class CollectionData : public UIRecycleViewItemData {
  public:
    std::shared_ptr<EntityData_CollectionCfg> SData;
    CollectionItem* UData = nullptr;

    // Wraps the row and the record and computes OrderValue.
    static std::shared_ptr<CollectionData> Create(std::shared_ptr<EntityData_CollectionCfg> iSData,
                                                  CollectionItem* iUData);

    // Quality x 10000, plus 100000 when ready for activation, plus the id (109999 or 9999
    // without a row): the museum lists the higher values first.
    void ResetOrderValue() override;
    std::string ToString() const override;

    int Id() const;
    int Type() const;
    int Quality() const;
    std::string Name() const;
    std::string Desc() const;
    std::string IconName() const;
    std::string ModelName() const;
    int Level() const;
    int PieceNum() const;
    bool Locked() const;
    bool IsNew() const;
    int MaxLevel() const;
    // The pieces the current level asks for: the activation cost at level 0, the next level's
    // cost above it, the last cost again at the top level.
    int PieceMaxNum() const;
    int BuffType() const;
    float BuffValue() const;
    bool Activated() const;
    bool Activatable() const;
    bool Upgradable() const;
    bool IsMaxLevel() const;

  private:
    // The level index into the row's lists: the level (0 without a record, negative as 0)
    // lowered to the last index of a list of iSize entries.
    int ListIndex(std::size_t iSize) const;
};

}  // namespace hx
