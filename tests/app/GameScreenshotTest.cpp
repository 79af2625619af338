// What a player sees: the real scenes drawn offscreen through the window path, at the start and
// after the first seed is bought with the pointer through the window's own events, checked region
// by region against where the engine's own maths puts the sky, the ground, the gardener, the beds,
// the store, the money counter, the main menu's play button and particle bursts, never against a
// stored picture.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/GameTime.h"
#include "ECSGame/money/MoneySoakEffect.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/platform/Files.h"
#include "engine/render/GameLoop.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ConfigExportImport.h"
#include "game/PomvaleRoot.h"
#include "game/SceneComponents.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/depots/BasketDepot.h"
#include "game/depots/Scales.h"
#include "game/depots/ScalesDepot.h"
#include "game/depots/ScalesIncome.h"
#include "game/depots/WaterCanDepot.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/plants/TreePlant.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterController.h"
#include "game/store/InventoryItemUI.h"
#include "game/store/InventoryView.h"
#include "game/store/SeedStore.h"
#include "kit/effects/AddFruitIncome.h"
#include "kit/effects/EffectsManager.h"
#include "kit/input/HCJoystickView.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/GardenPlayer.h"
#include "tests/app/GardenSteps.h"
#include "tests/app/GrassPixel.h"
#include "tests/app/PanelInGame.h"
#include "tests/engine/render/RenderFixture.h"
#include "ui/MessageWindow.h"
#include "ui/MessageWindowCustomization.h"
#include "ui/Windows.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using RenderTests::Picture;
using RenderTests::Rgb;

struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// The screen box of a rect transform on a canvas seen through its camera.
Box ScreenBoxOf(const Engine::RectTransform& rect, const Engine::Camera& uiCamera) {
    Box box;
    for (const Vector3 corner : rect.GetWorldCorners()) {
        const Vector3 screen = uiCamera.WorldToScreenPoint(corner);
        box.left = std::min(box.left, screen.x);
        box.right = std::max(box.right, screen.x);
        box.bottom = std::min(box.bottom, screen.y);
        box.top = std::max(box.top, screen.y);
    }
    return box;
}

using AppTests::IsGrassy;
bool IsSoil(Rgb pixel) { return pixel.r > pixel.g + 20 && pixel.g > pixel.b + 10; }

// Not a blank or one-coloured frame: many colours, none covering most of it.
void ExpectManyColours(const Picture& shot) {
    std::map<std::tuple<int, int, int>, int> colours;
    for (int row = 0; row < shot.height; ++row) {
        for (int x = 0; x < shot.width; ++x) {
            const Rgb pixel = shot.AtRow(x, row);
            ++colours[{pixel.r / 8, pixel.g / 8, pixel.b / 8}];
        }
    }
    int largest = 0;
    for (const auto& [colour, count] : colours) largest = std::max(largest, count);
    EXPECT_GT(colours.size(), 50U);
    EXPECT_LT(largest, shot.width * shot.height / 2);
}

// The pixel where the game camera shows a world point; the point must be in front of it.
Rgb Seen(const Picture& shot, Vector3 world) {
    const Engine::Camera* camera = Engine::Camera::main();
    EXPECT_NE(camera, nullptr);
    if (camera == nullptr) return {};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f);
    EXPECT_GE(screen.x, 0.0f);
    EXPECT_LT(screen.x, static_cast<float>(shot.width));
    EXPECT_GE(screen.y, 0.0f);
    EXPECT_LT(screen.y, static_cast<float>(shot.height));
    return shot.At({std::clamp(screen.x, 0.0f, static_cast<float>(shot.width - 1)),
                    std::clamp(screen.y, 0.0f, static_cast<float>(shot.height - 1))});
}

// The middle of a screen-space UI element as its canvas's camera puts it.
Vector2 MiddleOf(const char* name) {
    const Engine::GameObject* object = Engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (object == nullptr) return {};
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&object->transform());
    const Engine::Camera* uiCamera = object->GetComponentInParent<Engine::Canvas>()->eventCamera();
    const Box box = ScreenBoxOf(*rect, *uiCamera);
    return {(box.left + box.right) * 0.5f, (box.bottom + box.top) * 0.5f};
}

// What every view of the garden shows: the gardener in his blue, the soil of every bed, the red of
// the store's awning and the gold of the money counter's coin.
void ExpectTheGardenShown(const Picture& shot) {
    const Engine::GameObject* player = Engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    const Rgb body = Seen(shot, player->transform().position() + Vector3{0.0f, 0.6f, 0.0f});
    EXPECT_TRUE(body.b > body.r + 40 && body.b > body.g) << "the gardener " << RenderTests::Show(body);
    const Pomvale::PlantSlotsView* beds = Pomvale::PlantSlotsView::instance();
    ASSERT_NE(beds, nullptr);
    ASSERT_FALSE(beds->slots.empty()) << "no bed was laid out";
    for (const auto& bed : beds->slots) {
        const Rgb soil = Seen(shot, bed->transform().position() + Vector3{-0.6f, 0.13f, -0.6f});
        EXPECT_TRUE(IsSoil(soil)) << "bed " << RenderTests::Show(soil);
    }
    const Engine::GameObject* stripe = Engine::GameObject::Find("Stripe3");
    ASSERT_NE(stripe, nullptr);
    const Rgb awning = Seen(shot, stripe->transform().position());
    EXPECT_TRUE(awning.r > awning.g + 80 && awning.r > awning.b + 80) << "the store " << RenderTests::Show(awning);
    const Rgb coin = shot.At(MiddleOf("CoinIcon"));
    EXPECT_TRUE(coin.r > 180 && coin.g > 120 && coin.b < coin.g - 40)
        << "the money counter " << RenderTests::Show(coin);
}

// The pointer through the window's own events, the way the desktop delivers a mouse.
class WindowHands final : public AppTests::PlayerHands {
public:
    explicit WindowHands(RenderTests::RenderFixture& fixture) : render(fixture) {}
    void Press(Vector2 at) override { render.SendMouseButton(true, at.x, at.y); }
    void MoveTo(Vector2 at) override {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = render.window().windowId();
        motion.motion.state = SDL_BUTTON_LMASK;
        motion.motion.x = static_cast<int>(at.x);
        motion.motion.y = render.height() - static_cast<int>(at.y);
        render.Send(motion);
    }
    void Lift(Vector2 at) override { render.SendMouseButton(false, at.x, at.y); }
    void Frame() override {
        render.engine().clock().AdvanceSeconds(AppTests::playFrame);
        if (drawing) {
            render.Frame(AppTests::playFrame);
        } else {
            (void)render.window().PumpEvents(render.engine().runtime());
            render.engine().StepFrame(AppTests::playFrame);
        }
    }

    // Off: frames run as the loop runs them but are not drawn, for the waits between pictures
    // (the software driver takes most of a frame's time).
    bool drawing = true;

private:
    RenderTests::RenderFixture& render;
};

// The game in an offscreen window, played with the mouse through the window's own events.
struct WindowGame {
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render{AppTests::GameSceneOptions()};
    WindowHands hands{render};
    AppTests::GardenPlayer player{hands};

    // The game started and its main menu's play button tapped.
    [[nodiscard]] bool StartPlaying() {
        if (!render.engine().runtime().scenes().LoadSceneNow(0)) return false;
        player.Frames(3);
        player.Tap(MiddleOf("PlayButton"));
        return true;
    }

    // The basket unlocked and filled with apples, as a harvest leaves it, and the gardener walked
    // to the scales until the first fruit leaves it.
    [[nodiscard]] bool WalkAFullBasketToTheScales() {
        Pomvale::PomvaleRoot::instance()->character->UnlockBasket();
        Pomvale::PlayerCharacter& gardener = *Pomvale::PlayerCharacter::instance();
        gardener.ShowBasket(true);
        Pomvale::BasketDepot& basket = *gardener.basketDepot;
        while (!basket.IsFull()) basket.Add(HcUtils::ResourceType::Apple);
        const int full = basket.Amount();
        const Vector3 scalesAt = Engine::GameObject::Find("Scales")->transform().position();
        return player.WalkTo({Vector3{-1.2f, 0.0f, 0.8f}, scalesAt},
                             [&basket, full] { return basket.Amount() < full; });
    }

    // Started, a full basket walked to the scales undrawn, then the game's clock at that speed
    // for the sale.
    [[nodiscard]] bool StartASaleAt(float speed) {
        if (!StartPlaying()) return false;
        hands.drawing = false;
        if (!WalkAFullBasketToTheScales()) return false;
        HalvernTools::ECSGame::DebugSettings::instance().SetTimeSpeed(speed);
        return true;
    }
};

TEST(GameScreenshot, TheMainMenuOverTheGardenShowsSkyGroundAndThePlayButton) {
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render(AppTests::GameSceneOptions());
    ASSERT_TRUE(render.engine().runtime().scenes().LoadSceneNow(0));
    const Picture shot = render.Shot(4);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());

    ExpectManyColours(shot);
    ExpectTheGardenShown(shot);

    // The sky: the top corners, beside the money counter, are the daylight colour the frame is
    // cleared and fogged with.
    const Engine::Color sky = Engine::RenderSettings::fogColor();
    for (const Vector2 corner : {Vector2{8.0f, 952.0f}, Vector2{532.0f, 952.0f}}) {
        SCOPED_TRACE(testing::Message() << "sky at " << corner.x << ", " << corner.y);
        EXPECT_TRUE(RenderTests::Near(shot.At(corner), sky, 30)) << RenderTests::Show(shot.At(corner));
    }
    EXPECT_GT(sky.b, sky.r) << "a daylight sky is blue";

    // The ground beside the player, where the camera shows it, is grass.
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::GameObject* player = Engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    for (const Vector3 offset : {Vector3{-1.6f, 0.0f, 0.5f}, Vector3{1.6f, 0.0f, 0.5f}}) {
        const Vector3 screen = camera->WorldToScreenPoint(player->transform().position() + offset);
        SCOPED_TRACE(testing::Message() << "ground at " << screen.x << ", " << screen.y);
        ASSERT_GT(screen.z, 0.0f);
        EXPECT_TRUE(IsGrassy(shot.At({screen.x, screen.y}))) << RenderTests::Show(shot.At({screen.x, screen.y}));
    }
    // The scales' total, which holds nothing, shows nothing beside the title, also once it has been
    // told so (as after a sale or a reset).
    auto* income = render.engine().runtime().FindObjectsOfType<Pomvale::ScalesIncome>(true).at(0);
    EXPECT_TRUE(income->text->text.empty() || !income->text->gameObject().activeInHierarchy()) << income->text->text;
    income->UpdateText();
    EXPECT_FALSE(income->text->gameObject().activeInHierarchy()) << income->text->text;
    // The new game's first bed, in front of the gardener, shows its soil.
    const Engine::GameObject* bed = Engine::GameObject::Find("PlantSlot(Clone)");
    ASSERT_NE(bed, nullptr) << "no bed was laid out";
    const Vector3 soil = camera->WorldToScreenPoint(bed->transform().position() + Vector3{0.4f, 0.13f, 0.4f});
    const Rgb soilPixel = shot.At({soil.x, soil.y});
    EXPECT_TRUE(soilPixel.r > soilPixel.g + 20 && soilPixel.g > soilPixel.b + 10)
        << "bed " << RenderTests::Show(soilPixel);
    const Vector3 playerOnScreen = camera->WorldToScreenPoint(player->transform().position());
    EXPECT_GT(playerOnScreen.x, 0.0f);
    EXPECT_LT(playerOnScreen.x, 540.0f);
    EXPECT_GT(playerOnScreen.y, 0.0f);
    EXPECT_LT(playerOnScreen.y, 960.0f);

    // The play button: its colour inside its rectangle, away from its caption, and light caption
    // pixels in its middle.
    const Engine::GameObject* play = Engine::GameObject::Find("PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->activeInHierarchy());
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&play->transform());
    ASSERT_NE(rect, nullptr);
    const Engine::Canvas* canvas = play->GetComponentInParent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const Engine::Camera* uiCamera = canvas->eventCamera();
    ASSERT_NE(uiCamera, nullptr);
    const Box button = ScreenBoxOf(*rect, *uiCamera);
    EXPECT_GT(button.right - button.left, 100.0f);
    const Engine::Color face = play->GetComponent<Engine::Image>()->color;
    const Vector2 beside{button.left + 12.0f, (button.bottom + button.top) * 0.5f};
    EXPECT_TRUE(RenderTests::Near(shot.At(beside), face, 6)) << RenderTests::Show(shot.At(beside));
    int light = 0;
    for (float x = button.left + 20.0f; x < button.right - 20.0f; x += 1.0f) {
        const Rgb pixel = shot.At({x, (button.bottom + button.top) * 0.5f});
        if (pixel.r > 220 && pixel.g > 220 && pixel.b > 220) ++light;
    }
    EXPECT_GT(light, 10) << "no caption on the play button";
}

// The first seed bought with the mouse through the window: the garden behind the closed store
// panel shows the gardener, both beds, the store and the money counter; closing the window then
// saves the purchase for the next start.
TEST(GameScreenshot, TheGardenAfterTheFirstPurchaseShowsItsPiecesAndClosingSavesIt) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    RenderTests::RenderFixture& render = game.render;
    AppTests::GardenPlayer& player = game.player;
    const TestSupport::LogCapture& log = game.log;
    auto* store = render.engine().runtime().FindObjectsOfType<Pomvale::SeedStore>(true).at(0);
    ASSERT_TRUE(player.WalkTo({Vector3{-3.6f, 0.0f, -2.6f}}, [store] { return store->targetPlayer.Get() != nullptr; }))
        << "the mouse never walked the gardener into the store";
    Pomvale::InventoryView& panel = *store->inventoryView;
    ASSERT_GT(player.FramesUntil([&panel] { return panel.scaleParent->localScale().x == 1.0f; }, 60), 0);
    player.Tap(dynamic_cast<const Engine::RectTransform&>(panel.items.at(0)->transform()));
    Pomvale::PomvaleRoot* root = Pomvale::PomvaleRoot::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->money->amount(), 0) << "the apple seed was not bought";
    // Out of the store towards the beds; the panel closes behind the gardener.
    EXPECT_TRUE(player.WalkTo({Vector3{-1.0f, 0.0f, -2.8f}}, {}));
    EXPECT_GT(player.FramesUntil([&panel] { return !panel.scaleParent->gameObject().activeSelf(); }, 90), 0);
    const Picture shot = render.Shot(2);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    ExpectManyColours(shot);
    ExpectTheGardenShown(shot);
    EXPECT_EQ(Pomvale::PlantSlotsView::instance()->slots.size(), 2U);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = render.window().windowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    render.Send(close);
    Engine::GameLoopOptions loop;
    loop.fixedDelta = AppTests::playFrame;
    EXPECT_TRUE(Engine::RunGameLoop(render.engine().runtime(), render.window(), loop).windowClosed);
    render.engine().Relaunch();
    render.window().Attach(render.engine().runtime());
    ASSERT_TRUE(render.engine().runtime().scenes().LoadSceneNow(0));
    render.engine().StepFrames(3);
    ASSERT_NE(Pomvale::PomvaleRoot::instance(), nullptr);
    EXPECT_EQ(Pomvale::PomvaleRoot::instance()->money->amount(), 0);
    ASSERT_EQ(Pomvale::PlantSlotsView::instance()->slots.size(), 2U);
    EXPECT_EQ(Pomvale::PlantSlotsView::instance()->slots[0]->Phase(), Pomvale::PlantSlotPhase::Inactive);
}

// Fault caught: after a balance change the stall draws the old price and charges the new one. The
// apple seed's base price goes from 10 to 7 through an import of a balance text, as the panel's
// Paste and Load apply one: the pixels of the price change and the label reads 7.
TEST(GameScreenshot, TheStallDrawsTheNewPriceAfterABalanceImport) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    RenderTests::RenderFixture& render = game.render;
    auto* store = render.engine().runtime().FindObjectsOfType<Pomvale::SeedStore>(true).at(0);
    ASSERT_TRUE(game.player.WalkTo({Vector3{-3.6f, 0.0f, -2.6f}}, [store] {
        return store->targetPlayer.Get() != nullptr;
    })) << "the mouse never walked the gardener into the store";
    Pomvale::InventoryView& panel = *store->inventoryView;
    ASSERT_GT(game.player.FramesUntil([&panel] { return panel.scaleParent->localScale().x == 1.0f; }, 60), 0);
    auto* apple = dynamic_cast<Pomvale::SeedStoreItemUI*>(panel.items.at(0).Get());
    ASSERT_NE(apple, nullptr);
    Engine::Label& price = *apple->priceTxt;
    ASSERT_EQ(price.text, "10");
    const Engine::Camera* uiCamera = price.GetComponentInParent<Engine::Canvas>()->eventCamera();
    ASSERT_NE(uiCamera, nullptr);
    const Box box = ScreenBoxOf(dynamic_cast<const Engine::RectTransform&>(price.transform()), *uiCamera);
    const Picture before = render.Shot(2, "1-price-10");

    HalvernTools::ConfigExportImport::Import(
        AppTests::WithAppleSeedBasePrice(HalvernTools::ConfigExportImport::Export(), 7));
    const Picture after = render.Shot(2, "2-price-7");
    EXPECT_EQ(price.text, "7");

    int changed = 0;
    for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(after.width, static_cast<int>(box.right)); ++x) {
        for (int y = std::max(0, static_cast<int>(box.bottom)); y < std::min(after.height, static_cast<int>(box.top));
             ++y) {
            const Rgb was = before.At({static_cast<float>(x), static_cast<float>(y)});
            const Rgb now = after.At({static_cast<float>(x), static_cast<float>(y)});
            changed += (was.r != now.r || was.g != now.g || was.b != now.b) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 20) << "the drawn price changed in its box " << box.left << ".." << box.right << " x "
                           << box.bottom << ".." << box.top;
    ExpectManyColours(after);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// The message window shown over the main menu, which it leaves shown: the dialog's light face
// beside its text, the OK button's blue and dark text in the middle; its OK button closes it.
void ExpectTheMessageOverTheMainMenu(RenderTests::RenderFixture& render, const Picture& shot) {
    auto* message = HalvernTools::Windows::instance()->Get<HalvernTools::MessageWindow>(nullptr, false);
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->shown());
    const Engine::GameObject* menu = Engine::GameObject::Find("PlayButton");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->activeInHierarchy()) << "the message closed the main menu";
    const auto& dialog = dynamic_cast<const Engine::RectTransform&>(*message->message->transform().parent());
    const Engine::Camera* uiCamera = message->GetComponentInParent<Engine::Canvas>()->eventCamera();
    ASSERT_NE(uiCamera, nullptr);
    const Box face = ScreenBoxOf(dialog, *uiCamera);
    const Rgb corner = shot.At({face.left + 6.0f, face.top - 6.0f});
    EXPECT_TRUE(corner.r > 220 && corner.g > 220 && corner.b > 220) << "the dialog " << RenderTests::Show(corner);
    const auto* customization = message->GetComponent<HalvernTools::MessageWindowCustomization>();
    ASSERT_NE(customization, nullptr);
    const Box button =
        ScreenBoxOf(dynamic_cast<const Engine::RectTransform&>(customization->button->transform()), *uiCamera);
    const Vector2 okMiddle{(button.left + button.right) * 0.5f, (button.bottom + button.top) * 0.5f};
    const Rgb ok = shot.At({button.left + 8.0f, okMiddle.y});
    EXPECT_TRUE(ok.b > ok.r + 80 && ok.b > ok.g + 40) << "the OK button " << RenderTests::Show(ok);
    const auto& text = dynamic_cast<const Engine::RectTransform&>(message->message->transform());
    const Box lines = ScreenBoxOf(text, *uiCamera);
    int dark = 0;
    for (float y = lines.bottom; y < lines.top; y += 2.0f) {
        for (float x = lines.left; x < lines.right; x += 2.0f) {
            const Rgb pixel = shot.At({x, y});
            if (pixel.r < 90 && pixel.g < 90 && pixel.b < 90) ++dark;
        }
    }
    EXPECT_GT(dark, 200) << "no text in the message";

    render.Tap(okMiddle);
    render.Frame();
    EXPECT_FALSE(message->shown()) << "OK did not close the message";
    EXPECT_TRUE(menu->activeInHierarchy());
}

// Faults caught: a damaged save loaded without a word, or the word given where no one sees it, or
// a word that is not true (a file said to be unreadable that was only not copied). The message is
// drawn over the main menu: the damaged file put aside, or, where it cannot be, left where it is
// with the saves that then cannot be made told in the same window.
TEST(GameScreenshot, ADamagedSaveIsToldInAMessageWindowOverTheMainMenu) {
    struct Case {
        const char* name;
        bool putAsideFails;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"put-aside",
         false,
         {"the game saved before it was loaded", "put aside, unchanged, as SaveWorld.broken.1.dat"}},
        {"left-in-place",
         true,
         {"could not be put aside", "so it stays as SaveWorld.dat", "Your progress cannot be saved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A long data folder: the message's text shrinks to fit its window.
        TestSupport::TempDir folder;
        TestSupport::EngineFixtureOptions options = AppTests::GameSceneOptions();
        options.dataDir = folder / "a-rather-long-folder-for-the-game-data/and-another-one-under-it/Pomvale";
        RenderTests::RenderFixture render(options);
        TestSupport::EngineFixture& engine = render.engine();
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(0));
        engine.StepFrames(2);   // the first frame saves; quitting saves again, keeping the one before
        engine.Relaunch();
        const std::filesystem::path save = engine.dataDir() / "SaveWorld.dat";
        std::filesystem::resize_file(save, 2000);
        // A kept copy numbered up to the end leaves no number to rename the damaged file to.
        if (c.putAsideFails) std::ofstream(engine.dataDir() / "SaveWorld.broken.4294967295.dat") << "kept";
        render.window().Attach(engine.runtime());
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(0));
        const Picture shot = render.Shot(4, c.name);

        EXPECT_FALSE(Pomvale::PomvaleRoot::instance()->firstLaunch()) << "the save before was not loaded";
        auto* message = HalvernTools::Windows::instance()->Get<HalvernTools::MessageWindow>(nullptr, false);
        ASSERT_NE(message, nullptr);
        for (const std::string& part : c.told) EXPECT_THAT(message->message->text, testing::HasSubstr(part));
        ExpectTheMessageOverTheMainMenu(render, shot);
        const std::filesystem::path damaged = c.putAsideFails ? save : engine.dataDir() / "SaveWorld.broken.1.dat";
        EXPECT_EQ(std::filesystem::file_size(damaged), 2000u) << "the damaged file was saved over";
    }
}

// Fault caught: saves that fail told to nobody but the log. With no write working, the first
// frame's save fails and the player reads why in a message window over the main menu.
TEST(GameScreenshot, ASaveThatFailsIsToldInAMessageWindowOverTheMainMenu) {
    struct NoWriteWorks {
        NoWriteWorks() { Engine::Files::SetFailAfterBytesForTests(0); }
        ~NoWriteWorks() { Engine::Files::SetFailAfterBytesForTests(-1); }
    };
    RenderTests::RenderFixture render(AppTests::GameSceneOptions());
    {
        // Until the first frames' save has failed: the screenshot is written as atomically as a save.
        const NoWriteWorks noWriteWorks;
        ASSERT_TRUE(render.engine().runtime().scenes().LoadSceneNow(0));
        for (int frame = 0; frame < 3; ++frame) render.Frame();
    }
    const Picture shot = render.Shot(1);
    auto* message = HalvernTools::Windows::instance()->Get<HalvernTools::MessageWindow>(nullptr, false);
    ASSERT_NE(message, nullptr);
    EXPECT_THAT(message->message->text, testing::HasSubstr("Your progress cannot be saved"));
    EXPECT_THAT(message->message->text, testing::HasSubstr("injected failure"));
    ExpectTheMessageOverTheMainMenu(render, shot);
}

// Faults caught: particles simulated but never drawn, drawn away from their system, or in the
// wrong colour: the dust of digging beside the gardener and a tree's level-up burst are seen where
// the game camera shows their particles.
TEST(GameScreenshot, DustAndALevelUpBurstShowInTheGarden) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    game.player.Frames(30);
    const Vector3 gardener = Engine::GameObject::Find("Player")->transform().position();
    Engine::GameObject* dust =
        HcUtils::EffectsManager::instance()->PlayDustEffect(gardener + Vector3{1.6f, 0.1f, 0.5f});
    ASSERT_NE(dust, nullptr);
    Engine::GameObject& tree = Engine::Instantiate(*Engine::Resources::Load<Engine::GameObject>("AppleTree"));
    tree.transform().SetPosition(gardener + Vector3{-1.8f, 0.0f, 1.5f});
    game.player.Frames(1);
    tree.GetComponent<Pomvale::TreePlant>()->OnGrown();
    game.player.Frames(8);
    const Picture shot = game.render.Shot(1);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());

    struct Burst {
        const char* name;
        const Engine::ParticleSystem* system;
        bool (*looksRight)(Rgb);
    };
    const Burst bursts[] = {
        {"dust", dust->GetComponent<Engine::ParticleSystem>(),
         [](Rgb pixel) { return !IsGrassy(pixel) && pixel.r > pixel.b + 30 && pixel.g > pixel.b; }},
        {"level-up", tree.GetComponent<Pomvale::TreePlant>()->levelupParticles->GetComponent<Engine::ParticleSystem>(),
         [](Rgb pixel) { return pixel.r > pixel.g + 80 && pixel.r > pixel.b + 80; }},
    };
    for (const Burst& burst : bursts) {
        SCOPED_TRACE(burst.name);
        ASSERT_NE(burst.system, nullptr);
        ASSERT_GT(burst.system->particleCount(), 0);
        int seen = 0;
        for (const Engine::Particle& particle : burst.system->particles()) {
            const Rgb pixel = Seen(shot, burst.system->transform().TransformPoint(particle.position));
            seen += burst.looksRight(pixel) ? 1 : 0;
        }
        // A few may be hidden behind the tree or the gardener.
        EXPECT_GE(seen * 2, burst.system->particleCount()) << seen << " of " << burst.system->particleCount();
    }
}

// Faults caught: the joystick's base and knob shown away from the finger (a point worked out from
// the middle of the joystick's area applied from its corner), off the screen, not following the
// drag, or left on the screen once the finger lifts.
TEST(GameScreenshot, TheJoystickStandsUnderTheFingerAndGoesWhenItLifts) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    game.player.Frames(5);
    const Engine::GameObject* joystick = Engine::GameObject::Find("Joystick");
    ASSERT_NE(joystick, nullptr);
    const auto* view = joystick->GetComponent<HcUtils::HCJoystickView>();
    ASSERT_NE(view, nullptr);
    const Engine::Camera* uiCamera = joystick->GetComponentInParent<Engine::Canvas>()->eventCamera();
    ASSERT_NE(uiCamera, nullptr);
    auto middle = [uiCamera](const Engine::RectTransform& rect) {
        const Box box = ScreenBoxOf(rect, *uiCamera);
        return Vector2{(box.left + box.right) * 0.5f, (box.bottom + box.top) * 0.5f};
    };

    struct Drag {
        const char* name;
        Vector2 down;
        Vector2 way;   // from where the finger went down
    };
    const Drag drags[] = {
        {"right, low on the screen", {270.0f, 210.0f}, {80.0f, 0.0f}},
        {"up and left, high on the screen", {150.0f, 700.0f}, {-30.0f, 60.0f}},
        {"down, near the right edge", {470.0f, 400.0f}, {0.0f, -90.0f}},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.name);
        game.hands.Press(drag.down);
        game.player.Frames(1);
        for (int step = 1; step <= 4; ++step) {
            game.hands.MoveTo(drag.down + drag.way * (static_cast<float>(step) / 4.0f));
            game.player.Frames(1);
        }
        const Picture held = game.render.Shot(1);
        ASSERT_TRUE(view->originView->gameObject().activeInHierarchy());
        ASSERT_TRUE(view->pointerView->gameObject().activeInHierarchy());
        const Vector2 base = middle(*view->originView);
        const Vector2 knob = middle(*view->pointerView);
        EXPECT_NEAR(base.x, drag.down.x, 2.0f);
        EXPECT_NEAR(base.y, drag.down.y, 2.0f);
        const Vector2 pushed = knob - base;
        EXPECT_GT(pushed.Magnitude(), 20.0f) << "the knob stays on the base";
        EXPECT_GT(Vector2::Dot(pushed.normalized(), drag.way.normalized()), 0.99f)
            << "the knob is not towards the drag";
        for (const Vector2 point : {base, knob}) {
            EXPECT_TRUE(point.x >= 0.0f && point.x < 540.0f && point.y >= 0.0f && point.y < 960.0f)
                << point.x << ", " << point.y;
        }
        // The knob is nearly white; the base lightens what is under it, away from the knob.
        const Rgb knobPixel = held.At(knob);
        EXPECT_TRUE(knobPixel.r > 215 && knobPixel.g > 215 && knobPixel.b > 215)
            << "knob " << RenderTests::Show(knobPixel);
        const Vector2 baseOnly = base - pushed.normalized() * 45.0f;
        const Rgb basePixel = held.At(baseOnly);

        game.hands.Lift(drag.down + drag.way);
        game.player.Frames(1);
        const Picture lifted = game.render.Shot(1);
        EXPECT_FALSE(view->originView->gameObject().activeInHierarchy());
        EXPECT_FALSE(view->pointerView->gameObject().activeInHierarchy());
        const Rgb under = lifted.At(baseOnly);
        EXPECT_GT(basePixel.r + basePixel.g + basePixel.b, under.r + under.g + under.b + 60)
            << "the base " << RenderTests::Show(basePixel) << " over " << RenderTests::Show(under);
        const Rgb afterKnob = lifted.At(knob);
        EXPECT_FALSE(afterKnob.r > 215 && afterKnob.g > 215 && afterKnob.b > 215)
            << "a knob left " << RenderTests::Show(afterKnob);
    }
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    // The picture kept of this test: a drag held.
    game.hands.Press(drags[0].down);
    game.player.Frames(1);
    game.hands.MoveTo(drags[0].down + drags[0].way);
    (void)game.render.Shot(2);
}

// Faults caught: the coins of a won level simulated but never drawn (a screen canvas without a
// particle pass), drawn in the 3D scene instead, in the wrong place or colour, or not on their way
// from the window to the money counter.
TEST(GameScreenshot, TheCoinsOfAWonLevelFlyFromTheWindowToTheCounter) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    game.hands.drawing = false;
    game.player.Frames(5);
    // Nothing in the garden wins a level: the developer panel's win button does this.
    game.render.engine().runtime().FindObjectsOfType<Pomvale::GameManager>(true).at(0)->DoWin();
    game.player.Frames(3);
    ASSERT_GT(game.player.FramesUntil([] { return Engine::GameObject::Find("NextButton") != nullptr; }, 400), 0)
        << "the win window shows no button";
    const Vector2 window = MiddleOf("Stars");
    game.player.Tap(MiddleOf("NextButton"));
    const auto* effect = HalvernTools::ECSGame::Player::Money::MoneySoakEffect::instance();
    ASSERT_NE(effect, nullptr);
    ASSERT_GT(game.player.FramesUntil([effect] { return effect->isPlaying(); }, 30), 0) << "no coins for the win";
    // The burst, then the first coins on their way.
    ASSERT_GT(game.player.FramesUntil([effect] { return effect->countFlying > 0; }, 180), 0);
    game.hands.drawing = true;
    game.player.Frames(12);
    const Picture shot = game.render.Shot(1);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());

    const Engine::ParticleSystem& coins = *effect->particleSystem;
    const Engine::Camera* uiCamera = coins.GetComponentInParent<Engine::Canvas>()->eventCamera();
    ASSERT_NE(uiCamera, nullptr);
    const Vector2 counter = MiddleOf("CoinIcon");
    int shown = 0;
    int gold = 0;
    int onTheirWay = 0;
    for (const Engine::Particle& coin : coins.particles()) {
        if (!(coin.startSize > 0.0f)) continue;   // landed
        const Vector3 at = uiCamera->WorldToScreenPoint(coins.transform().TransformPoint(coin.position));
        ++shown;
        const Rgb pixel = shot.At({std::clamp(at.x, 0.0f, 539.0f), std::clamp(at.y, 0.0f, 959.0f)});
        gold += pixel.r > 200 && pixel.g > 150 && pixel.g < 235 && pixel.b < 110 ? 1 : 0;
        onTheirWay += at.y > window.y + 60.0f && at.y < counter.y - 40.0f ? 1 : 0;
    }
    EXPECT_GT(shown, 5);
    EXPECT_EQ(gold, shown) << "coins not drawn where they are";
    EXPECT_GT(onTheirWay, 0) << "no coin between the window and the counter";
    EXPECT_EQ(coins.GetComponent<Engine::ParticleSystemRenderer>()->enabled(), true);
}

// Faults caught: the scales' total, the "+1" floaters and the doubling label drawn over each other
// or under the heap of fruit, the total far above the heap, thin text with nothing around it that
// the garden and the fruit swallow, a doubling label never seen; the total already counting down
// under the doubling label, the first coins flown before the whole income was ever shown.
TEST(GameScreenshot, TheScalesTextsReadApartAboveTheHeapDuringAPayout) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    game.hands.drawing = false;
    const int moneyBefore = Pomvale::PomvaleRoot::instance()->money->amount();
    ASSERT_TRUE(game.WalkAFullBasketToTheScales()) << "the mouse never walked the gardener to the scales";
    auto* income = game.render.engine().runtime().FindObjectsOfType<Pomvale::ScalesIncome>(true).at(0);
    Engine::Label& doubling = *income->x2Text;
    ASSERT_GT(game.player.FramesUntil([&doubling] { return doubling.gameObject().activeInHierarchy(); }, 400), 0)
        << "a full pan is never doubled";
    game.hands.drawing = true;
    game.player.Frames(15);
    const Picture shot = game.render.Shot(1);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    // A full basket of 30 apples, doubled: the whole income stands under the doubling label.
    EXPECT_EQ(income->text->text, "60");
    EXPECT_EQ(Pomvale::PomvaleRoot::instance()->money->amount(), moneyBefore) << "coins paid before the total stood";

    // The newest floater, of the last fruit to land.
    const Engine::Label* floater = nullptr;
    for (const auto* effect : game.render.engine().runtime().FindObjectsOfType<HcUtils::AddFruitIncome>(false)) {
        if (floater == nullptr || effect->text->color.a > floater->color.a) floater = effect->text.Get();
    }
    ASSERT_NE(floater, nullptr) << "no floating price on the screen";
    EXPECT_GT(floater->color.a, 0.5f);
    const Engine::Camera& camera = *Engine::Camera::main();
    struct Text {
        const char* name;
        const Engine::Label* label;
        bool (*inked)(Rgb);
    };
    auto yellow = [](Rgb p) { return p.r > 170 && p.g > 130 && p.b < 110 && p.r > p.b + 100; };
    const Text texts[] = {
        {"floater", floater, yellow},
        {"total", income->text.Get(), yellow},
        {"doubling", &doubling, [](Rgb p) { return p.r > 200 && p.g > 70 && p.g < 170 && p.b < 90; }},
    };
    std::vector<Box> boxes;
    for (const Text& text : texts) {
        SCOPED_TRACE(text.name);
        const Box box = ScreenBoxOf(dynamic_cast<const Engine::RectTransform&>(text.label->transform()), camera);
        boxes.push_back(box);
        EXPECT_TRUE(box.left >= 0.0f && box.right < 540.0f && box.bottom >= 0.0f && box.top < 960.0f)
            << "off the screen";
        int ink = 0;
        int border = 0;
        int fruit = 0;
        for (float y = std::max(box.bottom, 0.0f); y < std::min(box.top, 959.0f); y += 1.0f) {
            for (float x = std::max(box.left, 0.0f); x < std::min(box.right, 539.0f); x += 1.0f) {
                const Rgb p = shot.At({x, y});
                ink += text.inked(p) ? 1 : 0;
                // The border's brown, opaque or fading into the garden with its text.
                border += p.r < 130 && p.g < 110 && p.b < 60 ? 1 : 0;
                fruit += p.r > 150 && p.g < 70 && p.b < 70 && std::abs(p.g - p.b) < 25 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 60) << "the text does not show; alpha " << text.label->color.a;
        EXPECT_GT(border, ink / 4) << "no border around the text";
        EXPECT_LT(fruit, 10) << "fruit over the text";
    }
    // The total just over the heap, the doubling label over the total.
    const Box& total = boxes[1];
    float heapTop = 0.0f;
    for (const auto& fruit : Pomvale::Scales::instance()->depot->fruits) {
        if (fruit.Get() != nullptr)
            heapTop = std::max(heapTop, camera.WorldToScreenPoint(fruit->transform().position()).y);
    }
    EXPECT_GT(total.bottom, heapTop) << "the total under the top of the heap";
    EXPECT_LT(total.bottom, heapTop + 60.0f) << "the total far above the heap";
    EXPECT_GE(boxes[2].bottom, total.top - 1.0f) << "doubling over total";
    // No floating price covers another, the total or the doubling label.
    const auto overlap = [](const Box& a, const Box& b) {
        return a.left < b.right - 1.0f && b.left < a.right - 1.0f && a.bottom < b.top - 1.0f && b.bottom < a.top - 1.0f;
    };
    std::vector<Box> floaters;
    for (const auto* effect : game.render.engine().runtime().FindObjectsOfType<HcUtils::AddFruitIncome>(false)) {
        if (effect->text->color.a < 0.05f) continue;
        floaters.push_back(ScreenBoxOf(dynamic_cast<const Engine::RectTransform&>(effect->text->transform()), camera));
    }
    EXPECT_GE(floaters.size(), 4U) << "the sale's prices float up together";
    for (std::size_t i = 0; i < floaters.size(); ++i) {
        EXPECT_FALSE(overlap(floaters[i], total)) << "a price over the total";
        EXPECT_FALSE(overlap(floaters[i], boxes[2])) << "a price over the doubling label";
        for (std::size_t j = i + 1; j < floaters.size(); ++j)
            EXPECT_FALSE(overlap(floaters[i], floaters[j])) << "prices " << i << " and " << j;
    }
}

// The floating prices of the sale as the game camera shows them (visible ones only), and the box
// of the ink of each: its label's box cut to the width of "+1" and to the height of its digits
// with their outline.
std::vector<std::pair<Box, const HcUtils::AddFruitIncome*>> VisiblePrices(Engine::Runtime& runtime) {
    const Engine::Camera& camera = *Engine::Camera::main();
    std::vector<std::pair<Box, const HcUtils::AddFruitIncome*>> found;
    for (const auto* effect : runtime.FindObjectsOfType<HcUtils::AddFruitIncome>(false)) {
        if (effect->text->color.a < 0.05f) continue;
        found.emplace_back(ScreenBoxOf(dynamic_cast<const Engine::RectTransform&>(effect->text->transform()), camera),
                           effect);
    }
    return found;
}

Box InkBox(const Box& label) {
    const float width = label.right - label.left;
    const float height = label.top - label.bottom;
    return {label.left + width * 0.25f, label.bottom + height * 0.06f, label.right - width * 0.25f,
            label.top - height * 0.06f};
}

// Faults caught: each price started where its fruit landed, anywhere from 0.2 before the pan's
// middle to 0.2 behind it; one landing farther back than the one before it in its lane started
// higher on the screen, into that one, so fading prices of one sale covered each other; a frame
// that took long (a slow device, a busy moment) let several fruit land in it, and two of them
// started their prices in one lane at one time, one over the other, a "+1" drawn twice that read
// like "#1". At each game speed the panel offers up to x8, and at the game's speed with a frame of
// 0.3 s in the sale, after every frame of a sale no two visible prices cover each other.
TEST(GameScreenshot, TheFloatingPricesOfASaleNeverCoverEachOther) {
    struct Case {
        float speed;
        int slowFrame;   // the frame of the sale that takes 0.3 s; -1: none
    };
    for (const Case& c : {Case{1.0f, -1}, Case{4.0f, -1}, Case{8.0f, -1}, Case{1.0f, 40}}) {
        const float speed = c.speed;
        SCOPED_TRACE(testing::Message() << "speed x" << speed << (c.slowFrame >= 0 ? " with a slow frame" : ""));
        WindowGame game;
        ASSERT_TRUE(game.StartASaleAt(speed)) << "the mouse never walked the gardener to the scales";
        const Pomvale::BasketDepot& basket = *Pomvale::PlayerCharacter::instance()->basketDepot;
        int mostSeen = 0;
        int covered = 0;
        bool kept = false;
        for (int frame = 0; frame < 600; ++frame) {
            if (frame == c.slowFrame) {
                game.render.engine().clock().AdvanceSeconds(0.3);
                game.render.engine().StepFrame(0.3f);
            } else {
                game.player.Frames(1);
            }
            const auto prices = VisiblePrices(game.render.engine().runtime());
            if (basket.Amount() == 0 && prices.empty()) break;
            mostSeen = std::max(mostSeen, static_cast<int>(prices.size()));
            for (std::size_t i = 0; i < prices.size(); ++i) {
                for (std::size_t j = i + 1; j < prices.size(); ++j) {
                    const Box a = InkBox(prices[i].first), b = InkBox(prices[j].first);
                    covered += a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top ? 1 : 0;
                }
            }
            if (speed == 8.0f && !kept && prices.size() >= 4) {
                game.hands.drawing = true;
                (void)game.render.Shot(1, "x8");
                game.hands.drawing = false;
                kept = true;
            }
        }
        EXPECT_GE(mostSeen, 4) << "the sale's prices never floated up together";
        EXPECT_EQ(covered, 0) << "times two visible prices covered each other";
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// Faults caught: a price's outline was four copies of it moved along the diagonals, so at its size
// on the screen the "+" read as a "#": two dark bars over and under its bar, and none past its
// ends. In the picture of a sale, the price just come (not faded yet) is ringed past the ends of
// its strokes as along their sides.
TEST(GameScreenshot, TheFloatingPricesAreRingedRoundTheEndsOfTheirStrokes) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    game.hands.drawing = false;
    ASSERT_TRUE(game.WalkAFullBasketToTheScales()) << "the mouse never walked the gardener to the scales";
    Engine::Runtime& runtime = game.render.engine().runtime();
    const auto justCome = [&runtime] {
        const auto prices = VisiblePrices(runtime);
        return prices.size() >= 6 && std::any_of(prices.begin(), prices.end(), [](const auto& price) {
                   return price.second->text->color.a >= 0.96f;
               });
    };
    ASSERT_GT(game.player.FramesUntil(justCome, 300), 0) << "the sale's prices never floated up together";
    const Picture shot = game.render.Shot(1, "prices");
    const auto prices = VisiblePrices(runtime);

    // The price just come, not faded yet, has its border round the ends of its strokes as along
    // their sides.
    int looked = 0;
    for (const auto& [box, effect] : prices) {
        if (effect->text->color.a < 0.93f) continue;
        SCOPED_TRACE(testing::Message() << "the price at " << box.left << ", " << box.bottom);
        // Its own yellow: the scales' golden pan often stands behind a price just come.
        const auto yellow = [&effect](Rgb p) { return RenderTests::Near(p, effect->text->color, 40); };
        // The "+" is the left glyph of "+1": its bar is the longest run of yellow on a row in the
        // left half of the label, its upright the longest on a column there.
        const int left = static_cast<int>(box.left), right = static_cast<int>((box.left + box.right) * 0.5f);
        const int bottom = static_cast<int>(box.bottom), top = static_cast<int>(box.top);
        const auto lit = [&shot, &yellow](int x, int y) {
            return yellow(shot.At({static_cast<float>(x), static_cast<float>(y)}));
        };
        struct Run {
            int at = -1, from = 0, to = -1;
        };
        const auto longest = [](int lineFrom, int lineTo, int alongFrom, int alongTo, auto isLit) {
            Run best;
            for (int line = lineFrom; line <= lineTo; ++line) {
                Run run{line, 0, -1};
                for (int along = alongFrom; along <= alongTo; ++along) {
                    if (!isLit(line, along)) continue;
                    if (run.to != along - 1) run.from = along;
                    run.to = along;
                    if (run.to - run.from > best.to - best.from) best = run;
                }
            }
            return best;
        };
        const Run bar = longest(bottom, top, left, right, [&lit](int y, int x) { return lit(x, y); });
        const Run upright = longest(left, right, bottom, top, [&lit](int x, int y) { return lit(x, y); });
        ASSERT_GE(bar.to - bar.from, 2) << "no bar of a \"+\" in the price";
        ASSERT_GE(upright.to - upright.from, 2) << "no upright of a \"+\" in the price";
        ++looked;
        // Past a ringed end the border darkens the garden: the darkest of the first three pixels
        // past it is well darker than the brightest of the three after the border's reach.
        const auto ringed = [&shot](int x, int y, int stepX, int stepY) {
            int border = 3 * 255;
            int garden = 0;
            for (int step = 1; step <= 8; ++step) {
                const Rgb p = shot.At({static_cast<float>(x + step * stepX), static_cast<float>(y + step * stepY)});
                if (step <= 3) border = std::min(border, p.r + p.g + p.b);
                if (step >= 6) garden = std::max(garden, p.r + p.g + p.b);
            }
            return border + 100 < garden;
        };
        EXPECT_TRUE(ringed(bar.from, bar.at, -1, 0)) << "no border past the bar's left end";
        EXPECT_TRUE(ringed(upright.at, upright.to, 0, 1)) << "no border past the upright's top";
        EXPECT_TRUE(ringed(upright.at, upright.from, 0, -1)) << "no border past the upright's foot";
    }
    EXPECT_GE(looked, 1) << "no price just come in the picture";
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// The rows of a screen box that hold pixels of that kind: the first and the last, and how many
// such pixels there are.
struct Ink {
    int firstRow = -1, lastRow = -1, pixels = 0;
    [[nodiscard]] int Height() const { return firstRow < 0 ? 0 : lastRow - firstRow + 1; }
};

template <class Inked>
Ink InkIn(const Picture& shot, const Box& box, Inked inked) {
    Ink ink;
    for (int y = std::max(0, static_cast<int>(box.bottom)); y < std::min(shot.height, static_cast<int>(box.top)); ++y) {
        for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(shot.width, static_cast<int>(box.right));
             ++x) {
            if (!inked(shot.At({static_cast<float>(x), static_cast<float>(y)}))) continue;
            if (ink.firstRow < 0) ink.firstRow = y;
            ink.lastRow = y;
            ++ink.pixels;
        }
    }
    return ink;
}

// Faults caught: the floating prices were hard to read: small beside the sale's total, and faded
// from the moment they came (their alpha eased out, half gone a quarter of the way up), so over
// the grass they read dark olive and see-through, a "#1" more than a "+1". In a picture of a sale,
// at the game's speed and at 4 times it, every price on the screen that has not yet climbed two
// thirds of its way is drawn in its own yellow, at full strength, and its figures stand at least
// two thirds as tall as the total's.
TEST(GameScreenshot, TheFloatingPricesReadAtAGlanceOverTheGrass) {
    for (const float speed : {1.0f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "speed x" << speed);
        WindowGame game;
        ASSERT_TRUE(game.StartASaleAt(speed)) << "the mouse never walked the gardener to the scales";
        Engine::Runtime& runtime = game.render.engine().runtime();
        ASSERT_GT(game.player.FramesUntil([&runtime] { return VisiblePrices(runtime).size() >= 6; }, 300), 0)
            << "the sale's prices never floated up together";
        game.hands.drawing = true;
        const Picture shot = game.render.Shot(1, speed == 1.0f ? "x1" : "x4");
        game.hands.drawing = false;

        const Engine::Camera& camera = *Engine::Camera::main();
        auto* income = runtime.FindObjectsOfType<Pomvale::ScalesIncome>(true).at(0);
        const auto near = [](Engine::Color colour) {
            return [colour](Rgb p) { return RenderTests::Near(p, colour, 40); };
        };
        const Ink total =
            InkIn(shot, ScreenBoxOf(dynamic_cast<const Engine::RectTransform&>(income->text->transform()), camera),
                  near(income->text->color));
        ASSERT_GT(total.Height(), 10) << "the total " << income->text->text << " is not drawn";
        int looked = 0;
        for (const auto& [box, effect] : VisiblePrices(runtime)) {
            const float climbed = effect->rotationParent->localPosition().y / effect->distance;
            if (climbed > 2.0f / 3.0f) continue;
            SCOPED_TRACE(testing::Message()
                         << "the price at " << box.left << ", " << box.bottom << ", " << climbed << " of its way up");
            Engine::Color own = effect->text->color;
            own.a = 1.0f;
            const Ink price = InkIn(shot, box, near(own));
            EXPECT_GT(price.pixels, 40) << "not drawn in its own yellow at full strength";
            EXPECT_GE(price.Height() * 3, total.Height() * 2)
                << "figures " << price.Height() << " pixels tall beside the total's " << total.Height();
            ++looked;
        }
        EXPECT_GE(looked, 3) << "too few prices in the lower part of their climb";
        EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
    }
}

// Faults caught: the gardener hidden inside an opaque well (or under the ground he climbs below),
// a can whose water never shows how full it is.
TEST(GameScreenshot, InsideTheWellTheGardenerAndHisCanFillingShow) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    game.hands.drawing = false;
    // The can as the tutorial hands it over.
    Pomvale::PomvaleRoot::instance()->character->UnlockCan();
    Pomvale::PlayerCharacter& gardener = *Pomvale::PlayerCharacter::instance();
    gardener.ShowCan(true);
    Pomvale::WaterCanDepot& can = *gardener.canDepot;
    game.player.Frames(2);
    ASSERT_EQ(can.Amount(), 0);
    const Vector3 wellAt = Engine::GameObject::Find("Well")->transform().position();
    (void)game.player.WalkTo(AppTests::WayIntoTheWell(),
                             [&gardener] { return gardener.activeArea == Pomvale::Area::Well; });
    ASSERT_GT(game.player.FramesUntil([&gardener] { return gardener.activeArea == Pomvale::Area::Well; }, 120), 0)
        << "the mouse never walked the gardener into the well";
    // Down the shaft, the can still empty.
    ASSERT_GT(game.player.FramesUntil([&gardener,
                                       wellAt] { return gardener.transform().position().y < wellAt.y - 0.5f; },
                                      180),
              0);
    game.player.Frames(30);
    ASSERT_EQ(can.Amount(), 0);
    const Picture empty = game.render.Shot(1);

    for (int i = 0; i < 600 && !can.IsFull(); ++i) {
        game.player.Push({0.0f, -1.0f});
        game.player.Frames(1);
    }
    game.player.LetGo();
    ASSERT_TRUE(can.IsFull()) << "the can was never filled";
    const Picture full = game.render.Shot(1);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());

    // The gardener's face and hat in both pictures; near its top the see-through can shows what
    // is behind it when empty and the water's blue when full.
    auto blue = [](Rgb p) { return p.b > p.r + 40 && p.b > p.g + 10; };
    auto light = [](Rgb p) { return p.r > 180 && p.g > 140 && p.b > 70 && p.r > p.b + 40; };
    const Engine::Transform& canAt = can.transform();
    for (const auto& [name, shot, waterShown] : {std::tuple{"empty", &empty, false}, std::tuple{"full", &full, true}}) {
        SCOPED_TRACE(name);
        for (const float height : {1.5f, 1.75f}) {
            const Rgb head = Seen(*shot, gardener.transform().position() + Vector3{0.0f, height, 0.0f});
            EXPECT_TRUE(light(head)) << "the gardener at " << height << ": " << RenderTests::Show(head);
        }
        const Rgb top = Seen(*shot, canAt.TransformPoint({0.0f, 0.12f, 0.0f}));
        EXPECT_EQ(blue(top), waterShown) << "the can " << RenderTests::Show(top);
    }
}

// The screen box around the gardener's legs, from the ground to below his body, as the game camera
// shows it now.
Box LegsBox() {
    const Engine::Camera* camera = Engine::Camera::main();
    const Vector3 feet = Engine::GameObject::Find("Player")->transform().position();
    Box box;
    for (const float x : {-0.7f, 0.7f}) {
        for (const float y : {0.0f, 0.4f}) {
            for (const float z : {-0.7f, 0.7f}) {
                const Vector3 screen = camera->WorldToScreenPoint(feet + Vector3{x, y, z});
                box.left = std::min(box.left, screen.x);
                box.right = std::max(box.right, screen.x);
                box.bottom = std::min(box.bottom, screen.y);
                box.top = std::max(box.top, screen.y);
            }
        }
    }
    return box;
}

// The trousers and boots inside the legs' box: pixels of the legs, cut out of the box.
struct Legs {
    int width = 0;
    int height = 0;
    std::vector<bool> shown;
    [[nodiscard]] int Count() const { return static_cast<int>(std::count(shown.begin(), shown.end(), true)); }
    // Pixels that are legs in one picture and not in the other.
    [[nodiscard]] int Differing(const Legs& other) const {
        int count = 0;
        for (std::size_t i = 0; i < shown.size() && i < other.shown.size(); ++i)
            count += shown[i] != other.shown[i] ? 1 : 0;
        return count;
    }
};

bool IsTrousersOrBoots(Rgb pixel) {
    const bool trousers = pixel.b > pixel.r + 25 && pixel.b > pixel.g + 15 && pixel.r < 110 && pixel.g < 120;
    const bool boots = pixel.r > pixel.b + 25 && pixel.g > pixel.b && pixel.r < 140 && pixel.g < 100;
    return trousers || boots;
}

Legs LegsIn(const Picture& shot, const Box& box) {
    Legs legs;
    legs.width = static_cast<int>(box.right - box.left);
    legs.height = static_cast<int>(box.top - box.bottom);
    for (int y = 0; y < legs.height; ++y) {
        for (int x = 0; x < legs.width; ++x) {
            const Vector2 at{std::clamp(box.left + static_cast<float>(x), 0.0f, static_cast<float>(shot.width - 1)),
                             std::clamp(box.bottom + static_cast<float>(y), 0.0f, static_cast<float>(shot.height - 1))};
            legs.shown.push_back(IsTrousersOrBoots(shot.At(at)));
        }
    }
    return legs;
}

// Faults caught: a gardener who glides (clips not played, poses not written to his parts, or his
// legs hidden in his body), and legs that move while he stands. Shots four frames apart, standing
// and then while the mouse holds the joystick to the right (he walks across the camera's view,
// where a stride shows best): walking, at least two of three differ in the legs' pixels, whatever
// phase of the stride the first one caught; standing, far less.
TEST(GameScreenshot, WalkingMovesTheGardenersLegsAndStandingDoesNot) {
    WindowGame game;
    ASSERT_TRUE(game.StartPlaying());
    game.player.Frames(30);

    const auto shots = [&game] {
        std::vector<Legs> legs;
        for (int i = 0; i < 3; ++i) {
            if (i > 0) game.player.Frames(3);
            legs.push_back(LegsIn(game.render.Shot(1), LegsBox()));
        }
        return legs;
    };
    const auto mostDiffering = [](const std::vector<Legs>& legs) {
        int most = 0;
        for (std::size_t a = 0; a < legs.size(); ++a) {
            for (std::size_t b = a + 1; b < legs.size(); ++b) most = std::max(most, legs[a].Differing(legs[b]));
        }
        return most;
    };
    const std::vector<Legs> standing = shots();
    for (const Legs& each : standing) EXPECT_GT(each.Count(), 60) << "the legs are not seen";

    game.player.Push({1.0f, 0.0f});
    game.player.Frames(40);   // past the speed-up: a steady stride
    const std::vector<Legs> walking = shots();
    for (const Legs& each : walking) EXPECT_GT(each.Count(), 60) << "the legs are not seen";
    const int stride = mostDiffering(walking);
    EXPECT_GT(stride, 150) << "the legs do not move while he walks";
    // His breath moves him by less than a pixel: only the legs' outline may change.
    EXPECT_LT(mostDiffering(standing) * 4, stride) << "the legs move while he stands: " << mostDiffering(standing);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

}  // namespace

// The loop as a player meets it, kept as a set of pictures in the build folder's screens/ for the
// next person to look at: the main menu, a drag on the joystick, the gardener walking, the payout
// at the scales and the gardener inside the well with his can. Each picture is checked to be a
// drawn frame of the garden, not a blank or one-coloured one.
TEST(GameScreenshot, TheLoopInPictures) {
    WindowGame game;
    ASSERT_TRUE(game.render.engine().runtime().scenes().LoadSceneNow(0));
    ExpectManyColours(game.render.Shot(4, "1-menu"));
    game.player.Tap(MiddleOf("PlayButton"));
    game.player.Frames(5);

    // A drag held on the joystick, then the gardener walking with it.
    Pomvale::PlayerCharacter& gardener = *Pomvale::PlayerCharacter::instance();
    const Vector3 start = gardener.transform().position();
    game.player.Push({0.3f, 1.0f});
    game.player.Frames(2);
    ExpectManyColours(game.render.Shot(1, "2-joystick-drag"));
    for (int i = 0; i < 40; ++i) {
        game.player.Push({0.3f, 1.0f});
        game.player.Frames(1);
    }
    ExpectManyColours(game.render.Shot(1, "3-walking"));
    game.player.LetGo();
    EXPECT_GT((gardener.transform().position() - start).Magnitude(), 0.5f) << "the drag walked nobody";

    // A full basket, as a harvest leaves it, emptied on the scales.
    game.hands.drawing = false;
    ASSERT_TRUE(game.WalkAFullBasketToTheScales()) << "the mouse never walked the gardener to the scales";
    Pomvale::BasketDepot& basket = *gardener.basketDepot;
    game.player.Frames(40);
    game.hands.drawing = true;
    ExpectManyColours(game.render.Shot(2, "4-payout"));

    // To the well, down the shaft with the can, and a few frames of drawing water.
    game.hands.drawing = false;
    ASSERT_GT(game.player.FramesUntil([&basket] { return basket.Amount() == 0; }, 600), 0)
        << "the basket never emptied";
    Pomvale::PomvaleRoot::instance()->character->UnlockCan();
    gardener.ShowCan(true);
    const Vector3 wellAt = Engine::GameObject::Find("Well")->transform().position();
    auto inTheWell = [&gardener] { return gardener.activeArea == Pomvale::Area::Well; };
    std::vector<Vector3> toTheWell{Vector3{-1.2f, 0.0f, 0.8f}};
    for (const Vector3 point : AppTests::WayIntoTheWell()) toTheWell.push_back(point);
    (void)game.player.WalkTo(toTheWell, inTheWell, 1200);
    ASSERT_GT(game.player.FramesUntil(inTheWell, 120), 0) << "the mouse never walked the gardener into the well";
    ASSERT_GT(game.player.FramesUntil([&gardener,
                                       wellAt] { return gardener.transform().position().y < wellAt.y - 0.5f; },
                                      180),
              0);
    for (int i = 0; i < 60; ++i) {
        game.player.Push({0.0f, -1.0f});
        game.player.Frames(1);
    }
    game.hands.drawing = true;
    ExpectManyColours(game.render.Shot(1, "5-inside-the-well"));
    game.player.LetGo();
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}
