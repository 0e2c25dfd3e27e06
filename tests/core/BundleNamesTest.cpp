/*
 * Checks the generated bundle constants against the names the program builds at run time. Panel
 * bundle names go through UIManager::PanelBundleName, and asset names come from lower-casing the
 * panel name. A house scene bundle is spelled out by hand, because no rule here derives it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BundleNames.h"
#include "core/UILoading.h"
#include "core/UIManager.h"
#include "merge/UIMergeLayer.h"
#include "ui/UIMenu.h"
#include "ui/UIMessageBox.h"
#include "ui/UITopLayer.h"

namespace hx {
namespace {

// The generated constants follow the bundles the build produced: panel bundles by the naming
// rule of the panel manager, with one asset named like the panel.
TEST(BundleNamesTest, PanelBundlesFollowTheNamingRule) {
    struct Case {
        const char* panel;
        const char* bundle;
        const char* asset;
    } cases[] = {
        {UILoading::NAME, BundleNames::Uiloading_prefab::BundleName,
         BundleNames::Uiloading_prefab::UILOADING},
        {UITopLayer::NAME, BundleNames::Uitoplayer_prefab::BundleName,
         BundleNames::Uitoplayer_prefab::UITOPLAYER},
        {UIMenu::NAME, BundleNames::Uimenu_prefab::BundleName, BundleNames::Uimenu_prefab::UIMENU},
        {UIMergeLayer::NAME, BundleNames::Uimergelayer_prefab::BundleName,
         BundleNames::Uimergelayer_prefab::UIMERGELAYER},
        {UIMessageBox::NAME, BundleNames::Uimessagebox_prefab::BundleName,
         BundleNames::Uimessagebox_prefab::UIMESSAGEBOX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIManager::PanelBundleName(c.panel), c.bundle);
        // Held as a std::string so that the comparison with the const char* asset goes by text,
        // not by pointer.
        std::string lower = c.panel;
        for (char& ch : lower) {
            // std::tolower is undefined for negative values, hence the cast to unsigned char
            // first.
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        EXPECT_EQ(lower, c.asset);
    }
}

TEST(BundleNamesTest, HouseScenesAreListed) {
    EXPECT_STREQ(BundleNames::Doghouse4_prefab::BundleName, "doghouse4_prefab");
    EXPECT_STREQ(BundleNames::Doghouse4_prefab::BASECAMPPREFAB, "basecampprefab");
    // Lower bounds only, so new bundles need no edit here: five panels and one house scene make
    // six.
    EXPECT_GE(BundleNames::kBundleCount, 6);
    EXPECT_GE(BundleNames::kAssetCount, 6);
}

}  // namespace
}  // namespace hx
