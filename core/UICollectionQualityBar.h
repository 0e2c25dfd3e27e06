// The fill bar of a collection, with the collection's quality.
#pragma once

#include "core/CollectionQuality.h"
#include "core/UIProgressBar.h"

namespace hx {

class UICollectionQualityBar : public UIProgressBar {
  public:
    CollectionQuality Quality = CollectionQuality::Rare;

    template <class V>
    void Reflect(V& v) {
        UIProgressBar::Reflect(v);
        v.Field("Quality", Quality);
    }
};

}  // namespace hx
