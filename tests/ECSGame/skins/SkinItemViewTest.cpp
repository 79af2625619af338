/*
 * Checks what the slots of the skins window show and what their buttons do, on the money tab and
 * the progress tab. The tests change a skin controller or the scene, let the window or tab
 * refresh, and read the slots' images and their selected, unlocked and locked marks. A slot's
 * index follows the tab's config list, but its marks come from the controller's skin buffer, which
 * can be shorter than that list. Bad indices, null images and destroyed objects are covered at the
 * end.
 */
#include "ECSGame/skins/SkinItemView.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"

namespace MetaGame {
namespace {

class SkinItemViewTest : public SkinsFixture {
protected:
    // Slot i of the money tab shows skin i: its icon, and whether it is selected, unlocked, locked.
    static void ExpectSlots(const SkinsScene& skins, int selected, const std::vector<bool>& unlocked) {
        // Guards the indexing below. A fatal assert leaves just this helper, so the calling test
        // goes on after a mismatch.
        ASSERT_EQ(skins.moneyTab->shownItems.size(), unlocked.size());
        for (std::size_t i = 0; i < unlocked.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "slot " << i);
            const ECS::SkinItemView* slot = skins.moneyTab->shownItems[i].Get();
            ASSERT_NE(slot, nullptr);
            EXPECT_TRUE(slot->gameObject().activeSelf());
            EXPECT_EQ(slot->skinInd, static_cast<int>(i));
            EXPECT_EQ(slot->ico->sprite, skins.moneyConfigs->items[i].ico);
            EXPECT_EQ(slot->selectionParent->activeSelf(), static_cast<int>(i) == selected);
            EXPECT_EQ(slot->unlockedParent->activeSelf(), unlocked[i]);
            EXPECT_EQ(slot->lockedParent->activeSelf(), !unlocked[i]);
        }
    }
};

TEST_F(SkinItemViewTest, SlotsFollowTheBufferAndTheirButtonSelectsTheSkin) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    ECS::SkinsWindow::Show();
    EXPECT_EQ(skins.moneyTab->shownItems.front(), skins.moneySlot) << "the template under the slots parent is slot 0";
    ExpectSlots(skins, 0, {true, false, false});

    MoneySkins().UnlockSkin(2);
    skins.window->UpdateView();
    // UnlockSkin selects the skin as well, so the selection is now 2, while skin 1 stays locked.
    ExpectSlots(skins, 2, {true, false, true});

    // The button selects without a lock test, and the whole window follows.
    skins.moneyTab->shownItems[1]->activateButton->onClick.Invoke();
    EXPECT_EQ(MoneySkins().activeSkinInd(), 1);
    ExpectSlots(skins, 1, {true, false, true});
    skins.moneyTab->shownItems[0]->activateButton->onClick.Invoke();
    ExpectSlots(skins, 0, {true, false, true});
}

// A slot without a skin of the buffer (its config is not in the controller's list, or the list
// grew past the saved buffer) shows its icon, claims no state, and its button selects nothing.
TEST_F(SkinItemViewTest, ASlotWithoutASkinClaimsNoState) {
    struct Case {
        const char* name;
        // Brings the config on screen in the way the case names and returns the slot that shows
        // it.
        std::function<ECS::SkinItemView&(SkinsScene&, const ECS::MoneySkinViewConfig&)> show;
        // Index the slot must hold: -1 for a config that is not found, 3 for one just past the
        // three saved skins.
        int skinInd;
    };
    const Case cases[] = {
        {"a config not in the list",
         [](SkinsScene& skins, const ECS::MoneySkinViewConfig& config) -> ECS::SkinItemView& {
             // Shown straight in slot 0; the config is never added to the list.
             skins.moneySlot->Show(config);
             return *skins.moneySlot;
         },
         -1},
        {"a config past the saved buffer",
         [](SkinsScene& skins, const ECS::MoneySkinViewConfig& config) -> ECS::SkinItemView& {
             // The list grows after the three-skin buffer was made, so the tab gets a fourth slot
             // whose index has no skin behind it.
             skins.moneyConfigs->items.push_back(config);
             skins.moneyTab->UpdateView();
             return *skins.moneyTab->shownItems.back();
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change a slot or the config list, so each one begins with a new scene.
        Relaunch();
        Reset();
        LevelScene scene = StartSkinsScene();
        SkinsScene& skins = scene.skins;
        ECS::SkinsWindow::Show();
        ECS::MoneySkinViewConfig stranger;
        // Sharing skin 2's icon does not make this config skin 2, and startUnlocked does not light
        // the unlocked mark: the state has to come from the buffer.
        stranger.ico = skins.moneyConfigs->items[2].ico;
        stranger.startUnlocked = true;
        ECS::SkinItemView& slot = c.show(skins, stranger);
        EXPECT_EQ(slot.skinInd, c.skinInd);
        EXPECT_EQ(slot.ico->sprite, stranger.ico);
        EXPECT_FALSE(slot.selectionParent->activeSelf());
        EXPECT_FALSE(slot.unlockedParent->activeSelf());
        EXPECT_FALSE(slot.lockedParent->activeSelf());
        slot.activateButton->onClick.Invoke();
        EXPECT_EQ(MoneySkins().activeSkinInd(), 0);
        EXPECT_EQ(MoneySkins().skinsCount(), 3);
    }
}

TEST_F(SkinItemViewTest, ProgressSlotsShowEachSkinsProgress) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    ProgressSkins().GiveWinProgress();
    skins.progressTab->UpdateView();
    const float expected[] = {1.0f, 0.25f, 0.0f};   // unlocked, the target at 25 %, locked
    ASSERT_EQ(skins.progressTab->shownItems.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        // The tab keeps its slots by their base type, so the filled image is reached through a
        // cast; null means a slot of the wrong kind.
        const auto* slot = dynamic_cast<const ECS::ProgressSkinItemView*>(skins.progressTab->shownItems[i].Get());
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->ico->sprite, skins.progressConfigs->items[i].ico);
        EXPECT_EQ(slot->icoFilled->sprite, skins.progressConfigs->items[i].icoFilled);
        EXPECT_FLOAT_EQ(slot->icoFilled->fillAmount(), expected[i]);
    }
}

// Show with an index outside the scene's list (-1 once every skin is unlocked) leaves the images
// as they were; missing images are skipped.
TEST_F(SkinItemViewTest, ShowingAProgressSkinLeavesImagesAloneForABadIndex) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    Engine::Image& ico = *skins.rewardIco;
    Engine::Image& filled = *skins.rewardIcoFilled;
    // Sets a known state from skin 1 first. The 0.9 passed with the bad indices differs from this
    // 0.4, so a stray write would show.
    ECS::ProgressSkinItemView::Show(&ico, &filled, 1, 0.4f);
    ASSERT_EQ(ico.sprite, skins.progressConfigs->items[1].ico);
    ASSERT_EQ(filled.sprite, skins.progressConfigs->items[1].icoFilled);
    ASSERT_FLOAT_EQ(filled.fillAmount(), 0.4f);
    for (const int bad : {-1, 3, 1000}) {
        SCOPED_TRACE(bad);
        ECS::ProgressSkinItemView::Show(&ico, &filled, bad, 0.9f);
        EXPECT_EQ(ico.sprite, skins.progressConfigs->items[1].ico);
        EXPECT_EQ(filled.sprite, skins.progressConfigs->items[1].icoFilled);
        EXPECT_FLOAT_EQ(filled.fillAmount(), 0.4f);
    }
    // With both images null the call just has to return. The next one leaves out the icon alone,
    // and the filled image must still be set.
    ECS::ProgressSkinItemView::Show(nullptr, nullptr, 0, 1.0f);
    ECS::ProgressSkinItemView::Show(nullptr, &filled, 2, 0.1f);
    EXPECT_EQ(filled.sprite, skins.progressConfigs->items[2].icoFilled);
    EXPECT_FLOAT_EQ(filled.fillAmount(), 0.1f);
}

// Slots, labels, buttons and tabs destroyed elsewhere read as absent: the window and its tabs go
// on without them, and the tab makes a new slot for the one it lost.
TEST_F(SkinItemViewTest, ViewsGoOnWhenTheirSceneObjectsAreDestroyed) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    ECS::SkinsWindow::Show();
    ASSERT_EQ(skins.moneyTab->shownItems.size(), 3u);
    Engine::Runtime& runtime = engine.runtime();
    // Losses of different sizes: a whole slot, one mark inside a slot that stays, then a label, a
    // button and a complete tab.
    runtime.Destroy(&skins.moneyTab->shownItems[1]->gameObject());
    runtime.Destroy(skins.moneyTab->shownItems[2]->selectionParent.Get());
    runtime.Destroy(&skins.header->gameObject());
    runtime.Destroy(&skins.unlockButton->gameObject());
    runtime.Destroy(&skins.progressTab->gameObject());
    engine.StepFrame(dt);

    // Capturing starts after the destruction, so the errors checked below come from using the
    // window afterwards.
    TestSupport::LogCapture log;
    // Hiding and showing again takes the window through its opening path with the objects gone.
    skins.window->SetShown(false);
    ECS::SkinsWindow::Show();
    EXPECT_NO_THROW(skins.window->UpdateView());
    MoneySkins().UnlockSkin(2);
    EXPECT_NO_THROW(skins.moneyTab->shownItems.back()->activateButton->onClick.Invoke());
    engine.StepFrame(dt);
    EXPECT_TRUE(log.Errors().empty());
    // Back at three: the lost slot has been replaced, and the loop below checks that no dead
    // handle stayed in the list.
    ASSERT_EQ(skins.moneyTab->shownItems.size(), 3u);
    for (const auto& slot : skins.moneyTab->shownItems) EXPECT_TRUE(slot) << "every slot is a live one";
    EXPECT_EQ(skins.hint->text, "Unlock random skin.");
}

}  // namespace
}  // namespace MetaGame
