// The guest panels in the booted game: the new-guest reveal opened by the merge board's card
// draw (its share reward paid once per showing, the spin of its character, its close flying to
// the shop button or closing at once without it), the star table opened from the guest info
// panel, the guest list with its items, and the worker or guest card.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "economy/RewardCard.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/view/Frontend.h"
#include "merge/MergeController.h"
#include "merge/UIBuyBtnLayer.h"
#include "tests/core/BootFixture.h"
#include "ui/UITip.h"
#include "workers/GuestCard.h"
#include "workers/GuestItem.h"
#include "workers/UIGuestInfoLayer.h"
#include "workers/UIGuestLevelLayer.h"
#include "workers/UINewGuestLayer.h"
#include "workers/UISpecialGuestsLayer.h"
#include "world/CharacterShowMgr.h"

namespace hx::testing {
namespace {

// Runs the guest panels inside a started game and checks them against the live save and the config
// tables. A test boots the app, writes the guest state it needs into the save, opens a panel by
// name with its data object, then presses buttons found by their transform path. Panels open and
// close over several steps, so the helpers step the game until a panel is found or a limit passes,
// and give null when it does not come. The flight counter belongs to the fixture because its
// address is also the key under which its listener is registered and later removed.
class GuestPanelsTest : public BootFixture {
  protected:
    // A failed ASSERT leaves this helper but not the test that called it. Tests rely on the menu
    // being open when it returns, as the marker that the start has finished.
    void Boot() {
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
    }
    void SetUp() override {
        BootFixture::SetUp();
        // The portraits' manager outlives an app; each test starts with its own.
        CharacterShowMgr::ResetInstance();
    }
    void TearDown() override {
        // The listener captures this fixture, so it is taken off the bus before the fixture goes
        // away. The call also runs for tests that never counted flights.
        EventListenerManager::Instance().RemoveEventListener(&flights);
        BootFixture::TearDown();
        CharacterShowMgr::ResetInstance();
    }
    // Gives a reference into the singleton's save, so a write through it changes what the panels
    // read.
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    // The path is relative to the panel's own root object. The panel itself must not be null; a
    // path that finds nothing gives null.
    static engine::GameObject* At(Panel* iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel->GetGameObject()->GetTransform().Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    // A missing object, an object without a button and a press that the button refuses all give
    // false, so a failed ASSERT on it may mean a renamed path as well as a disabled button.
    static bool Press(Panel* iPanel, const std::string& iPath) {
        engine::GameObject* go = At(iPanel, iPath);
        auto* button = go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    static std::string TextAt(Panel* iPanel, const std::string& iPath) {
        engine::GameObject* go = At(iPanel, iPath);
        auto* text = go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    // Opens the reveal for the guest as the card draw does.
    UINewGuestLayer* Reveal(std::shared_ptr<IUIData> iData) {
        // The result of the wait is dropped on purpose: the lookup after it gives null if the
        // panel did not open or closed itself again, and callers check for that.
        UIMgr::OpenPanel(UINewGuestLayer::NAME, std::move(iData), PanelLevel::Toast);
        StepUntil([] { return UIMgr::GetPanel<UINewGuestLayer>() != nullptr; }, 5.0);
        return UIMgr::GetPanel<UINewGuestLayer>();
    }
    // Sets the id alone and leaves the data's Callback as it is by default; a test that needs a
    // callback builds its own data and uses the other overload.
    UINewGuestLayer* Reveal(int iId) {
        auto data = std::make_shared<UINewGuestLayerData>();
        data->id = iId;
        return Reveal(data);
    }
    static GuestInfo& Guest(int id) { return Data().specialGuestInfo.guestInfoDict.at(id); }
    // Writes straight to the save, without paying or going through a panel. For example, Own(6001,
    // 2, 2, 7) unlocks guest 6001 at star 2, level 2, with 7 shards.
    static void Own(int id, int star, int level, int shards) {
        GuestInfo& g = Guest(id);
        g.Lock(false);
        g.Star(star);
        g.ExpLevel(level);
        g.Shard(shards);
    }
    template <class T>
    T* Opened() {
        // Opens nothing itself: it waits for a panel that an earlier press or call has asked for,
        // and gives null when that panel does not appear within the limit.
        StepUntil([] { return UIMgr::GetPanel<T>() != nullptr; }, 5.0);
        return UIMgr::GetPanel<T>();
    }
    // Must be called before the close under test, since flights started earlier are not counted.
    // The address of the counter serves as the listener's key, the same one TearDown uses.
    void CountFlights() {
        EventListenerManager::Instance().AddEventListener(ListenerType::OnTrigPanelParticleEffect,
                                                          &flights, [this] { ++flights; });
    }
    int flights = 0;
};

TEST_F(GuestPanelsTest, TheCardDrawOpensTheRevealOfTheDrawnGuest) {
    Boot();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIBuyBtnLayer>() != nullptr; }, 30.0));
    UIBuyBtnLayer* buy = UIMgr::GetPanel<UIBuyBtnLayer>();
    const int max = MergeController::GetMaxEnergy();
    ASSERT_GT(max, 0);
    // The energy is set to its maximum in the save and two steps run before the press, so the draw
    // is made with a full bar whatever a new save starts with.
    Data().playerInfo.MergeEnergy(max);
    Step(2);
    ASSERT_TRUE(Press(buy, "ani/btn_acquireGuest"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UINewGuestLayer>() != nullptr; }, 5.0));
    UINewGuestLayer* reveal = UIMgr::GetPanel<UINewGuestLayer>();
    // The test does not fix which guest is drawn. It reads the id back from the panel and looks up
    // the expected name from that id, so it holds for whichever guest comes.
    const int id = reveal->GuestId();
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(TextAt(reveal, "layer_special/card/txt_name"),
              Localization::Instance().Get(row->Name));
    EXPECT_TRUE(reveal->RewardShown());
}

// The reveal as the player sees it: the guest's card over the dimmed game, with its buttons.
TEST_F(GuestPanelsTest, TheRevealDrawsTheGuestsCardAndItsButtons) {
    const std::filesystem::path shot = dataDir / "reveal.png";
    // Boot is not used here: the frontend that can write a picture comes from this call, so the
    // test waits for the menu itself.
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 5.0);
    ASSERT_TRUE(frontend->Ok());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0));
    Own(6001, 1, 1, 0);
    ASSERT_NE(Reveal(6001), nullptr);
    // The picture is taken some steps after opening, not on the first one, so the panel has had
    // time to build and draw.
    Step(45);
    std::string error;
    ASSERT_TRUE(frontend->WriteScreenshot(shot.string(), &error)) << error;
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    const int w = image->Width();
    const int h = image->Height();
    // The card's cream face, the blue share button and the green close button.
    EXPECT_GT(CountNear(*image, 0, 0, w, h, {242, 237, 224}, 12), 20000);
    // Each button is looked for in its own quarter of the picture, share in the lower left and
    // close in the lower right, so two buttons that swapped sides would fail. The counts are lower
    // bounds, not exact sizes.
    EXPECT_GT(CountNear(*image, 0, h / 2, w / 2, h, {64, 128, 217}, 12), 5000);
    EXPECT_GT(CountNear(*image, w / 2, h / 2, w, h, {77, 166, 89}, 12), 5000);
}

TEST_F(GuestPanelsTest, TwoSharesInOneShowingPayOnceAndTheNextShowingPaysAgain) {
    Boot();
    // A reference, so the later checks see what the presses add. Starting with another guest,
    // 6003, shows that a share appends to the list and does not replace it.
    std::vector<int>& shared = Data().otherInfo.ShareGuestList;
    shared = {6003};
    // The gems are compared with this starting amount: 3 more after the first share, still 3 more
    // after the second, 6 more after the share in the next showing.
    const int gems = Data().playerInfo.Gem();
    UINewGuestLayer* reveal = Reveal(6001);
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(Press(reveal, "layer_special/btn_share"));
    EXPECT_EQ(Data().playerInfo.Gem(), gems + 3);
    EXPECT_FALSE(reveal->RewardShown());
    UITip* tip = Opened<UITip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->ShownText(), "+3 gems!");
    // The press itself still succeeds, so what is withheld the second time is the reward, not the
    // button.
    ASSERT_TRUE(Press(reveal, "layer_special/btn_share"));
    EXPECT_EQ(Data().playerInfo.Gem(), gems + 3) << "the second share of a showing pays nothing";
    EXPECT_EQ(shared, (std::vector<int>{6003, 6001})) << "an id is listed only when absent";

    reveal->CloseUI();
    // The old panel must be gone before the next one is asked for; otherwise the lookup in Reveal
    // could find the closing panel, whose reward is already paid.
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UINewGuestLayer>() == nullptr; }, 2.0));
    reveal = Reveal(6001);
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->RewardShown()) << "the reward is per showing";
    ASSERT_TRUE(Press(reveal, "layer_special/btn_share"));
    EXPECT_EQ(Data().playerInfo.Gem(), gems + 6);
    // The second showing paid again, yet 6001 was already listed, so the list keeps its two
    // entries.
    EXPECT_EQ(shared.size(), 2u);
}

TEST_F(GuestPanelsTest, DraggingTurnsTheCharacterOnceTheCardHasOne) {
    Boot();
    UINewGuestLayer* reveal = Reveal(6001);
    ASSERT_NE(reveal, nullptr);
    RewardCardGuest* card = reveal->guestCard.Get();
    ASSERT_NE(card, nullptr);
    // The character arrives a moment after the card is filled; until then drags do nothing.
    ASSERT_EQ(card->GetCharacterGO(), nullptr);
    // Called while there is no character to turn, to show that an early drag does no harm. It also
    // leaves a far position, x 500, which the later press has to replace.
    reveal->DragTo(glm::vec2(500.0f, 0.0f), 0.05f);
    ASSERT_TRUE(StepUntil([card] { return card->GetCharacterGO() != nullptr; }, 3.0));
    engine::Transform& model = card->GetCharacterGO()->GetTransform();
    const float before = model.LocalEulerAngles().y;
    engine::ui::PointerEventData press;
    press.position = glm::vec2(100.0f, 300.0f);
    // The press sets the point from which the next drag is measured. From x 100 to 120 is 20 px;
    // measured from the earlier 500 it would be 380 px the other way.
    reveal->OnBeginDrag(press);
    reveal->DragTo(glm::vec2(120.0f, 300.0f), 0.05f);
    // Euler angles may wrap, so the difference is brought into the range from -180 to 180: a turn
    // from 5 to 355 degrees is 350 by plain subtraction, but reads as -10 here.
    const float turned = std::remainder(model.LocalEulerAngles().y - before, 360.0f);
    EXPECT_NEAR(turned, -10.0f, 1e-3f) << "20 px in 0.05 s";
    // A position that is not a number must give no turn; a NaN passed on would spoil the model's
    // rotation for good.
    EXPECT_EQ(reveal->TurnFor(std::nanf(""), 0.05f), 0.0f);
}

TEST_F(GuestPanelsTest, DataWithoutAGuestClosesTheRevealAtOnce) {
    Boot();
    // Two kinds of unusable data: the right type with no id set, and a data object that belongs to
    // another panel. The second can be passed because OpenPanel takes the common base type.
    for (auto data : std::vector<std::shared_ptr<IUIData>>{
             std::make_shared<UINewGuestLayerData>(), std::make_shared<UIGuestLevelLayerData>()}) {
        UIMgr::OpenPanel(UINewGuestLayer::NAME, data, PanelLevel::Toast);
        Step(5);
        EXPECT_EQ(UIMgr::GetPanel<UINewGuestLayer>(), nullptr);
    }
}

TEST_F(GuestPanelsTest, CloseFliesToTheShopButtonAndClosesAsTheFlightStarts) {
    Boot();
    // The close flies to this bar, so the bar has to be open before the button is pressed.
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIShopBtnLayer") != nullptr; }, 5.0));
    CountFlights();
    bool called = false;
    auto data = std::make_shared<UINewGuestLayerData>();
    data->id = 6001;
    data->Callback = [&called] { called = true; };
    UINewGuestLayer* reveal = Reveal(data);
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(called) << "the callback runs at opening";
    // While the reveal is open its guide step is not over; the test without the shop bar sees the
    // other value after its close.
    EXPECT_FALSE(reveal->CheckGuideStepEnd());
    // The press may already destroy the panel, so the second close goes through a handle, which
    // gives null once its object is gone, and not through the raw pointer.
    engine::Handle<UINewGuestLayer> handle(reveal);
    ASSERT_TRUE(Press(reveal, "layer_special/btn_close"));
    if (UINewGuestLayer* open = handle.Get()) {
        open->PressClose();
    }
    // Read with no step in between, so the flight must be announced during the press itself.
    EXPECT_EQ(flights, 1) << "one flight, however often close is pressed";
    EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UINewGuestLayer>() == nullptr; }, 3.0));
    // The flight's effect arrives and is disposed of.
    Step(90);
}

TEST_F(GuestPanelsTest, WithoutTheShopButtonBarCloseClosesAtOnceWithoutAFlight) {
    Boot();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIShopBtnLayer") != nullptr; }, 5.0));
    UIMgr::ClosePanel("UIShopBtnLayer");
    // Closing takes effect over the next steps, and the check after it makes sure that the bar is
    // really gone before the reveal is closed.
    Step(3);
    ASSERT_EQ(UIMgr::GetPanel("UIShopBtnLayer"), nullptr);
    CountFlights();
    UINewGuestLayer* reveal = Reveal(6001);
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(Press(reveal, "layer_special/btn_close"));
    // Read before the game steps again, while the panel pointer can still be used; the lookup
    // after the steps then finds no panel.
    EXPECT_TRUE(reveal->CheckGuideStepEnd());
    EXPECT_EQ(flights, 0);
    Step(3);
    EXPECT_EQ(UIMgr::GetPanel<UINewGuestLayer>(), nullptr);
}

TEST_F(GuestPanelsTest, TheStarButtonOpensTheStarTableOverTheInfoPanel) {
    Boot();
    Own(6001, 1, 1, 0);
    auto data = std::make_shared<UIGuestInfoLayerData>();
    data->Id = 6001;
    UIMgr::OpenPanel(UIGuestInfoLayerData::NAME, data, PanelLevel::AnimationOnPage);
    UIGuestInfoLayer* info = Opened<UIGuestInfoLayer>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Press(info, "img_box/btn_stars"));
    UIGuestLevelLayer* table = Opened<UIGuestLevelLayer>();
    ASSERT_NE(table, nullptr);
    // The info panel is switched off, not closed, so its pointer stays usable and the same panel
    // comes back when the table closes.
    EXPECT_FALSE(info->GetGameObject()->ActiveSelf()) << "the info panel is hidden";
    // Collects the stars of guest 6001 in the order of the config table. The panel's rows are then
    // compared by index, so they must come in that same order.
    std::vector<int> stars;
    for (const auto& [key, row] : EntityData_SpecialGuestLvlUpCfgMgr::Instance().Dict()) {
        if (row->AvatarID == 6001) {
            stars.push_back(row->Level);
        }
    }
    ASSERT_EQ(table->Rows().size(), stars.size());
    // Without this check an empty config and an empty table would agree, and the loop would test
    // nothing.
    ASSERT_FALSE(stars.empty());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        GuestLevelItem* row = table->Rows()[i].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->txt_level.Get()->GetText().find(std::to_string(stars[i])),
                  std::string::npos);
        EXPECT_EQ(row->txt_buff.Get()->GetText(),
                  BuffController::GetSpecialGuestStarUpDataTxtInfo(6001, stars[i]));
        // Looks for the trailing zeros of a number printed with a fixed six decimals, such as
        // 0.150000.
        EXPECT_EQ(row->txt_buff.Get()->GetText().find("0000"), std::string::npos)
            << "a rate reads as its decimal: " << row->txt_buff.Get()->GetText();
    }
    EXPECT_NE(table->Rows()[0].Get()->txt_buff.Get()->GetText().find("#3DFF46"), std::string::npos)
        << "the rate in green";
    ASSERT_TRUE(Press(table, "img_box/btn_close"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIGuestLevelLayer>() == nullptr; }, 2.0));
    EXPECT_TRUE(info->GetGameObject()->ActiveSelf()) << "the info panel is shown again";
}

// The guest list: unlocked guests first whatever the order given, each item filled by its
// guest's state.
TEST_F(GuestPanelsTest, TheGuestListShowsUnlockedGuestsFirstWithTheirProgress) {
    Boot();
    Own(6001, 2, 2, 7);  // star 2 asks 20 shards
    Own(6004, 1, 1, 0);
    // Raises the level one at a time until the guest counts as fully levelled, so no maximum is
    // written into the test. The guard stops the loop after 100 rounds if that never happens, and
    // the ASSERT after it then fails.
    for (int guard = 0; guard < 100 && !BuffController::isMaxLevel(6004); ++guard) {
        Guest(6004).ExpLevel(Guest(6004).ExpLevel() + 1);
    }
    ASSERT_TRUE(BuffController::isMaxLevel(6004));
    Own(6005, 1, 1, 3);
    // A star that asks for no shards reads as a full bar, never as a division by zero.
    auto star = BuffController::GetSpecialGuestStarUpData(6005, 1);
    ASSERT_NE(star, nullptr);
    // Changes the config row itself through the pointer, so the list opened below reads it. With
    // the 3 shards given to 6005, its text becomes 3/0 and its bar is full.
    star->Shard = 0;
    // Checks the number that the expected 7/20 and its fill of 0.35 rest on, so a changed table
    // fails here and not in the item checks.
    ASSERT_EQ(BuffController::GetSpecialGuestStarUpData(6001, 2)->Shard, 20);

    auto data = std::make_shared<UISpecialGuestsLayerData>();
    data->Ids = {6003, 6001, 6002, 6004, 6005};
    UIMgr::OpenPanel(UISpecialGuestsLayerData::NAME, data, PanelLevel::PopUI);
    UISpecialGuestsLayer* list = Opened<UISpecialGuestsLayer>();
    ASSERT_NE(list, nullptr);
    std::vector<int> order;
    for (const auto& handle : list->Items()) {
        order.push_back(handle.Get()->GuestId());
    }
    // Within both groups the order given is kept: 6001, 6004, 6005 as they came, then the locked
    // 6003 before 6002, which sorting by id would turn round.
    EXPECT_EQ(order, (std::vector<int>{6001, 6004, 6005, 6003, 6002}));

    struct Case {
        int id;
        bool locked;
        std::string progress;
        float fill;
    };
    // A fill of -1 means that the bar is not checked, as for a guest at the maximum or a locked
    // one. For 6001 the fill is 7 / 20 = 0.35.
    const std::vector<Case> cases = {{6001, false, "7/20", 0.35f},
                                     {6004, false, "Max", -1.0f},
                                     {6005, false, "3/0", 1.0f},
                                     {6003, true, "", -1.0f}};
    for (const Case& c : cases) {
        // The item is searched by guest id, so these checks do not depend on the order tested
        // above.
        GuestItem* item = nullptr;
        for (const auto& handle : list->Items()) {
            if (handle.Get()->GuestId() == c.id) {
                item = handle.Get();
            }
        }
        ASSERT_NE(item, nullptr) << c.id;
        engine::Transform& root = item->GetGameObject()->GetTransform();
        // A child that does not exist counts as hidden, the same as one that is switched off.
        auto shown = [&root](const char* path) {
            engine::Transform* t = root.Find(path);
            return t != nullptr && t->GetGameObject().ActiveSelf();
        };
        EXPECT_EQ(item->Clickable(), !c.locked) << c.id;
        EXPECT_EQ(shown("img_lock"), c.locked) << c.id;
        EXPECT_EQ(shown("Layer_info"), !c.locked) << c.id;
        const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(c.id);
        auto* name = root.Find("txt_name")->GetGameObject().GetComponent<engine::ui::Text>();
        EXPECT_EQ(name->GetText(), Localization::Instance().Get(row->Name)) << c.id;
        EXPECT_EQ(name->Colour(), c.locked ? item->color2 : item->color1) << c.id;
        // A locked guest's info layer is hidden, so there is no progress or bar to read.
        if (c.locked) {
            continue;
        }
        EXPECT_EQ(root.Find("Layer_info/txt_progress")
                      ->GetGameObject()
                      .GetComponent<engine::ui::Text>()
                      ->GetText(),
                  c.progress)
            << c.id;
        if (c.fill >= 0.0f) {
            const float fill = root.Find("Layer_info/img_progressBG/img_progress")
                                   ->GetGameObject()
                                   .GetComponent<engine::ui::Image>()
                                   ->FillAmount();
            EXPECT_FLOAT_EQ(fill, c.fill) << c.id;
        }
    }

    // A locked guest's tap opens nothing; an owned guest's opens its info panel.
    GuestItem* locked = list->Items()[3].Get();
    // By the order checked above, index 3 is the locked guest 6003. The handler is called
    // directly, although the item is not clickable.
    locked->PressItem();
    // Waiting for the tip also lets the game step, so the check after it that no info panel opened
    // is not made too early.
    EXPECT_NE(Opened<UITip>(), nullptr) << "the Locked tip";
    EXPECT_EQ(UIMgr::GetPanel<UIGuestInfoLayer>(), nullptr);
    // Index 0 is the owned guest 6001. This tap goes through the real button on the item's
    // background, so its wiring is tested as well.
    engine::Transform* bg = list->Items()[0].Get()->GetGameObject()->GetTransform().Find("img_bg");
    ASSERT_TRUE(bg->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    UIGuestInfoLayer* info = Opened<UIGuestInfoLayer>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GuestId(), 6001);
    ASSERT_TRUE(Press(list, "img_box/btn_close"));
    EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISpecialGuestsLayer>() == nullptr; }, 2.0));
}

TEST_F(GuestPanelsTest, AWorkerCardShowsTheWorkerBelowTheBestAndAGuestCardTheGuest) {
    struct Case {
        int card, maxItem, worker;
    };
    // The worker is the best item less the card number, but not below the third argument: 1005 - 3
    // = 1002, while 1003 - 3 = 1000 is raised to 1001. This runs before the boot, so the
    // calculation needs no running game.
    for (const Case& c : std::vector<Case>{{3, 1005, 1002}, {3, 1003, 1001}, {0, 1004, 1004}}) {
        EXPECT_EQ(GuestCard::WorkerIdFor(c.card, c.maxItem, 1001), c.worker) << c.card;
    }
    Boot();
    // Set before init, which works out the worker from it: card 3 below 1005 is worker 1002.
    Data().playerInfo.MaxItemId(1005);
    engine::Scene& scene = app->GetScene();
    // The card is built by hand: its texts and its point are made and assigned before init is
    // called, because init fills them.
    engine::GameObject* root = scene.CreateObject("GuestCard");
    auto text = [&scene, root](const char* name) {
        return engine::Handle<engine::ui::Text>(
            scene.CreateObject(name, &root->GetTransform())->AddComponent<engine::ui::Text>());
    };
    GuestCard* card = root->AddComponent<GuestCard>();
    card->txt_name = text("txt_name");
    card->txt_id = text("txt_id");
    card->img_point =
        engine::Handle<engine::GameObject>(scene.CreateObject("img_point", &root->GetTransform()));
    card->init(3);
    EXPECT_EQ(card->txt_id.Get()->GetText(), "2");
    EXPECT_EQ(
        card->txt_name.Get()->GetText(),
        Localization::Instance().Get(EntityData_ManCfgMgr::Instance().GetDataByID(1002)->NickName));
    EXPECT_TRUE(card->img_point.Get()->ActiveSelf());
    // The same card is filled again, now with a guest, so the point shown for the worker has to be
    // switched off and not merely left alone.
    card->init(6001);
    EXPECT_FALSE(card->img_point.Get()->ActiveSelf());
    EXPECT_EQ(card->txt_name.Get()->GetText(), "Finn");
}

}  // namespace
}  // namespace hx::testing
