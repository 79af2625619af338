#include "ui/RadioButtons.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/ui/WidgetTestSupport.h"

namespace {

using Engine::Toggle;
using HalvernTools::RadioButtons;
using testing::ElementsAre;
using testing::IsEmpty;

struct Group {
    TestSupport::EngineFixture engine{WidgetTests::Options()};
    std::vector<Toggle*> toggles;
    RadioButtons* radio = nullptr;
    std::vector<int> events;

    explicit Group(int startInd) {
        Engine::GameObject& holder = Engine::GameObject::Create("Radio");
        holder.SetActive(false);
        for (int i = 0; i < 3; ++i) {
            Toggle& toggle = Engine::GameObject::Create("Toggle", &holder.transform()).AddComponent<Toggle>();
            toggles.push_back(&toggle);
        }
        toggles[1]->SetIsOnWithoutNotify(true);   // marked before the group starts
        radio = &holder.AddComponent<RadioButtons>();
        for (Toggle* toggle : toggles) radio->toggles.emplace_back(toggle);
        radio->startInd = startInd;
        radio->onToggleIndChanged.AddListener([this](int index) { events.push_back(index); });
        holder.SetActive(true);
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* toggle : toggles) states.push_back(toggle->isOn());
        return states;
    }
};

TEST(RadioButtons, StartIndexMarksEveryToggle) {
    Group none(-1);
    EXPECT_THAT(none.States(), ElementsAre(false, false, false));
    EXPECT_EQ(none.radio->onToggleInd(), -1);
    Group second(2);
    EXPECT_THAT(second.States(), ElementsAre(false, false, true));
    EXPECT_THAT(second.events, IsEmpty());
}

TEST(RadioButtons, PlayerChangesRaiseTheEventOnceWithTheNewIndex) {
    Group group(0);
    group.toggles[2]->SetIsOn(true);
    EXPECT_THAT(group.States(), ElementsAre(false, false, true));
    EXPECT_THAT(group.events, ElementsAre(2));
    group.toggles[2]->SetIsOn(false);   // the current one switched off: none is on
    EXPECT_THAT(group.States(), ElementsAre(false, false, false));
    EXPECT_THAT(group.events, ElementsAre(2, -1));
    EXPECT_EQ(group.radio->onToggleInd(), -1);
}

TEST(RadioButtons, WritingTheIndexSwitchesTogglesSilently) {
    Group group(0);
    group.radio->SetOnToggleInd(1);
    EXPECT_THAT(group.States(), ElementsAre(false, true, false));
    group.radio->SetOnToggleInd(1);
    EXPECT_THAT(group.events, IsEmpty());
    // An unchanged write changes nothing, not even a toggle switched behind the group's back.
    group.toggles[0]->SetIsOnWithoutNotify(true);
    group.radio->SetOnToggleInd(1);
    EXPECT_THAT(group.States(), ElementsAre(true, true, false));
}

// A listener of one of the toggles destroys the whole group at once while the group switches its
// toggles over. Fault caught: the group's list of toggles read on after the group was freed.
TEST(RadioButtons, AGroupDestroyedByAToggleListenerStopsSwitching) {
    Group group(0);
    const Engine::Handle<RadioButtons> radio(group.radio);
    Engine::GameObject& holder = group.radio->gameObject();
    group.toggles[0]->onValueChanged.AddListener([&group, &holder](bool isOn) {
        if (!isOn) group.engine.runtime().DestroyImmediate(&holder);
    });
    group.toggles[2]->SetIsOn(true);
    EXPECT_FALSE(radio);
    EXPECT_THAT(group.events, IsEmpty());
}

}  // namespace
