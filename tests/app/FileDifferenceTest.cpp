/*
 * Checks the exact wording of AppTests::FirstDifference through one table of cases: a stored text,
 * a written text and the message expected for the pair. Scene texts come from a small builder
 * whose arguments change one spot at a time; a case that alters something the builder has no
 * argument for spells its scene out in full. The rows go from equal bytes through scene
 * differences to JSON that differs in order or layout, and end with bytes that are not JSON.
 */
#include "tests/app/FileDifference.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// A scene in the saved form: one object with a transform and a config.
std::string Scene(const std::string& moveSpeed, const std::string& position = "[0.0, 0.0, 0.0]",
                  const std::string& extraObject = "") {
    // The arguments are pasted in as raw JSON, so position has to be a complete array and
    // extraObject has to bring its own leading comma, as the "Well" case does.
    return R"({"objects": [{"id": 1, "name": "Player config", "position": )" + position +
           R"(, "components": [{"id": 2, "type": "Engine.Transform"}, {"id": 3, "type": "Pomvale.PlayerConfig",
           "fields": {"MoveSpeed": )" +
           moveSpeed + R"(, "Slots": [{"kind": 1}]}}]})" + extraObject + "]}";
}

TEST(FirstDifference, NamesTheFirstObjectComponentAndFieldThatDiffer) {
    struct Case {
        const char* name;
        std::string stored;
        std::string written;
        const char* expected;
    };
    // Offsets in the messages count bytes from 0 but lines from 1: bytes 01 02 03 04 against 01 02
    // 05 first differ at byte 2. The byte strings are built with explicit lengths, 4 and 3, which
    // the message repeats.
    const Case cases[] = {
        {"the same bytes", Scene("3.0"), Scene("3.0"), ""},
        {"a component's field", Scene("3.0"), Scene("3.5"),
         R"(object "Player config" (id 1), component Pomvale.PlayerConfig (id 3), field "MoveSpeed": stored 3.0, written 3.5)"},
        {"an object's own field", Scene("3.0"), Scene("3.0", "[0.0, 0.5, 0.0]"),
         R"(object "Player config" (id 1), field "position"[1]: stored 0.0, written 0.5)"},
        {"a value inside a field", Scene("3.0"),
         R"({"objects": [{"id": 1, "name": "Player config", "position": [0.0, 0.0, 0.0], "components": [{"id": 2, "type": "Engine.Transform"}, {"id": 3, "type": "Pomvale.PlayerConfig", "fields": {"MoveSpeed": 3.0, "Slots": [{"kind": 2}]}}]}]})",
         R"(object "Player config" (id 1), component Pomvale.PlayerConfig (id 3), field "Slots"[0].kind: stored 1, written 2)"},
        {"a field written but not stored", Scene("3.0"),
         R"({"objects": [{"id": 1, "name": "Player config", "position": [0.0, 0.0, 0.0], "components": [{"id": 2, "type": "Engine.Transform"}, {"id": 3, "type": "Pomvale.PlayerConfig", "fields": {"MoveSpeed": 3.0, "Slots": [{"kind": 1}], "ClimbSpeed": 3.0}}]}]})",
         R"(object "Player config" (id 1), component Pomvale.PlayerConfig (id 3): field "ClimbSpeed" is written but not stored)"},
        {"an object written but not stored", Scene("3.0"),
         Scene("3.0", "[0.0, 0.0, 0.0]", R"(, {"id": 4, "name": "Well", "components": []})"),
         R"(object "Well" (id 4): written but not stored (1 stored, 2 written))"},
        {"the same fields in another order", R"({"a": 1, "b": 2})", R"({"b": 2, "a": 1})",
         "the whole file: the same fields in another order"},
        {"the same JSON laid out otherwise", "{\"a\": 1,\n \"b\": 2}", "{\"a\": 1,\n  \"b\": 2}",
         "the same JSON, written otherwise: line 2: stored \" \"b\": 2}\", written \"  \"b\": 2}\""},
        {"bytes that are no JSON", std::string("\x01\x02\x03\x04", 4), std::string("\x01\x02\x05", 3),
         "byte 2: stored 0x03, written 0x05 (4 bytes stored, 3 written)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole message is compared, so a change of wording in FirstDifference has to be made
        // here too.
        EXPECT_EQ(AppTests::FirstDifference(c.stored, c.written), c.expected);
    }
}

}  // namespace
