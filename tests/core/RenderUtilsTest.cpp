// The small render utilities: how long particle effects play, the picture cache, the inverse
// mask's material, the empty curve registry and the sound names played.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "core/AnimationCurveMgr.h"
#include "core/ChildMask.h"
#include "core/ParticleUtil.h"
#include "core/StorageImage.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Base64.h"
#include "engine/ui/Mask.h"

namespace hx::testing {
namespace {

TEST(ParticleUtilTest, TheLongestSystemDecidesAndALoopingOneMakesItEndless) {
    SceneFrames frames;
    engine::GameObject* effect = frames.scene.CreateObject("Effect");
    EXPECT_EQ(ParticleUtil::ParticleSystemLength(effect), 0.0f);  // no particle systems
    auto add = [&](engine::GameObject* parent, float delay, float duration, float life, float rate,
                   bool loop) {
        engine::GameObject* o = frames.scene.CreateObject("PS", &parent->GetTransform());
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->SetStartDelay(delay);
        ps->SetDuration(duration);
        ps->SetStartLifetime(life);
        ps->SetEmissionRate(rate);
        ps->SetLoop(loop);
        return ps;
    };
    add(effect, 0.5f, 2.0f, 1.0f, 10.0f, false);                                 // 0.5 + 2
    engine::ParticleSystem* burst = add(effect, 1.0f, 1.0f, 3.0f, 0.0f, false);  // 1 + 3
    EXPECT_FLOAT_EQ(ParticleUtil::ParticleSystemLength(effect), 4.0f);
    burst->SetEmissionEnabled(false);  // skipped
    EXPECT_FLOAT_EQ(ParticleUtil::ParticleSystemLength(effect), 2.5f);
    engine::ParticleSystem* loop = add(effect, 0.0f, 1.0f, 1.0f, 5.0f, true);
    EXPECT_EQ(ParticleUtil::ParticleSystemLength(effect), -1.0f);
    loop->GetGameObject()->SetActive(false);  // inactive systems do not count
    EXPECT_FLOAT_EQ(ParticleUtil::ParticleSystemLength(effect), 2.5f);
    EXPECT_EQ(ParticleUtil::ParticleSystemLength(nullptr), 0.0f);
}

TEST(StorageImageTest, PicturesByTheKeyOfTheirUrlTheFirstOneKept) {
    StorageImage::ResetInstance();
    StorageImage& cache = StorageImage::Instance();
    cache.init({});
    const std::string url = "http://x/a.png";
    EXPECT_FALSE(cache.IsExistTexture(url));
    engine::TexturePtr blank;
    EXPECT_FALSE(cache.LoadTexture2D(url, blank));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Width(), 100);  // a blank 100 x 100 texture

    cache.SaveTexture2D(url, engine::Texture2D(engine::Image(3, 2, glm::u8vec4(255, 0, 0, 255))));
    cache.SaveTexture2D(url, engine::Texture2D(engine::Image(5, 5)));  // present: kept as it was
    ASSERT_EQ(cache.dic.size(), 1u);
    // The key is the hex of the URL's bytes; the text is the PNG in Base64.
    const std::string key = cache.dic.begin()->first;
    EXPECT_EQ(key, "687474703a2f2f782f612e706e67");
    auto png = engine::Base64::Decode(cache.dic.begin()->second);
    ASSERT_TRUE(png.has_value());
    engine::TexturePtr shown;
    ASSERT_TRUE(cache.LoadTexture2D(url, shown));
    EXPECT_EQ(shown->Width(), 3);
    EXPECT_EQ(shown->Pixels().Pixel(1, 1), glm::u8vec4(255, 0, 0, 255));

    // A text that is not a picture is reported and dropped; so is bad Base64.
    engine::LogCapture log;
    cache.SaveKey("6e6f", "bm90IGEgcGljdHVyZQ==");  // "no", "not a picture"
    EXPECT_FALSE(cache.LoadTexture2D("no", shown));
    cache.SaveKey("6e6f", "***");
    EXPECT_FALSE(cache.LoadTexture2D("no", shown));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LoadTexture2D():the cached picture of no"), 2);
    EXPECT_EQ(cache.dic.size(), 1u);  // both dropped; the picture of the URL stays
    cache.ClearImageCache();
    EXPECT_TRUE(cache.dic.empty());
    StorageImage::ResetInstance();
}

class ChildMaskTest : public WidgetFixture {};

TEST_F(ChildMaskTest, UnderMasksItDrawsWhereTheyDoNotAllCover) {
    engine::GameObject* outer = Make(R"({"name": "Outer", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}}, {"type": "Image"},
        {"type": "Mask"}], "children": [
        {"name": "Inner", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                         {"type": "Mask"}], "children": [
            {"name": "Shade", "components": [{"type": "RectTransform"}, {"type": "ChildMask"}]}]}]})");
    auto* shade =
        outer->GetTransform().Find("Inner/Shade")->GetGameObject().GetComponent<ChildMask>();
    const engine::ui::UiMaterial m = shade->MaterialForRendering();
    EXPECT_EQ(shade->StencilDepth(), 2);
    EXPECT_TRUE(m.stencil);
    EXPECT_EQ(m.compare, engine::StencilCompare::NotEqual);
    EXPECT_EQ(m.stencilRef, 3);
    EXPECT_EQ(m.stencilReadMask, 3);
    // Moved out from under the masks: worked out again, the plain material.
    shade->GetTransform()->SetParent(&root->GetTransform());
    EXPECT_FALSE(shade->MaterialForRendering().stencil);
    EXPECT_EQ(shade->StencilDepth(), 0);
    // With a mask of its own, or not maskable, it is an ordinary picture.
    shade->GetTransform()->SetParent(outer->GetTransform().Find("Inner"));
    shade->GetGameObject()->AddComponent<engine::ui::Mask>();
    EXPECT_FALSE(shade->MaterialForRendering().stencil);
}

// A caller looks a curve up by its exact name and evaluates the one registered under it; a name
// nobody registered, or a registry reset since, gives none.
TEST(AnimationCurveMgrTest, ACurveIsFoundByItsNameAndEvaluatesAsRegistered) {
    AnimationCurveMgr::ResetInstance();
    AnimationCurveMgr& curves = AnimationCurveMgr::Instance();
    EXPECT_EQ(curves.GetCurve("CoinRise"), nullptr);
    curves.curveDic["CoinRise"] = engine::AnimationCurve::Linear(0, 0, 1, 10);
    curves.curveDic["CoinFall"] = engine::AnimationCurve::Linear(0, 10, 2, 0);
    const engine::AnimationCurve* rise = curves.GetCurve("CoinRise");
    ASSERT_NE(rise, nullptr);
    EXPECT_FLOAT_EQ(rise->Evaluate(0.5f), 5.0f);
    ASSERT_NE(curves.GetCurve("CoinFall"), nullptr);
    EXPECT_FLOAT_EQ(curves.GetCurve("CoinFall")->Evaluate(0.5f), 7.5f);
    EXPECT_EQ(curves.GetCurve("coinrise"), nullptr);
    // A name registered again: the caller evaluates the new curve.
    curves.curveDic["CoinRise"] = engine::AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(curves.GetCurve("CoinRise")->Evaluate(0.5f), 1.0f);
    AnimationCurveMgr::ResetInstance();
    EXPECT_EQ(AnimationCurveMgr::Instance().GetCurve("CoinRise"), nullptr);
    AnimationCurveMgr::ResetInstance();
}

}  // namespace
}  // namespace hx::testing
