// The developer panel's layout as a developer reads it, in the running game on the real renderer
// (offscreen): the tab labels fit their buttons, and the module pages of the "common" tab lie
// below each other in a list that scrolls. What is checked is the box every drawn label's glyphs
// cover on the screen (the renderer's own record of the frame): no word broken, no text outside
// its button or its section, no two texts over each other.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "debug/DebugPanel.h"
#include "debug/ModuleDebugViews.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/PanelInGame.h"
#include "tests/engine/render/RenderFixture.h"
#include "ui/TabView.h"

namespace {

using Engine::Rect;
using Engine::ShownText;
using HalvernTools::DebugTools::DebugPanel;

// Boxes that merely touch do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float touch = 0.5f;
    return a.xMin() + touch < b.xMax() && b.xMin() + touch < a.xMax() && a.yMin() + touch < b.yMax() &&
           b.yMin() + touch < a.yMax();
}

// A glyph's ink may stand a pixel beyond its line box.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float slack = 1.5f;
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

std::string Describe(const Rect& box) {
    return "(" + std::to_string(static_cast<int>(box.xMin())) + ".." + std::to_string(static_cast<int>(box.xMax())) +
           ", " + std::to_string(static_cast<int>(box.yMin())) + ".." + std::to_string(static_cast<int>(box.yMax())) +
           ")";
}

std::string TextOf(const ShownText& shown) {
    const Engine::Label* label = shown.label.Get();
    return label != nullptr ? "'" + label->text + "' " + Describe(shown.glyphs) : "a destroyed label";
}

// A rect transform's box on the screen; the panel's canvas is an overlay, so world corners are pixels.
Rect ScreenRect(const Engine::Transform& transform) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&transform);
    if (rect == nullptr) return {};
    const auto corners = rect->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

bool IsUnder(const Engine::Transform& transform, const Engine::Transform& root) {
    for (const Engine::Transform* at = &transform; at != nullptr; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

// The texts drawn below root in the last frame.
std::vector<ShownText> TextsUnder(RenderTests::RenderFixture& render, const Engine::Transform& root) {
    std::vector<ShownText> found;
    for (const ShownText& shown : render.window().shownTexts()) {
        if (const Engine::Label* label = shown.label.Get(); label != nullptr && IsUnder(label->transform(), root))
            found.push_back(shown);
    }
    return found;
}

void ExpectNoTwoOverlap(const std::vector<ShownText>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Overlap(texts[i].glyphs, texts[j].glyphs)) << TextOf(texts[i]) << " and " << TextOf(texts[j]);
        }
    }
}

// The game started from its boot scene, the garden shown, the panel opened by three taps in the
// top-left corner.
struct OpenPanel {
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render{AppTests::GameSceneOptions()};
    DebugPanel* panel = nullptr;

    OpenPanel() {
        Engine::SceneService& scenes = render.engine().runtime().scenes();
        EXPECT_TRUE(scenes.LoadSceneNow(0));
        for (int frame = 0; frame < 10 && scenes.activeScene().name != "Garden"; ++frame) render.Frame();
        render.Frame();
        panel = DebugPanel::instance();
        if (panel == nullptr) return;
        for (int i = 0; i < 3; ++i) render.Tap({20.0f, static_cast<float>(render.height()) - 20.0f});
    }
    // The shown tab's list of module pages.
    [[nodiscard]] const Engine::Transform* List() const { return AppTests::FindShown(panel->transform(), "List"); }
    // Shows the common tab: its list of pages, and in area the screen box the pages show in;
    // nullptr when either is missing.
    const Engine::Transform* ShowCommonList(Rect& area) {
        render.Tap(AppTests::PanelCentreOf("commonTabButton"));
        render.Frame();
        const Engine::Transform* pages = AppTests::FindShown(panel->transform(), "TabPages");
        if (pages == nullptr) return nullptr;
        area = ScreenRect(*pages);
        return List();
    }
    // Drags the list in area up by pixels at a time, pressed near its bottom as a finger or a
    // mouse does anywhere in it, until done() or after most drags.
    void DragListUp(const Rect& area, float pixels, int most, const std::function<bool()>& done) {
        const Engine::Vector2 from{area.center().x, area.yMin() + 60.0f};
        for (int drag = 0; drag < most && !done(); ++drag) Drag(from, {from.x, from.y + pixels}, 10);
    }
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) {
        render.SendMouseButton(true, from.x, from.y);
        render.Frame();
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.windowID = render.window().windowId();
            motion.motion.state = SDL_BUTTON_LMASK;
            motion.motion.x = static_cast<int>(from.x + (to.x - from.x) * t);
            motion.motion.y = render.height() - static_cast<int>(from.y + (to.y - from.y) * t);
            render.Send(motion);
            render.Frame();
        }
        render.SendMouseButton(false, to.x, to.y);
        render.Frame();
    }
};

TEST(PanelLayoutScreenshot, TabLabelsShrinkToFitTheirButtons) {
    OpenPanel game;
    ASSERT_NE(game.panel, nullptr);
    ASSERT_TRUE(game.panel->shown());
    (void)game.render.Shot();
    const auto& buttons = game.panel->tabView->tabButtons;
    ASSERT_GE(buttons.size(), 8u);
    std::vector<ShownText> labels;
    for (const auto& button : buttons) {
        ASSERT_TRUE(button);
        const std::vector<ShownText> texts = TextsUnder(game.render, button->transform());
        ASSERT_EQ(texts.size(), 1u) << button->gameObject().name();
        const ShownText& label = texts.front();
        SCOPED_TRACE(TextOf(label));
        EXPECT_FALSE(label.wordBroken);
        EXPECT_TRUE(Inside(label.glyphs, ScreenRect(button->transform())))
            << "in " << Describe(ScreenRect(button->transform()));
        labels.push_back(label);
    }
    ExpectNoTwoOverlap(labels);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// The list's sections (headers and pages) from the top; each of the list's texts lies inside its
// own section, and no section reaches into the next one.
void ExpectSectionsBelowEachOther(RenderTests::RenderFixture& render, const Engine::Transform& list) {
    std::vector<const Engine::Transform*> sections;
    for (const Engine::Transform* child : list.children()) {
        if (child->gameObject().activeInHierarchy()) sections.push_back(child);
    }
    ASSERT_GE(sections.size(), 10u) << "the common tab holds several module pages, each under its header";
    for (std::size_t i = 1; i < sections.size(); ++i) {
        const Rect above = ScreenRect(*sections[i - 1]);
        const Rect below = ScreenRect(*sections[i]);
        EXPECT_LE(below.yMax(), above.yMin() + 0.5f)
            << sections[i]->gameObject().name() << " " << Describe(below) << " reaches into "
            << sections[i - 1]->gameObject().name() << " " << Describe(above);
    }
    const std::vector<ShownText> texts = TextsUnder(render, list);
    ASSERT_GE(texts.size(), sections.size());
    for (const ShownText& text : texts) {
        const Engine::Transform* section = &text.label->transform();
        while (section->parent() != &list) section = section->parent();
        EXPECT_TRUE(Inside(text.glyphs, ScreenRect(*section)))
            << TextOf(text) << " runs out of " << section->gameObject().name() << " " << Describe(ScreenRect(*section));
        EXPECT_FALSE(text.wordBroken) << TextOf(text);
    }
    ExpectNoTwoOverlap(texts);
}

TEST(PanelLayoutScreenshot, CommonPagesLieBelowEachOther) {
    OpenPanel game;
    ASSERT_NE(game.panel, nullptr);
    game.render.Tap(AppTests::PanelCentreOf("commonTabButton"));
    (void)game.render.Shot(3);
    const Engine::Transform* list = game.List();
    ASSERT_NE(list, nullptr) << "the common tab shows its list of pages";
    ExpectSectionsBelowEachOther(game.render, *list);
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

TEST(PanelLayoutScreenshot, TheCommonListScrollsToItsLastPage) {
    OpenPanel game;
    ASSERT_NE(game.panel, nullptr);
    Rect area;
    const Engine::Transform* list = game.ShowCommonList(area);
    ASSERT_NE(list, nullptr);
    const Engine::Transform* last = list->children().back();
    ASSERT_GT(area.yMin(), ScreenRect(*last).yMin()) << "the last page starts out below the panel";

    game.DragListUp(area, 500.0f, 4, [last, &area] { return ScreenRect(*last).yMin() >= area.yMin(); });
    (void)game.render.Shot(2);
    EXPECT_TRUE(Inside(ScreenRect(*last), area))
        << "the last page " << Describe(ScreenRect(*last)) << " in " << Describe(area);
    const std::vector<ShownText> texts = TextsUnder(game.render, *last);
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(Inside(texts.front().glyphs, area)) << TextOf(texts.front());
    ExpectSectionsBelowEachOther(game.render, *list);
    EXPECT_TRUE(game.panel->shown()) << "dragging the list closes nothing";
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// The mouse wheel over the common list goes down to its last page and stops there; turned back
// far enough, it is at the top again.
TEST(PanelLayoutScreenshot, TheWheelScrollsTheCommonListToItsEndAndBack) {
    OpenPanel game;
    ASSERT_NE(game.panel, nullptr);
    Rect area;
    const Engine::Transform* list = game.ShowCommonList(area);
    ASSERT_NE(list, nullptr);
    const Engine::Transform* first = list->children().front();
    const Engine::Transform* last = list->children().back();
    const float firstTop = ScreenRect(*first).yMax();
    ASSERT_GT(area.yMin(), ScreenRect(*last).yMin()) << "the last page starts out below the panel";

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = game.render.window().windowId();
    motion.motion.x = static_cast<int>(area.center().x);
    motion.motion.y = game.render.height() - static_cast<int>(area.center().y);
    game.render.Send(motion);
    const auto turn = [&game](float notches) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.windowID = game.render.window().windowId();
        wheel.wheel.y = static_cast<Sint32>(notches);
        wheel.wheel.preciseY = notches;
        wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        game.render.Send(wheel);
        game.render.Frame();
    };
    int notches = 0;
    for (; notches < 400 && ScreenRect(*last).yMin() < area.yMin() - 0.5f; ++notches) turn(-1.0f);
    EXPECT_LT(notches, 400) << "the wheel reaches the end";
    const float end = ScreenRect(*last).yMin();
    for (int more = 0; more < 5; ++more) turn(-1.0f);
    EXPECT_NEAR(ScreenRect(*last).yMin(), end, 0.5f) << "the wheel stops at the end";
    (void)game.render.Shot(2, "end");
    EXPECT_TRUE(Inside(ScreenRect(*last), area))
        << "the last page " << Describe(ScreenRect(*last)) << " in " << Describe(area);
    ExpectSectionsBelowEachOther(game.render, *list);

    for (int back = 0; back < notches + 5; ++back) turn(1.0f);
    EXPECT_NEAR(ScreenRect(*first).yMax(), firstTop, 0.5f) << "back at the top, and no further";
    EXPECT_TRUE(game.panel->shown()) << "the wheel closes nothing";
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// The Logs page: a long entry picked from the list shows in the detail pane clear of the pane's
// Copy button, and Clear takes it out of the pane and the rows out of the list.
TEST(PanelLayoutScreenshot, TheLogsDetailStaysClearOfItsCopyButtonAndClearEmptiesIt) {
    OpenPanel game;
    ASSERT_NE(game.panel, nullptr);
    const std::string message = "Depot 12: the transfer stopped while the gardener carried three apples to the scales";
    Engine::Log::Error("%s", message.c_str());
    game.render.Tap(AppTests::PanelCentreOf("LogsTabButton"));
    (void)game.render.Shot(2);
    const Engine::Transform* row = nullptr;
    for (const ShownText& shown : game.render.window().shownTexts()) {
        if (shown.label && shown.label->text == message) row = shown.label->transform().parent();
    }
    ASSERT_NE(row, nullptr) << "the list shows the entry";
    game.render.Tap(AppTests::CentreOf(*row));
    (void)game.render.Shot(2);

    const Engine::Transform* detail = AppTests::FindShown(game.panel->transform(), "SelectedLog");
    const Engine::Transform* copy = AppTests::FindShown(game.panel->transform(), "CopyEntryButton");
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(copy, nullptr);
    const std::vector<ShownText> texts = TextsUnder(game.render, *detail);
    const ShownText* shownMessage = nullptr;
    for (const ShownText& text : texts) {
        if (text.label->text == message) shownMessage = &text;
    }
    ASSERT_NE(shownMessage, nullptr) << "the detail pane shows the picked entry";
    EXPECT_TRUE(Inside(shownMessage->glyphs, ScreenRect(*detail))) << TextOf(*shownMessage);
    EXPECT_FALSE(Overlap(shownMessage->glyphs, ScreenRect(*copy)))
        << TextOf(*shownMessage) << " runs under the Copy button " << Describe(ScreenRect(*copy));

    game.render.Tap(AppTests::PanelCentreOf("ClearLogsButton"));
    (void)game.render.Shot(2);
    std::vector<std::string> left;
    for (const ShownText& text : TextsUnder(game.render, *detail)) {
        if (!IsUnder(text.label->transform(), *copy)) left.push_back(TextOf(text));
    }
    EXPECT_TRUE(left.empty()) << "the detail pane still shows " << testing::PrintToString(left);
    const Engine::Transform* list = AppTests::FindShown(game.panel->transform(), "Items");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(TextsUnder(game.render, *list).empty()) << "the list still shows rows";
    EXPECT_EQ(game.log.Errors(), std::vector<std::string>{message}) << "no error but the one logged here";
}

// A developer types a title of 70 letters into the Share page's title field, a one-line field far
// narrower than that. Faults caught: the title wrapped onto several lines inside the field, its
// first and last lines and the caret cut off by the field's edges.
TEST(PanelLayoutScreenshot, ALongShareTitleStaysOnOneLineWithTheCaretInView) {
    OpenPanel game;
    ASSERT_NE(game.panel, nullptr);
    Rect area;
    const Engine::Transform* list = game.ShowCommonList(area);
    ASSERT_NE(list, nullptr);
    const auto* page = list->GetComponentInChildren<HalvernTools::DebugTools::ShareDebugView>();
    ASSERT_NE(page, nullptr) << "the common tab holds the Share page";
    Engine::InputField& title = *page->sharedTitleInput;
    game.DragListUp(area, 200.0f, 8, [&title, &area] { return Inside(ScreenRect(title.transform()), area); });
    const Rect box = ScreenRect(title.transform());
    ASSERT_TRUE(Inside(box, area)) << "the title field " << Describe(box) << " in " << Describe(area);
    game.render.Tap(box.center());
    ASSERT_TRUE(title.isFocused()) << "a click focuses the field";

    const auto type = [&game](const std::string& text) {
        // A typed-text event holds at most 31 bytes.
        for (std::size_t at = 0; at < text.size(); at += 30) {
            SDL_Event typed{};
            typed.type = SDL_TEXTINPUT;
            typed.text.windowID = game.render.window().windowId();
            std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", text.substr(at, 30).c_str());
            game.render.Send(typed);
        }
    };
    const auto ink = [&game, &title] {
        for (const ShownText& shown : game.render.window().shownTexts()) {
            if (shown.label.Get() == title.textComponent.Get()) return shown.glyphs;
        }
        return Rect{};
    };
    type("Hg");
    (void)game.render.Shot(2);
    const Rect oneLine = ink();
    ASSERT_GT(oneLine.height, 0.0f);
    std::string letters;
    for (int i = 0; i < 68; ++i) letters += static_cast<char>('a' + i % 26);
    type(letters);
    const RenderTests::Picture on = game.render.Shot(2, "1-typed");
    ASSERT_EQ(title.text().size(), 70u);
    const Rect drawn = ink();
    EXPECT_TRUE(Inside(drawn, box)) << "the title " << Describe(drawn) << " in its field " << Describe(box);
    EXPECT_LE(drawn.height, oneLine.height + 2.0f) << "one line";
    EXPECT_GE(drawn.width, box.width * 0.8f) << "the field is filled";
    const RenderTests::Picture off = game.render.Shot(36, "2-caret-off");
    const Rect caret = RenderTests::ChangedBox(off, on, box);
    ASSERT_GT(caret.width, 0.0f) << "the caret is in view";
    EXPECT_GE(caret.xMin(), drawn.xMax() - 4.0f) << "after the last letter, at the field's right end";
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

}  // namespace
