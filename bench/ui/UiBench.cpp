// The UI's per-frame costs on a tree of 500 widgets: the layout pass (screen fit, layout groups,
// positions and draw list) and the event system's pointer ray cast; and the frame in which a large
// text is pasted in front of a large text in an input field.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "support/UiTestTree.h"

namespace {

using Engine::RectTransform;

// 50 rows in a column, each row a horizontal group of 9 images: 500 laid-out widgets.
void BuildLayoutTree(Engine::Canvas& canvas) {
    RectTransform& column = TestSupport::MakeRect("Column", canvas.rectTransform(), {}, {1000.0f, 1800.0f});
    auto& vertical = column.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    vertical.spacing = 4.0f;
    vertical.padding = {8, 8, 8, 8};
    for (int row = 0; row < 50; ++row) {
        RectTransform& line = TestSupport::MakeRect("Row" + std::to_string(row), column);
        auto& horizontal = line.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
        horizontal.spacing = 2.0f;
        for (int cell = 0; cell < 9; ++cell) {
            TestSupport::MakeImageRect("Cell", line, {}, {40.0f, 30.0f});
        }
    }
}

// 500 overlapping images in a grid of 25 x 20 cells, each 60 x 60 on a 40-unit pitch.
void BuildHitGrid(Engine::Canvas& canvas) {
    RectTransform& panel = TestSupport::MakeRect("Panel", canvas.rectTransform(), {}, {1000.0f, 800.0f});
    for (int i = 0; i < 500; ++i) {
        const float x = -480.0f + static_cast<float>(i % 25) * 40.0f;
        const float y = -380.0f + static_cast<float>(i / 25) * 40.0f;
        TestSupport::MakeImageRect("Cell" + std::to_string(i), panel, {x, y}, {60.0f, 60.0f});
    }
}

void BM_UiLayoutPass500(benchmark::State& state) {
    TestSupport::EngineFixture engine;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    BuildLayoutTree(canvas);
    Engine::UiSystem::UpdateCanvases();
    for (auto _ : state) {
        Engine::UiSystem::UpdateCanvases();
        benchmark::DoNotOptimize(Engine::UiSystem::drawList().items.data());
    }
    state.counters["items"] = static_cast<double>(Engine::UiSystem::drawList().items.size());
}
BENCHMARK(BM_UiLayoutPass500)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast500(benchmark::State& state) {
    TestSupport::EngineFixture engine;
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    BuildHitGrid(canvas);
    engine.StepFrame();
    std::vector<Engine::RaycastResult> hits;
    for (auto _ : state) {
        events.RaycastAll({540.0f, 960.0f}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UiRaycast500)->Unit(benchmark::kMicrosecond);

// The same ray cast right after something changed, so the draw list is rebuilt first.
void BM_UiRaycast500AfterChange(benchmark::State& state) {
    TestSupport::EngineFixture engine;
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    BuildHitGrid(canvas);
    engine.StepFrame();
    std::vector<Engine::RaycastResult> hits;
    for (auto _ : state) {
        Engine::UiSystem::MarkChanged();
        events.RaycastAll({540.0f, 960.0f}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UiRaycast500AfterChange)->Unit(benchmark::kMicrosecond);

// One frame of a focused field holding n bytes of text: Home, then Ctrl+V of n bytes more.
void BM_InputFieldPasteAtHome(benchmark::State& state) {
    TestSupport::EngineFixture engine;
    TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    auto& field =
        TestSupport::MakeImageRect("Field", canvas.rectTransform()).gameObject().AddComponent<Engine::InputField>();
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::string held(bytes, 'a');
    engine.runtime().clipboard().SetText(std::string(bytes, 'b'));
    field.ActivateInputField();
    Engine::InputState& input = engine.input();
    for (auto _ : state) {
        state.PauseTiming();
        field.SetTextWithoutNotify(held);
        input.QueueKey(Engine::KeyCode::Home, true);
        input.QueueKey(Engine::KeyCode::Home, false);
        input.QueueKey(Engine::KeyCode::LeftControl, true);
        input.QueueKey(Engine::KeyCode::V, true);
        input.QueueKey(Engine::KeyCode::V, false);
        input.QueueKey(Engine::KeyCode::LeftControl, false);
        state.ResumeTiming();
        engine.StepFrame();
    }
    if (field.text().size() != 2 * bytes) state.SkipWithError("the paste did not land");
    state.counters["bytes"] = static_cast<double>(field.text().size());
}
BENCHMARK(BM_InputFieldPasteAtHome)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
