/*
 * Checks how animator controllers are read from JSON, first from text alone and then through a
 * scene that names one. Small builders join a parameter, clip, state and transition list into a
 * file, so that a test can replace one list and keep the others valid. Reading gives either a
 * controller or an error text with a null controller, and the tables compare that error with the
 * place expected in it. The last test writes the text as an asset, loads a scene that refers to it
 * and follows the resulting controller into a copied object.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneService.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using testing::HasSubstr;

// One parameter of each kind, because the condition rows further down need a trigger (Go), a bool
// (Busy) and a float (Pace) to test wrongly.
constexpr const char* parameters =
    R"("parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Busy", "type": "Bool"},
                                                    {"name": "Pace", "type": "Float"}])";
// The curve's path is a child name. The scene in ControllerScene has an Arm below its Figure to
// match it.
constexpr const char* clips =
    R"("clips": [{"name": "Rest", "length": 1, "curves": [{"path": "Arm", "property": "localPosition", "keys": [[0, 0, 0, 0]]}]}])";
// The state finds its clip by name, so a row that replaces the clip list keeps a clip called Rest
// to stay valid elsewhere.
constexpr const char* states = R"("states": [{"name": "Rest", "clip": "Rest"}])";
// Has no "from", which the reader takes as a transition from any state. A trigger condition names
// its parameter and carries no value.
constexpr const char* transitions = R"("transitions": [{"to": "Rest", "conditions": [{"parameter": "Go"}]}])";

// A controller file from its four lists; an empty one is left out.
std::string File(const std::string& p, const std::string& c, const std::string& s, const std::string& t) {
    std::string text;
    for (const std::string& part : {p, c, s, t}) {
        // The separator goes in only once something has been written, so a left-out list leaves no
        // stray comma. File(parameters, clips, "", "") gives the two lists with one comma between
        // them.
        if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
    }
    return "{" + text + "}";
}

// Takes the inside of the list, so a row can pass two clips separated by a comma, as the one with
// a clip named twice does.
std::string Clip(const std::string& clip) { return R"("clips": [)" + clip + "]"; }
// Wraps curves in a single clip of 1 second. This is why the expected places start with
// clips[0].curves, and why a key at 1.5 lies outside the clip.
std::string Curve(const std::string& curve) {
    return Clip(R"({"name": "Rest", "length": 1, "curves": [)" + curve + "]}");
}
std::string Transition(const std::string& transition) { return R"("transitions": [)" + transition + "]"; }

TEST(AnimatorControllerReader, ReadsAPlayableController) {
    // The second argument is the name that errors give for the source; the text itself comes from
    // the first.
    const Engine::AnimatorControllerRead read =
        Engine::AnimatorControllerReader::Read(File(parameters, clips, states, transitions), "x");
    // Stops the test here, printing the reader's error, because the lines below dereference the
    // controller.
    ASSERT_NE(read.controller, nullptr) << read.error;
    EXPECT_EQ(read.controller->parameters().size(), 3u);
    ASSERT_EQ(read.controller->animationClips().size(), 1u);
    EXPECT_EQ(read.controller->animationClips()[0]->curves.at(0).path, "Arm");
    EXPECT_EQ(read.controller->transitions().at(0).from, Engine::anyState);
}

// Every kind of bad data is refused with one error naming the file and the place in it. Faults
// caught: data that would play wrongly or never (a misspelt key, an unknown name, keys out of
// order, a transition taken at every update) accepted silently, or an error without its place.
TEST(AnimatorControllerReader, BadDataIsRefusedNamingTheFileAndThePlace) {
    struct Case {
        const char* name;
        std::string text;
        // Looked for anywhere in the error, so a row may give only the place. The file name in
        // front is checked separately for each row.
        const char* error;
    };
    // Places count from zero: the second key of the first curve of the first clip is
    // clips[0].curves[0].keys[1]. Two keys both at 0.5 are refused, so times must rise strictly.
    // The number 1e39 is valid JSON but exceeds the largest float, about 3.4e38, and so counts as
    // not finite. The transition to the unknown state Fly has an exit time, so that it does not
    // also lack a reason to be taken.
    const Case cases[] = {
        {"not JSON", "{\"states\": [", "Figure.json: not valid JSON"},
        {"not an object", "[]", "Figure.json: expected an object"},
        {"a misspelt list", File(parameters, clips, states, "\"transition\": []"),
         "Figure.json: unknown key 'transition'"},
        {"no states", File(parameters, clips, "", ""), "Figure.json: \"states\" is missing"},
        {"an empty state list", File(parameters, clips, "\"states\": []", ""),
         "Figure.json: states: a controller needs a state"},
        {"a list that is not one", File("\"parameters\": {}", clips, states, ""),
         "Figure.json: parameters: expected a list"},
        {"an unknown parameter type", File(R"("parameters": [{"name": "Go", "type": "Int"}])", clips, states, ""),
         "Figure.json: parameters[0].type: \"Int\" is not Float, Bool or Trigger"},
        {"a parameter declared twice",
         File(R"("parameters": [{"name": "Go", "type": "Bool"}, {"name": "Go", "type": "Float"}])", clips, states, ""),
         "parameters[1]: a second parameter named \"Go\""},
        {"a parameter without a name", File(R"("parameters": [{"name": "", "type": "Bool"}])", clips, states, ""),
         "parameters[0].name: expected a name"},
        {"a clip of no length", File(parameters, Clip(R"({"name": "Rest", "length": 0})"), states, ""),
         "clips[0].length: a clip lasts more than 0 seconds"},
        {"a length that is not a number", File(parameters, Clip(R"({"name": "Rest", "length": "1"})"), states, ""),
         "clips[0].length: expected a finite number"},
        {"a clip named twice",
         File(parameters, Clip(R"({"name": "Rest", "length": 1}, {"name": "Rest", "length": 2})"), states, ""),
         "clips[1]: a second clip named \"Rest\""},
        {"a key that is not [time, x, y, z]",
         File(parameters, Curve(R"({"path": "Arm", "property": "localScale", "keys": [[0, 1, 1, 1], [1, 2, 2]]})"),
              states, ""),
         "clips[0].curves[0].keys[1]: expected [time, x, y, z]"},
        {"keys out of order",
         File(parameters,
              Curve(R"({"path": "Arm", "property": "localScale", "keys": [[0.5, 1, 1, 1], [0.5, 2, 2, 2]]})"), states,
              ""),
         "clips[0].curves[0].keys[1]: the time 0.5 does not come after the key before it (0.5)"},
        {"a key after the clip's end",
         File(parameters, Curve(R"({"path": "Arm", "property": "localScale", "keys": [[1.5, 1, 1, 1]]})"), states, ""),
         "clips[0].curves[0].keys[0]: the time 1.5 lies outside the clip's 1 seconds"},
        {"a value beyond the float range",
         File(parameters, Curve(R"({"path": "Arm", "property": "localScale", "keys": [[0, 1e39, 1, 1]]})"), states, ""),
         "clips[0].curves[0].keys[0]: expected a finite number"},
        {"a curve without keys",
         File(parameters, Curve(R"({"path": "Arm", "property": "localScale", "keys": []})"), states, ""),
         "clips[0].curves[0].keys: a curve needs a key"},
        {"an unknown property",
         File(parameters, Curve(R"({"path": "Arm", "property": "position", "keys": [[0, 0, 0, 0]]})"), states, ""),
         "clips[0].curves[0].property: \"position\" is not localPosition, localEulerAngles or localScale"},
        {"a path with an empty name",
         File(parameters, Curve(R"({"path": "Body//Arm", "property": "localPosition", "keys": [[0, 0, 0, 0]]})"),
              states, ""),
         "clips[0].curves[0].path: \"Body//Arm\" is not a path of child names"},
        {"two curves for one property",
         File(parameters, Curve(R"({"path": "Arm", "property": "localPosition", "keys": [[0, 0, 0, 0]]},
                       {"path": "Arm", "property": "localPosition", "keys": [[0, 1, 0, 0]]})"),
              states, ""),
         "clips[0].curves[1]: a second curve for the same property of \"Arm\""},
        {"a misspelt key in a curve",
         File(parameters, Curve(R"({"path": "Arm", "property": "localPosition", "key": [[0, 0, 0, 0]]})"), states, ""),
         "clips[0].curves[0]: unknown key 'key'"},
        {"a state of a clip that does not exist",
         File(parameters, clips, R"("states": [{"name": "Rest", "clip": "Walk"}])", ""),
         "states[0].clip: no clip named \"Walk\""},
        {"a state named twice",
         File(parameters, clips, R"("states": [{"name": "Rest", "clip": "Rest"}, {"name": "Rest", "clip": "Rest"}])",
              ""),
         "states[1]: a second state named \"Rest\""},
        {"a speed taken from a trigger",
         File(parameters, clips, R"("states": [{"name": "Rest", "clip": "Rest", "speedParameter": "Go"}])", ""),
         "states[0].speedParameter: \"Go\" is not a float parameter"},
        {"a transition to a state that does not exist",
         File(parameters, clips, states, Transition(R"({"to": "Fly", "exitTime": 1})")),
         "transitions[0].to: no state named \"Fly\""},
        {"a transition taken at every update",
         File(parameters, clips, states, Transition(R"({"from": "Rest", "to": "Rest"})")),
         "transitions[0]: a transition needs a condition or an exit time"},
        {"a negative blend",
         File(parameters, clips, states, Transition(R"({"to": "Rest", "exitTime": 1, "duration": -0.1})")),
         "transitions[0].duration: a blend lasts 0 seconds or more"},
        {"a negative exit time", File(parameters, clips, states, Transition(R"({"to": "Rest", "exitTime": -1})")),
         "transitions[0].exitTime: a normalised time is 0 or more"},
        {"a condition on an undeclared parameter",
         File(parameters, clips, states, Transition(R"({"to": "Rest", "conditions": [{"parameter": "Run"}]})")),
         "transitions[0].conditions[0].parameter: no parameter named \"Run\""},
        {"a bool tested without a value",
         File(parameters, clips, states, Transition(R"({"to": "Rest", "conditions": [{"parameter": "Busy"}]})")),
         "transitions[0].conditions[0]: a bool parameter is tested with \"equals\": true or false"},
        {"a float tested both ways",
         File(parameters, clips, states,
              Transition(R"({"to": "Rest", "conditions": [{"parameter": "Pace", "greater": 1, "less": 2}]})")),
         "transitions[0].conditions[0]: a float parameter is tested with one of \"greater\" or \"less\""},
        {"a trigger tested with a value",
         File(parameters, clips, states,
              Transition(R"({"to": "Rest", "conditions": [{"parameter": "Go", "equals": true}]})")),
         "transitions[0].conditions[0]: unknown key 'equals'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::AnimatorControllerRead read =
            Engine::AnimatorControllerReader::Read(c.text, "Resources/Figure.json");
        // A refused file gives no controller at all, not one holding the parts read before the
        // error.
        EXPECT_EQ(read.controller, nullptr);
        EXPECT_THAT(read.error, HasSubstr(c.error));
        // With a start position of 0, rfind can match only at the very beginning, so the result is
        // 0 exactly when the error opens with the file's path. The substring check above would
        // accept it anywhere.
        EXPECT_EQ(read.error.rfind("Resources/Figure.json: ", 0), 0u) << read.error;
    }
}

struct ControllerScene {
    TestSupport::EngineFixture engine;

    // A scene with one object whose animator names the controller.
    [[nodiscard]] bool LoadFigure(const std::string& controllerName) {
        // The name is pasted into the JSON as it stands, so it must hold no quote or backslash.
        // Arm has object 1 as its parent, which puts it where the clip's path looks for it. The
        // result is false when the scene fails to load.
        return engine.runtime().scenes().LoadSceneFromText(
            R"({"objects": [{"id": 1, "name": "Figure", "components": [{"id": 2, "type": "Animator", "fields": {"controller": ")" +
                controllerName + R"("}}]}, {"id": 3, "name": "Arm", "parent": 1}]})",
            "Scenes/Figure.json");
    }
};

// A scene names the controller by its file; the file is read once and shared, copies keep it,
// and a missing or bad file fails the scene with an error naming both files.
TEST(AnimatorControllerReader, ScenesNameControllersByTheirFile) {
    struct Case {
        const char* name;
        const char* file;   // Resources/Figure.json; none when absent
        const char* error;  // none when the scene loads
    };
    // The first row keeps a pointer into this string, so it has to be a named variable that
    // outlives the table. The c_str of a temporary would dangle once the row was built.
    const std::string good = File(parameters, clips, states, transitions);
    // The expected errors read from the outside in: scene file, object, component, field, and then
    // what is wrong with the controller. The name Figure in the scene becomes the path
    // Resources/Figure.json. In the last row the reader's own message follows unchanged after the
    // scene's part.
    const Case cases[] = {
        {"a good file", good.c_str(), nullptr},
        {"no file", nullptr,
         "Scenes/Figure.json: object 'Figure' component 'Animator' field 'controller': no animator controller 'Figure' "
         "(Resources/Figure.json not found)"},
        {"a bad file", "{\"states\": []}",
         "Scenes/Figure.json: object 'Figure' component 'Animator' field 'controller': Resources/Figure.json: states: a "
         "controller needs a state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row: the row without a file comes after the good one and must not
        // meet the file or the controller of that row.
        ControllerScene scene;
        // The asset has to be in place before the scene loads, since loading is what looks the
        // controller up.
        if (c.file != nullptr) scene.engine.WriteAsset("Resources/Figure.json", c.file);
        TestSupport::LogCapture log;
        const bool loaded = scene.LoadFigure("Figure");
        EXPECT_EQ(loaded, c.error == nullptr);
        if (c.error != nullptr) {
            // Other errors may be logged as well; one of them has to hold the whole chain of
            // names.
            EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr(c.error)));
            // The checks below need the Figure object of a loaded scene.
            continue;
        }
        Engine::GameObject* figure = Engine::GameObject::Find("Figure");
        ASSERT_NE(figure, nullptr);
        Engine::RuntimeAnimatorController* controller =
            figure->GetComponent<Engine::Animator>()->runtimeAnimatorController();
        ASSERT_NE(controller, nullptr);
        // The controller is called by the name the scene used, without folder or extension.
        EXPECT_EQ(controller->name(), "Figure");
        // Compares addresses, not contents: loading the same name again must hand back the very
        // controller the scene holds, where a second reading would give an equal but separate one.
        EXPECT_EQ(Engine::AnimatorControllerReader::Load("Figure").controller, controller) << "read once for the run";
        Engine::GameObject& copy = Engine::Instantiate(*figure);
        // The copy points to the same controller as the original. Both animators share it, so a
        // change to the controller reaches both.
        EXPECT_EQ(copy.GetComponent<Engine::Animator>()->runtimeAnimatorController(), controller);
    }
}

}  // namespace
