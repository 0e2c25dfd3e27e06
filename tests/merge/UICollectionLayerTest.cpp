// The collection panel, the piece drop and the shop's piece offers in the booted game: the fill
// for pieces short of, at and past a cost, the top level, paging by the carousel (and a press
// during a slide), the 3D show's release on every close, the tripled drop paid once, and an
// offer bought once for its price. Buttons are pressed by name; videos answer by script.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/ModelTextureConverter.h"
#include "core/TimeUtil.h"
#include "core/UIPanelBinding.h"
#include "core/UIRecycleView.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/save/CollectionItem.h"
#include "economy/EarningController.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/view/Frontend.h"
#include "merge/CollectionData.h"
#include "merge/CollectionPiece.h"
#include "merge/CollectionsShowMgr.h"
#include "merge/InvestCollectionItem.h"
#include "merge/MuseumBtn.h"
#include "merge/UICollectionDrop.h"
#include "merge/UICollectionItem.h"
#include "merge/UICollectionLayer.h"
#include "merge/UICollectionLayerData.h"
#include "merge/UICollectionShowItem.h"
#include "merge/UIMuseumLayer.h"
#include "tests/platform/PlatformBootFixture.h"
#include "ui/ExploreReward.h"
#include "ui/UIExploreRewardLayer.h"
#include "world/CharacterShowMgr.h"

namespace hx::testing {
namespace {

// Boots the real game for each test and drives the panel as a player would. Data() wraps a record
// of the player, Open() shows a list of such wrappers, and Close() presses the panel's own close
// button. Panels come and go over several frames, so the helpers step the game until the change
// has happened.
class CollectionPanelTest : public PlatformBootFixture {
  protected:
    void BootGame() {
        // Called by the tests and not from SetUp(), because a test with scripted videos has to
        // hand over its script before the boot.
        BootFromSave("level-11.json");
        StopTutorial();
    }
    CollectionItem& Item(int iId) { return Player().Collections.at(iId); }
    // The collection with its table row, or a copy of the row with other level costs.
    std::shared_ptr<CollectionData> Data(int iId, std::vector<int32_t> iCosts = {}) {
        auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(iId);
        if (!iCosts.empty()) {
            // The row is shared with the config table. Writing the costs into it directly would
            // change them for all other users of the table, so a copy takes the new list.
            auto copy = std::make_shared<EntityData_CollectionCfg>(*row);
            copy->LevelList = std::move(iCosts);
            row = copy;
        }
        CollectionItem& item = Item(iId);
        // Written into the player's own record, so a collection the save holds as locked counts as
        // unlocked from here on.
        item.Locked = false;
        return CollectionData::Create(row, &item);
    }
    UICollectionLayer* Open(std::vector<std::shared_ptr<CollectionData>> iList, int iIndex,
                            OnCollectionLayerClosed iClosed = nullptr,
                            RecycleViewItemTag iTag = RecycleViewItemTag::None) {
        auto data = std::make_shared<UICollectionLayerData>();
        data->Collections = std::move(iList);
        data->CurIndex = iIndex;
        data->Tag = iTag;
        data->OnClosed = std::move(iClosed);
        UIMgr::OpenPanel(UICollectionLayerData::kPanelName, data, PanelLevel::Common);
        // The panel is not expected to exist straight after OpenPanel(). If it does not appear in
        // time the function returns null, which is why its callers check the result before they
        // use it. The two further steps give a new panel time to settle.
        StepUntil([] { return UIMgr::GetPanel<UICollectionLayer>() != nullptr; }, 3.0);
        Step(2);
        return UIMgr::GetPanel<UICollectionLayer>();
    }
    void Close() {
        UICollectionLayer* panel = UIMgr::GetPanel<UICollectionLayer>();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->ButtonNamed("btn_close")->Press());
        // Waiting until the panel is gone matters to tests that open it again: Open() would
        // otherwise find the old panel at once and return that.
        StepUntil([] { return UIMgr::GetPanel<UICollectionLayer>() == nullptr; }, 3.0);
        Step(1);
    }
    static std::string Text(const UICollectionLayer& iPanel, const char* iName) {
        engine::GameObject* o = iPanel.Child(iName);
        auto* text = o != nullptr ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    static bool Shown(const UICollectionLayer& iPanel, const char* iName) {
        engine::GameObject* o = iPanel.Child(iName);
        // Looks at the object's own flag, not at its parents. A child that does not exist counts
        // as hidden, so an expectation of false says nothing about whether the name is right.
        return o != nullptr && o->ActiveSelf();
    }
    static bool Grey(const UICollectionLayer& iPanel, const char* iName) {
        // Unlike Text() and Shown(), this and Fill() need the child and its image to exist.
        return iPanel.Child(iName)->GetComponent<engine::ui::Image>()->IsGrey();
    }
    static float Fill(const UICollectionLayer& iPanel) {
        return iPanel.Child("img_fill")->GetComponent<engine::ui::Image>()->FillAmount();
    }
    // Steps until the carousel's slide has ended.
    void EndSlide() {
        // The pointer is taken once and polled, so the carousel must not be released during the
        // wait. Paging tests call this between two presses because a press during a slide is
        // refused.
        ModelTextureConverter* carousel = CollectionsShowMgr::Instance().Current();
        ASSERT_NE(carousel, nullptr);
        StepUntil([carousel] { return !carousel->IsPlaying; }, 5.0);
    }
};

TEST_F(CollectionPanelTest, TheFillFollowsThePiecesAgainstTheCost) {
    BootGame();
    struct Case {
        const char* what;
        int level, pieces;
        std::vector<int32_t> costs;
        bool activateShown, activateOn, levelupShown, levelupOn;
        float fill;
        std::string progress, levelText;
    };
    // The level picks the cost: 10 at level 0 and 5 at level 1. So 3 pieces at level 1 fill 3/5 =
    // 0.6, and 6 pieces fill the bar to 1.0 while the text still says 6/5. Level 5 equals the
    // number of costs, so there is no next step: the text is MAX and the level button stays
    // visible but disabled.
    const std::vector<Case> cases = {
        {"8 of 10", 0, 8, {10, 5, 8, 16, 32}, true, false, false, false, 0.8f, "8/10", "Lv.0"},
        {"10 of 10", 0, 10, {10, 5, 8, 16, 32}, true, true, false, false, 1.0f, "10/10", "Lv.0"},
        {"level 1, 3 of 5",
         1,
         3,
         {10, 5, 8, 16, 32},
         false,
         false,
         true,
         false,
         0.6f,
         "3/5",
         "Lv.1"},
        {"level 1, 6 of 5",
         1,
         6,
         {10, 5, 8, 16, 32},
         false,
         false,
         true,
         true,
         1.0f,
         "6/5",
         "Lv.1"},
        {"top level", 5, 40, {10, 5, 8, 16, 32}, false, false, true, false, 1.0f, "MAX", "Lv.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and pieces are set before the panel opens, since it builds its first view from the
        // record.
        Item(1001).Level = c.level;
        Item(1001).Num = c.pieces;
        UICollectionLayer* panel = Open({Data(1001, c.costs)}, 0);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Text(*panel, "txt_name"), "Blue Vase");
        EXPECT_EQ(Text(*panel, "txt_level"), c.levelText);
        EXPECT_EQ(Text(*panel, "txt_progress"), c.progress);
        EXPECT_FLOAT_EQ(Fill(*panel), c.fill);
        EXPECT_EQ(Shown(*panel, "btn_activate"), c.activateShown);
        EXPECT_EQ(Shown(*panel, "btn_levelup"), c.levelupShown);
        // Just one of the two buttons is visible at a time, so the enabled state and the grey look
        // are checked on that one.
        engine::ui::Button* shown =
            panel->ButtonNamed(c.activateShown ? "btn_activate" : "btn_levelup");
        const bool on = c.activateShown ? c.activateOn : c.levelupOn;
        EXPECT_EQ(shown->Interactable(), on);
        EXPECT_EQ(Grey(*panel, c.activateShown ? "btn_activate" : "btn_levelup"), !on);
        // The spotlight and the model's own colours only once activated.
        EXPECT_EQ(Shown(*panel, "spot_light"), c.level > 0);
        ASSERT_NE(panel->CurCollection(), nullptr);
        EXPECT_EQ(panel->CurCollection()->Status(), c.level > 0
                                                        ? CollectionShowStatus::Activated
                                                        : CollectionShowStatus::UnActivated);
        // A single collection pages nowhere.
        EXPECT_FALSE(Shown(*panel, "btn_prev"));
        EXPECT_FALSE(Shown(*panel, "btn_next"));
        // The panel must go before the next case, which sets new values in the same record and
        // expects a fresh panel.
        Close();
    }
}

TEST_F(CollectionPanelTest, ActivatingThirteenOfTenLeavesThreeAndPressesPayOneStepEach) {
    BootGame();
    Item(1001).Level = 0;
    Item(1001).Num = 13;
    UICollectionLayer* panel = Open({Data(1001, {10, 5, 8, 16, 32})}, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(*panel, "txt_buff"), "Workers earn 0.5% more gold");  // entry 1 as preview
    ASSERT_TRUE(panel->ButtonNamed("btn_activate")->Press());
    // Pressed again at once: the button has gone, nothing more is spent.
    panel->ButtonNamed("btn_activate")->Press();
    // The first cost is 10, so one payment takes 13 pieces to 3. The level, the pieces and the
    // single event together show that the second press did nothing.
    EXPECT_EQ(Item(1001).Level, 1);
    EXPECT_EQ(Item(1001).Num, 3);
    EXPECT_EQ(Logged("collection_levelup"), 1);
    EXPECT_FALSE(Shown(*panel, "btn_activate"));
    EXPECT_TRUE(Shown(*panel, "btn_levelup"));
    EXPECT_FALSE(panel->ButtonNamed("btn_levelup")->Interactable());  // 3 < 5
    EXPECT_TRUE(Shown(*panel, "spot_light"));
    EXPECT_TRUE(Shown(*panel, "effect_activate"));
    EXPECT_EQ(panel->CurCollection()->Status(), CollectionShowStatus::Activated);
    // The same text as before the activation: what was a preview of entry 1 at level 0 is now the
    // value in force at level 1.
    EXPECT_EQ(Text(*panel, "txt_buff"), "Workers earn 0.5% more gold");
    EXPECT_EQ(Text(*panel, "txt_progress"), "3/5");
    // Enough for one level up: three presses pay one step.
    Item(1001).Num = 7;
    // The 7 pieces went straight into the record, past the panel. Its button is still disabled
    // from the 3/5 shown before, until Refresh() reads the record again.
    panel->Refresh();
    for (int i = 0; i < 3; ++i) {
        panel->ButtonNamed("btn_levelup")->Press();
    }
    // The first press pays 5 of the 7 pieces and leaves 2. The next step would cost 8, so the
    // other two presses find too little.
    EXPECT_EQ(Item(1001).Level, 2);
    EXPECT_EQ(Item(1001).Num, 2);
    // One event from the activation and one from the level up.
    EXPECT_EQ(Logged("collection_levelup"), 2);
    EXPECT_TRUE(Shown(*panel, "effect_levelup"));
    EXPECT_EQ(Text(*panel, "txt_buff"), "Workers earn 1% more gold");
}

TEST_F(CollectionPanelTest, PagingSlidesTheCarouselAndAPressDuringASlideKeepsTheModel) {
    BootGame();
    std::vector<std::shared_ptr<CollectionData>> list;
    for (int id : {1001, 1004, 1007}) {
        list.push_back(Data(id));
    }
    std::vector<RecycleViewItemTag> closed;
    // The callback holds a reference to the local list of tags, so the panel has to be closed
    // before the test returns. Close() near the end sees to that.
    UICollectionLayer* panel = Open(
        list, 0, [&closed](RecycleViewItemTag t) { closed.push_back(t); },
        RecycleViewItemTag::MuseumItemCulture);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(*panel, "btn_prev"));
    EXPECT_TRUE(Shown(*panel, "btn_next"));
    UICollectionShowItem* first = panel->CurCollection();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(panel->ButtonNamed("btn_next")->Press());
    // The index, the data and the texts change at once with the press, while the models are still
    // sliding.
    EXPECT_EQ(panel->CurIndex(), 1);
    EXPECT_EQ(panel->CurData()->Id(), 1004);
    UICollectionShowItem* second = panel->CurCollection();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Text(*panel, "txt_name"), "Pink Shell");
    // Next again while the carousel still slides: refused, the shown model stays.
    ASSERT_TRUE(panel->ButtonNamed("btn_next")->Press());
    // The press itself returned true, so the button was not disabled and the refusal happens
    // behind it. The panel's index and the show's index have to stay equal, or the texts would
    // describe another collection than the model in view.
    EXPECT_EQ(panel->CurIndex(), 1);
    EXPECT_EQ(panel->CurCollection(), second);
    EXPECT_EQ(CollectionsShowMgr::Instance().CurIndex(), 1);
    EndSlide();
    ASSERT_TRUE(panel->ButtonNamed("btn_next")->Press());
    EXPECT_EQ(panel->CurIndex(), 2);
    EXPECT_EQ(panel->CurData()->Id(), 1007);
    // Index 2 is the last of three, so only the way back is offered.
    EXPECT_TRUE(Shown(*panel, "btn_prev"));
    EXPECT_FALSE(Shown(*panel, "btn_next"));
    EndSlide();
    // No EndSlide() follows this press, so the panel is closed without waiting for the slide to
    // finish.
    ASSERT_TRUE(panel->ButtonNamed("btn_prev")->Press());
    EXPECT_EQ(panel->CurData()->Id(), 1004);
    Close();
    // Exactly one call, carrying the tag that was given to Open().
    EXPECT_EQ(closed, (std::vector<RecycleViewItemTag>{RecycleViewItemTag::MuseumItemCulture}));
}

TEST_F(CollectionPanelTest, ADragHoldsTheModelAndTurnsItAgainstTheFingerUntilReleased) {
    BootGame();
    UICollectionLayer* panel = Open({Data(1001), Data(1002)}, 0);
    ASSERT_NE(panel, nullptr);
    ModelTextureConverter* carousel = panel->Converter();
    ASSERT_NE(carousel, nullptr);
    // A reference to the transform of the model in view. It is usable until Close(), which frees
    // the models.
    engine::Transform& model = panel->CurCollection()->GetGameObject()->GetTransform();
    engine::ui::PointerEventData touch;
    touch.position = {300.0f, 600.0f};
    panel->OnBeginDrag(touch);
    EXPECT_TRUE(carousel->TargetRotationPaused);
    // Taken after the drag has begun, so a later change can only come from the automatic turn or
    // from OnDrag().
    const glm::quat held = model.LocalRotation();
    Step(3);
    EXPECT_EQ(model.LocalRotation(), held);  // the automatic turn waits
    // 3 pixels to the right turn the model by -3 / 0.1 x the frame time about y.
    touch.position.x += 3.0f;
    // The test moves only the position, so the panel has to work out the 3 pixels from the
    // position it saw in OnBeginDrag().
    panel->OnDrag(touch);
    // No step lies between OnDrag() and this line, so both see the same frame time. A frame of
    // 0.02 s, for example, gives -30 x 0.02 = -0.6 degrees.
    const float frame = app->GetScene().GetTime().DeltaTime();
    const glm::quat expected =
        held * glm::angleAxis(glm::radians(-30.0f * frame), glm::vec3(0.0f, 1.0f, 0.0f));
    // The dot product of two unit quaternions is 1 when they describe the same rotation. This
    // allows for rounding, where comparing the components exactly would not.
    EXPECT_NEAR(glm::dot(model.LocalRotation(), expected), 1.0f, 1e-5f);
    panel->OnEndDrag(touch);
    EXPECT_FALSE(carousel->TargetRotationPaused);
    Close();
}

TEST_F(CollectionPanelTest, TheShowIsFilmedIntoItsOwnTextureAndFreedOnEveryClose) {
    BootGame();
    // The booted game may hold temporary textures of its own, so later counts are compared with
    // this number and not with zero.
    const int pooled = engine::RenderTexture::TemporaryInUseCount();
    // Repeated because a single texture or model left behind per opening would add up. The checks
    // after each Close() catch it in the very pass where it happens.
    for (int opening = 0; opening < 50; ++opening) {
        UICollectionLayer* panel = Open({Data(1001), Data(1002)}, 0);
        ASSERT_NE(panel, nullptr);
        // The show manager is a singleton that outlives the panel, which is why it can still be
        // asked for its counts after Close().
        CollectionsShowMgr& show = CollectionsShowMgr::Instance();
        ASSERT_NE(show.Current(), nullptr);
        // The first carousel of each opening stands at x = 0, filmed into 512 x 512.
        EXPECT_EQ(show.Current()->GetTransform()->LocalPosition().x, 0.0f);
        EXPECT_EQ(show.ModelContainer()->GetTransform().LocalPosition().y, 100.0f);
        engine::RenderTexture* texture = panel->CollectionImage()->GetRenderTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), 512);
        EXPECT_EQ(texture->Height(), 512);
        // This links the two halves: the texture the camera draws into is the same one the panel
        // displays.
        EXPECT_EQ(show.Current()->MainCamera.Get()->TargetTexture(), texture);
        // Two collections in the list still take just one pooled texture.
        EXPECT_EQ(engine::RenderTexture::TemporaryInUseCount(), pooled + 1);
        Close();
        EXPECT_EQ(show.TextureCount(), 0u);
        EXPECT_EQ(show.CarouselCount(), 0u);
        // The pointer to the current carousel must be cleared as well, or the next user would
        // follow it to a freed object.
        EXPECT_EQ(show.Current(), nullptr);
        EXPECT_EQ(show.count, 0);
        EXPECT_EQ(show.ModelContainer()->GetTransform().ChildCount(), 0u);
        EXPECT_EQ(engine::RenderTexture::TemporaryInUseCount(), pooled);
    }
}

// Whether the point lies inside the camera's view (its picture and its depth range).
bool Films(const engine::SceneCamera& iCamera, const glm::vec3& iPoint) {
    // The viewport runs from 0 to 1 across the picture in x and y, and z is the distance along the
    // view. A point behind the camera can still land inside the picture in x and y, but its z is
    // then below the near plane and it is rejected.
    const glm::vec3 v = iCamera.WorldToViewportPoint(iPoint);
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f &&
           v.z >= iCamera.NearClipPlane() && v.z <= iCamera.FarClipPlane();
}

// A guest portrait alive while the collection panel is open: each show's camera films its own
// model's place and not the other's.
TEST_F(CollectionPanelTest, TheShowAndAGuestPortraitDoNotFilmEachOthersModels) {
    BootGame();
    UICollectionLayer* panel = Open({Data(1001), Data(1002)}, 0);
    ASSERT_NE(panel, nullptr);
    ModelTextureConverter* carousel = CollectionsShowMgr::Instance().Current();
    ASSERT_NE(carousel, nullptr);
    ASSERT_NE(carousel->MainCamera.Get(), nullptr);
    ASSERT_NE(carousel->Center.Get(), nullptr);
    CharacterShowMgr& portraits = CharacterShowMgr::Instance();
    // The id and the size are passed alike to all three portrait calls, so that the lookup and the
    // release reach the show made here.
    ASSERT_NE(portraits.GetCharacterShow(5001, 256, 256), nullptr);
    engine::GameObject* mount = portraits.GetCharacterGOById(5001, 256, 256);
    ASSERT_NE(mount, nullptr);
    // The portrait's camera is found by name under the parent that it shares with the mount.
    engine::Transform* rigCamera = mount->GetTransform().Parent()->Find("Camera");
    ASSERT_NE(rigCamera, nullptr);
    const auto* portraitCamera = rigCamera->GetGameObject().GetComponent<engine::SceneCamera>();
    ASSERT_NE(portraitCamera, nullptr);
    // A point one unit above the mount's origin, so that the test looks at the place of the figure
    // and not at its base.
    const glm::vec3 guest = mount->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 piece = carousel->Center.Get()->Position();
    // The expectations of true matter as much as those of false: a camera pointed at nothing at
    // all would pass the two negative checks.
    EXPECT_TRUE(Films(*portraitCamera, guest));
    EXPECT_FALSE(Films(*portraitCamera, piece));
    EXPECT_TRUE(Films(*carousel->MainCamera.Get(), piece));
    EXPECT_FALSE(Films(*carousel->MainCamera.Get(), guest));
    // Given back explicitly, because closing the collection panel is not what ends a portrait.
    portraits.ReleaseCharaterShow(5001, 256, 256);
    Close();
}

TEST_F(CollectionPanelTest, TheShowRefusesListsWithoutAModelAndOneModelPagesNowhere) {
    BootGame();
    CollectionsShowMgr& show = CollectionsShowMgr::Instance();
    UICollectionShowItem* target = nullptr;
    ModelTextureConverter* carousel = nullptr;
    int reports = 0;
    const auto count = [&reports](int, UICollectionShowItem*) { ++reports; };
    engine::LogCapture log;
    // Three different reasons for a refusal: an empty list, an index equal to the size of the
    // list, and a name that has no model. The first two are told apart by their messages, where
    // "1/1" is the index and the number of entries.
    EXPECT_EQ(show.Load({}, 0, count, target, carousel), nullptr);
    EXPECT_EQ(show.Load({"Collection_1001"}, 1, count, target, carousel), nullptr);
    EXPECT_EQ(show.Load({"NoSuchModel"}, 0, count, target, carousel), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "CollectionsShowMgr::GetTargetPrefabName():收藏品列表为空！"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "CollectionsShowMgr::GetTargetPrefabName():当前收藏品索引无效或越界!"
                        "(Index:1/1)"),
              1);
    ASSERT_NE(show.Load({"Collection_1001"}, 0, count, target, carousel), nullptr);
    EXPECT_NE(target, nullptr);
    EXPECT_NE(carousel, nullptr);
    // Loading the same list again takes the stored carousel: nothing is handed back.
    ASSERT_NE(show.Load({"Collection_1001"}, 0, count, target, carousel), nullptr);
    // The variable still held the carousel of the first call, so null here means that Load()
    // overwrote it. A caller must not take null for a failure: success is told by the returned
    // texture.
    EXPECT_EQ(carousel, nullptr);
    EXPECT_EQ(show.CarouselCount(), 1u);
    // With one entry there is no neighbour on either side. Both calls have to end in an error
    // without reporting a new index.
    show.SwitchPrev();
    show.SwitchNext();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SwitchPrev():没有前一个目标"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SwitchNext():没有下一个目标"), 1);
    // Releases the carousel of one name together with its texture, leaving just the one counted
    // below.
    show.ReleaseCollection("Collection_1001");
    EXPECT_EQ(show.CarouselCount(), 0u);
    EXPECT_EQ(show.TextureCount(), 1u);  // the failed name's texture stays until ReleaseAll
    show.ReleaseAll();
    EXPECT_EQ(show.TextureCount(), 0u);
}

// The booted game's frame with the panel open: the model filmed by the carousel's camera shows
// in the raw image (the box's cream shows through wherever nothing was drawn).
TEST_F(CollectionPanelTest, TheOpenPanelDrawsItsModelIntoTheRawImage) {
    // The panel's data is built inside the callback because Data() needs the player's records,
    // which the test itself has not loaded beforehand.
    std::optional<engine::Image> picture = ShotWithPanel("collection.png", 4, [this] {
        auto data = std::make_shared<UICollectionLayerData>();
        data->Collections = {Data(1001), Data(1002)};
        data->CurIndex = 0;
        UIMgr::OpenPanel(UICollectionLayerData::kPanelName, data, PanelLevel::Common);
    });
    ASSERT_TRUE(picture.has_value());
    ASSERT_NE(UIMgr::GetPanel<UICollectionLayer>(), nullptr);
    // The pixel positions below hold for this width only, so another size must stop the test here.
    ASSERT_EQ(picture->Width(), 750);
    // The raw image: 400 x 400 at (175, 497) of the 750 x 1334 screen.
    const int cream = CountNear(*picture, 175, 497, 575, 897, glm::ivec3(252, 242, 217), 6);
    // The box has 160000 pixels. Fewer than 155000 in cream means that more than 5000 were drawn
    // over. More than 80000 in cream means that the texture is see-through around the model and
    // not a filled square.
    EXPECT_LT(cream, 400 * 400 - 5000) << "no model drawn";
    EXPECT_GT(cream, 400 * 400 / 2) << "the texture covers the box";
}

// The drop panel as exploration opens it (its list pays the record) and as a self-paying drop.
TEST_F(CollectionPanelTest, ADropOfTwoTripledByVideoIsSixInTheRecordAndPaidOnce) {
    // Three answers serve four cases, used in order by the first three. The last case claims
    // without a video and takes none.
    Script(R"({"answers": {"rewardAd": ["success", "skip", "success"]}})");
    BootGame();
    struct Case {
        const char* what;
        bool autoUpdate;
        const char* press;  // "btn_claim" or "btn_adGet"
        std::string record;
        int added;
    };
    const std::vector<Case> cases = {
        {"video, opener pays", false, "btn_adGet", "6", 0},
        {"failed video, self-paying", true, "btn_adGet", "2", 2},
        {"video, self-paying", true, "btn_adGet", "6", 6},
        {"claim, self-paying", true, "btn_claim", "2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set back for each case, so that c.added is the full count and not a difference.
        Item(1002).Num = 0;
        auto data = std::make_shared<UICollectionDropData>();
        data->DropInfo.type = RewardType::Collection;
        data->DropInfo.entity_id = 1002;
        data->DropInfo.num = "2";
        data->AutoUpdate = c.autoUpdate;
        int closed = 0;
        std::string paid;
        // A shared pointer captured by a callback that the data itself stores would form a cycle
        // and keep the data alive for good. The weak one avoids that.
        std::weak_ptr<UICollectionDropData> weak = data;
        data->OnClosed = [&closed, &paid, weak] {
            ++closed;
            // Notes the amount at the moment of closing. An opener that pays from the record needs
            // the tripled 6 to be there already when this is called.
            paid = weak.lock()->DropInfo.num;
        };
        UIMgr::OpenPanel<UICollectionDrop>(PanelLevel::Const, data);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UICollectionDrop>() != nullptr; }, 3.0));
        Step(1);
        UICollectionDrop* drop = UIMgr::GetPanel<UICollectionDrop>();
        ASSERT_NE(drop->Piece(), nullptr);
        EXPECT_EQ(drop->Piece()->PieceNum(), "2");
        engine::Transform* count = FindDeep(drop->GetGameObject()->GetTransform(), "txt_count");
        EXPECT_EQ(count->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "+ 2");
        engine::Transform* button = FindDeep(drop->GetGameObject()->GetTransform(), c.press);
        auto* press = button->GetGameObject().GetComponent<engine::ui::Button>();
        // Both presses fall in the same frame, before the scripted video can answer. Without a
        // guard the second one would ask for another video or close the panel twice.
        press->Press();
        press->Press();  // a second tap before the answer changes nothing
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UICollectionDrop>() == nullptr; }, 5.0));
        Step(1);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(paid, c.record);
        EXPECT_EQ(data->DropInfo.num, c.record);
        // With AutoUpdate off the drop changes only its record and leaves the paying to the
        // opener, so the player's count stays at 0. If both paid, the pieces would arrive twice.
        EXPECT_EQ(Item(1002).Num, c.added);
    }
}

TEST_F(CollectionPanelTest, APieceOfferIsBoughtOnceForItsPrice) {
    // One answer only, although the video button is tapped twice further down.
    Script(R"({"answers": {"rewardAd": ["success"]}})");
    BootGame();
    OtherDataInfo& other = GameDataManager::Instance().GetGameData().otherInfo;
    const auto offer = [](RewardType iType, int iId, const char* iNum) {
        RewardDropInfo r;
        r.type = iType;
        r.entity_id = iId;
        r.num = iNum;
        // "1" marks an offer that is still for sale. The purchases below are expected to turn it
        // into "0".
        r.otherInfo = "1";
        return r;
    };
    // Row 0 a Rare piece for a video; row 1 an Epic piece of 4 (3 gems each); row 2 a bad count.
    other.FragmentLists = {offer(RewardType::Collection, 1001, "2"),
                           offer(RewardType::Collection, 1002, "4"),
                           offer(RewardType::Collection, 1003, "3a")};
    // Set together with the offers, which have to be the ones on show when the layer opens.
    other.FragmentRefreshTime = static_cast<int>(TimeUtil::GetTimeStamp());
    UIMgr::OpenPanel("UIInvestLayer", PanelLevel::PopUI);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIInvestLayer") != nullptr; }, 3.0));
    Step(2);
    engine::Transform& root = UIMgr::GetPanel("UIInvestLayer")->GetGameObject()->GetTransform();
    const auto row = [&root](int i) {
        // Looks the row up anew on each call and gives null if the slot or its component is
        // missing. It refers to the layer's root, so it can be used only while the layer is open.
        engine::Transform* t = FindDeep(root, "slot_" + std::to_string(i));
        return t != nullptr ? t->GetGameObject().GetComponent<InvestCollectionItem>() : nullptr;
    };
    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(2), nullptr);
    EXPECT_TRUE(row(0)->btn_ad->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(row(0)->btn_gem->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(row(1)->btn_ad->GetGameObject()->ActiveSelf());
    // 4 pieces at 3 gems each.
    EXPECT_EQ(row(1)->CostGem(), 12);
    EXPECT_EQ(row(1)->text_gem->GetText(), "12");
    EXPECT_TRUE(row(1)->rewardCollection->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(row(1)->rewardPiece->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(row(2)->btn_gem->Interactable());  // "3a" pieces: not sold
    // Too few gems: the tip, nothing delivered, still buyable.
    Player().Gem(11);
    // 11 gems are one short of the price of 12, the closest case that must fail.
    row(1)->btn_gem->Press();
    Step(3);
    EXPECT_EQ(Item(1002).Num, 0);
    EXPECT_TRUE(row(1)->btn_gem->Interactable());
    EXPECT_EQ(*other.FragmentLists[1].otherInfo, "1");
    // Enough: three taps buy once.
    Player().Gem(30);
    Item(1002).Num = 0;
    for (int i = 0; i < 3; ++i) {
        // No step between the taps, so the offer has to be closed to further taps by the first one
        // and not by a later redraw.
        row(1)->btn_gem->Press();
    }
    Step(3);
    // 30 - 12 = 18: one price paid and one delivery of 4 pieces. Three purchases would have needed
    // 36 gems.
    EXPECT_EQ(Player().Gem(), 18);
    EXPECT_EQ(Item(1002).Num, 4);
    EXPECT_EQ(*other.FragmentLists[1].otherInfo, "0");
    EXPECT_FALSE(row(1)->btn_gem->Interactable());
    EXPECT_NE(UIMgr::GetPanel<UIExploreRewardLayer>(), nullptr);
    // The video row.
    Item(1001).Num = 0;
    row(0)->btn_ad->Press();
    row(0)->btn_ad->Press();
    // The pieces arrive only after the video has answered, so the test waits for the record to
    // change and not for a fixed number of frames.
    ASSERT_TRUE(StepUntil([&] { return Item(1001).Num > 0; }, 5.0));
    Step(3);
    // Two taps, one delivery: a second would make it 4.
    EXPECT_EQ(Item(1001).Num, 2);
    EXPECT_EQ(*other.FragmentLists[0].otherInfo, "0");
    EXPECT_FALSE(row(0)->btn_ad->Interactable());
}

}  // namespace
}  // namespace hx::testing

namespace hx::testing {
namespace {

// The whole road a player takes: the HUD's museum button, a ready Culture row, the activation in
// the collection panel, and the island's gold per second raised by the collection's buff.
TEST_F(CollectionPanelTest, AReadyRowOpenedFromTheHudActivatesAndRaisesTheGoldPerSecond) {
    BootGame();
    GameData& game = GameDataManager::Instance().GetGameData();
    game.otherInfo.UnlockMuseumClick = 1;
    // The flag is set before the event, so that a listener reading it during the event finds the
    // museum unlocked.
    EventListenerManager::Instance().Trigger(ListenerType::OnMuseumUnlocked);
    Item(1001).Locked = false;
    Item(1001).Level = 0;
    // No costs are passed in this test, so the 2 pieces have to cover the activation cost in the
    // game's own table.
    Item(1001).Num = 2;
    const int worker = Player().MaxItemId();
    // The same worker id is measured before and after, so that the difference can come only from
    // the buff. The value must be above zero, since a percentage of nothing would raise nothing.
    const double before = EarningController::Instance().CalculateGoldPerSecPerWorkById(worker);
    ASSERT_GT(before, 0.0);
    engine::Transform* hud =
        FindDeep(UIMgr::GetPanel("UIMenu")->GetGameObject()->GetTransform(), "btn_museum");
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->GetGameObject().GetComponent<MuseumBtn>()->btn.Get()->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMuseumLayer>() != nullptr; }, 3.0));
    // The rows appear over several frames, both here and after the change of tab below.
    Step(15);
    UIMuseumLayer* museum = UIMgr::GetPanel<UIMuseumLayer>();
    museum->Tab(RecycleViewItemTag::MuseumItemCulture)->SetIsOn(true);
    Step(15);
    UICollectionItem* ready = nullptr;
    for (const auto& handle : museum->View(RecycleViewItemTag::MuseumItemCulture)->Items) {
        auto* row = dynamic_cast<UICollectionItem*>(handle.Get());
        // The order in which the view holds its rows need not be the order on screen, so the top
        // row is found by its display index. A collection that is ready sorts first, which is why
        // 1001 is expected there.
        if (row != nullptr && row->DisplayIndex == 0) {
            ready = row;
        }
    }
    ASSERT_NE(ready, nullptr);
    ASSERT_EQ(ready->Collection()->Id(), 1001);
    ASSERT_TRUE(ready->GetGameObject()->GetComponent<engine::ui::Button>()->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UICollectionLayer>() != nullptr; }, 3.0));
    Step(2);
    UICollectionLayer* panel = UIMgr::GetPanel<UICollectionLayer>();
    EXPECT_EQ(panel->CurData()->Id(), 1001);
    ASSERT_TRUE(panel->ButtonNamed("btn_activate")->Press());
    EXPECT_EQ(Item(1001).Level, 1);
    // Only the direction is checked, so the test holds when the buff values in the table change.
    EXPECT_GT(EarningController::Instance().CalculateGoldPerSecPerWorkById(worker), before);
    Close();
    // The museum's row shows the new level at once.
    engine::Transform* level = FindDeep(ready->GetGameObject()->GetTransform(), "Level_Txt");
    // The row pointer from before is still used, as the museum stayed open beneath the panel. The
    // new level has to show without the list being opened again.
    EXPECT_EQ(level->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "Lv.1");
}

}  // namespace
}  // namespace hx::testing
