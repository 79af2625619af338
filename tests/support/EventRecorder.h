#pragma once

// The events a test watches for, as texts in the order they came: "A.Filled", "Button:click",
// "r.OnEnable". Test doubles write into one, through a pointer the test hands them or through a
// shared one when the engine makes the double; the test clears it between phases and checks it like
// a list: EXPECT_EQ(recorder, (std::vector<std::string>{"A.Filled"})) or EXPECT_THAT(recorder,
// ElementsAre("A.Filled")).

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class EventRecorder final {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    void Record(std::string event) { events.push_back(std::move(event)); }
    void Clear() noexcept { events.clear(); }

    [[nodiscard]] const std::vector<std::string>& Events() const noexcept { return events; }
    [[nodiscard]] const_iterator begin() const noexcept { return events.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return events.end(); }
    [[nodiscard]] std::size_t size() const noexcept { return events.size(); }
    [[nodiscard]] bool empty() const noexcept { return events.empty(); }
    [[nodiscard]] const std::string& operator[](std::size_t index) const { return events[index]; }

    friend bool operator==(const EventRecorder& recorder, const std::vector<std::string>& expected) {
        return recorder.events == expected;
    }

private:
    std::vector<std::string> events;
};

// Writes the event when a test has attached a recorder; a double made without one records nothing.
inline void RecordTo(EventRecorder* recorder, std::string event) {
    if (recorder != nullptr) recorder->Record(std::move(event));
}

}  // namespace TestSupport
