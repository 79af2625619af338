/*
 * Turns the JSON text of an animator controller into a RuntimeAnimatorController, or into one
 * error that names the place at fault. Load first asks for a live controller of that name;
 * otherwise it reads the file, hands the text to a Reader and gives the result to the resources to
 * own. The Reader walks parameters, clips, states and transitions and adds each checked item to
 * the controller at once, because later items are checked against what it already holds. A helper
 * that fails stores its message through Fail and returns false or nullopt, and its caller gives up
 * in turn, so a half-built controller is never handed out.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "engine/platform/Files.h"
#include "engine/scene/ResourceService.h"

namespace Engine {

namespace {

using json = nlohmann::ordered_json;

// Formats a number for error messages with at most six significant digits, so the float nearest to
// 0.6 reads "0.6" and not "0.600000024". The longest such text, with sign and exponent, fits well
// within the 32 characters.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Builds one step of an error place with an index counted from 0. Calls nest: Item("clips", 1)
// gives "clips[1]", and Item("clips[1].curves", 0) gives "clips[1].curves[0]".
std::string Item(const std::string& list, std::size_t index) { return list + "[" + std::to_string(index) + "]"; }

// Reads one file; the first problem found ends the reading.
class Reader {
public:
    // Only a reference to the name is kept, so the caller's string must outlive the Reader. Both
    // callers below use the Reader as a temporary within one statement, which keeps to that.
    explicit Reader(const std::string& sourceName) : source(sourceName) {}

    AnimatorControllerRead Read(std::string_view text) {
        AnimatorControllerRead result;
        // The parsed tree must stay alive until Controller returns, because List hands out
        // pointers to the values inside it.
        const JsonParseResult parsed = ParseJson(text);
        if (!parsed.ok()) {
            result.error = source + ": " + parsed.error;
            return result;
        }
        auto controller = std::make_unique<RuntimeAnimatorController>();
        // The controller is filled in place but moved into the result only on success. After a
        // failure the unique_ptr destroys whatever was added so far, and the result carries just
        // the error.
        if (Controller(parsed.value, *controller)) {
            result.controller = std::move(controller);
        } else {
            result.error = error;
        }
        return result;
    }

private:
    // Returns false so that a bool reader can end with "return Fail(...)"; readers that return an
    // optional call it and then return nullopt themselves. An empty place stands for the root of
    // the file and is left out of the message together with its colon.
    bool Fail(const std::string& place, const std::string& what) {
        error = source + (place.empty() ? "" : ": " + place) + ": " + what;
        return false;
    }

    // Called before the optional fields of an object are looked up: without it a misspelt "lop" in
    // a clip would count as an absent "loop" and quietly take the default.
    bool OnlyKeys(const json& object, const std::string& place, std::initializer_list<const char*> allowed) {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const char* name : allowed) known = known || key == name;
            if (!known) return Fail(place, "unknown key '" + key + "'");
        }
        return true;
    }

    // The array under key (empty when the key is absent and not required).
    std::optional<std::vector<const json*>> List(const json& object, const char* key, const std::string& place,
                                                 bool required) {
        // Two outcomes must be kept apart by callers: an empty vector means there is nothing to
        // read and is fine, while nullopt means that an error has been recorded and reading has to
        // stop.
        const auto found = object.find(key);
        std::vector<const json*> items;
        if (found == object.end()) {
            if (required) {
                Fail(place, std::string("\"") + key + "\" is missing");
                return std::nullopt;
            }
            return items;
        }
        if (!found->is_array()) {
            Fail(Join(place, key), "expected a list");
            return std::nullopt;
        }
        // Pointers avoid copying whole subtrees; they stay valid because nothing changes the
        // parsed tree while it is read.
        for (const json& item : *found) items.push_back(&item);
        return items;
    }

    // An absent optional key gives an empty string, which callers take as "not given". A key that
    // is present must hold a non-empty string, so "speedParameter": "" is an error although
    // leaving the key out is not. Any text returned for a required key therefore has at least one
    // character.
    std::optional<std::string> Text(const json& object, const char* key, const std::string& place, bool required) {
        const auto found = object.find(key);
        if (found == object.end()) {
            if (required) Fail(place, std::string("\"") + key + "\" is missing");
            return required ? std::nullopt : std::optional<std::string>(std::string());
        }
        if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
            Fail(Join(place, key), "expected a name");
            return std::nullopt;
        }
        return found->get<std::string>();
    }

    std::optional<float> Finite(const json& value, const std::string& place) {
        if (value.is_number()) {
            const double number = value.get<double>();
            // The range is tested in double before narrowing, since converting a double beyond the
            // float range is undefined. 1e39 is finite as a double but above the largest float,
            // about 3.4e38, so it is refused here.
            if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
                return static_cast<float>(number);
            }
        }
        Fail(place, "expected a finite number");
        return std::nullopt;
    }

    // The default applies only when the key is absent. A value of the wrong kind, null included,
    // is an error and does not fall back to it.
    std::optional<float> Float(const json& object, const char* key, const std::string& place, float byDefault) {
        const auto found = object.find(key);
        if (found == object.end()) return byDefault;
        return Finite(*found, Join(place, key));
    }

    static std::string Join(const std::string& place, const char* key) {
        return place.empty() ? key : place + "." + key;
    }

    bool Controller(const json& root, RuntimeAnimatorController& controller) {
        if (!root.is_object()) return Fail("", "expected an object with \"states\"");
        if (!OnlyKeys(root, "", {"parameters", "clips", "states", "transitions"})) return false;
        // In this order: each list may refer to the ones before it.
        using Place = const std::string&;
        // The chain of && stops at the first list that fails, so no later list can overwrite its
        // error or look up names in a controller that is only partly filled.
        return Each(root, "parameters", nullptr,
                    [&](const json& item, Place at) { return Parameter(item, at, controller); }) &&
               Each(root, "clips", nullptr, [&](const json& item, Place at) { return Clip(item, at, controller); }) &&
               Each(root, "states", "a controller needs a state",
                    [&](const json& item, Place at) { return State(item, at, controller); }) &&
               Each(root, "transitions", nullptr,
                    [&](const json& item, Place at) { return Transition(item, at, controller); });
    }

    // Reads every item of the top-level list under key. With whenEmpty the list is required and
    // may not be empty (whenEmpty says why).
    template <class ReadItem>
    bool Each(const json& root, const char* key, const char* whenEmpty, const ReadItem& read) {
        const auto items = List(root, key, "", whenEmpty != nullptr);
        if (!items) return false;
        if (whenEmpty != nullptr && items->empty()) return Fail(key, whenEmpty);
        // Items are read in file order, which is also the order in which they reach the
        // controller. The loop ends at the first bad item.
        for (std::size_t i = 0; i < items->size(); ++i) {
            if (!read(*(*items)[i], Item(key, i))) return false;
        }
        return true;
    }

    bool Parameter(const json& item, const std::string& place, RuntimeAnimatorController& controller) {
        if (!item.is_object()) return Fail(place, "expected an object");
        if (!OnlyKeys(item, place, {"name", "type"})) return false;
        const auto name = Text(item, "name", place, true);
        const auto type = Text(item, "type", place, true);
        if (!name || !type) return false;
        // Tested before the parameter is added, or the lookup would find the item itself. States
        // and conditions refer to parameters by name alone, so a second one of the same name would
        // be ambiguous.
        if (controller.FindParameter(*name) != nullptr)
            return Fail(place, "a second parameter named \"" + *name + "\"");
        AnimatorParameterType kind = AnimatorParameterType::Float;
        // The spelling must match exactly, capital included: "float" ends in the error below.
        if (*type == "Float") {
            kind = AnimatorParameterType::Float;
        } else if (*type == "Bool") {
            kind = AnimatorParameterType::Bool;
        } else if (*type == "Trigger") {
            kind = AnimatorParameterType::Trigger;
        } else {
            return Fail(place + ".type", "\"" + *type + "\" is not Float, Bool or Trigger");
        }
        controller.AddParameter(*name, kind);
        return true;
    }

    bool Clip(const json& item, const std::string& place, RuntimeAnimatorController& controller) {
        if (!item.is_object()) return Fail(place, "expected an object");
        if (!OnlyKeys(item, place, {"name", "length", "loop", "curves"})) return false;
        const auto name = Text(item, "name", place, true);
        if (!name) return false;
        if (clipNames.count(*name) != 0) return Fail(place, "a second clip named \"" + *name + "\"");
        const auto length = item.find("length");
        if (length == item.end()) return Fail(place, "\"length\" is missing");
        // Read through Finite and not Float, because the length has no default and its absence was
        // reported just above.
        const auto seconds = Finite(*length, place + ".length");
        if (!seconds) return false;
        // Tests the length after rounding to float, so a tiny value such as 1e-60, which becomes
        // 0, is refused as well.
        if (!(*seconds > 0.0f)) return Fail(place + ".length", "a clip lasts more than 0 seconds");
        bool loop = false;
        if (const auto flag = item.find("loop"); flag != item.end()) {
            // Only a JSON boolean counts; 1 or "true" is an error.
            if (!flag->is_boolean()) return Fail(place + ".loop", "expected true or false");
            loop = flag->get<bool>();
        }
        const auto curves = List(item, "curves", place, false);
        if (!curves) return false;
        // The curves gather in a local list first, and the clip is added to the controller only
        // once all of them have been read.
        std::vector<AnimationCurve> read;
        for (std::size_t i = 0; i < curves->size(); ++i) {
            auto curve = Curve(*(*curves)[i], Item(place + ".curves", i), *seconds);
            if (!curve) return false;
            // Compares the new curve with those already read from this clip. Path and property
            // must both match to clash: "Hips" may have one curve for localPosition and another
            // for localScale, but not two for localScale.
            for (const AnimationCurve& earlier : read) {
                if (earlier.path == curve->path && earlier.property == curve->property) {
                    return Fail(Item(place + ".curves", i),
                                "a second curve for the same property of \"" + curve->path + "\"");
                }
            }
            read.push_back(std::move(*curve));
        }
        clipNames.insert(*name);
        // AddClip returns a reference to the stored clip, which is filled at once, before another
        // clip is added.
        AnimationClip& clip = controller.AddClip(*name, *seconds, loop);
        clip.curves = std::move(read);
        return true;
    }

    std::optional<AnimationCurve> Curve(const json& item, const std::string& place, float length) {
        if (!item.is_object()) {
            Fail(place, "expected an object");
            return std::nullopt;
        }
        if (!OnlyKeys(item, place, {"path", "property", "keys"})) return std::nullopt;
        AnimationCurve curve;
        const auto path = Text(item, "path", place, true);
        const auto property = Text(item, "property", place, true);
        if (!path || !property) return std::nullopt;
        // Refuses paths with an empty step, such as "/Hips", "Hips/" or "Hips//LeftLeg". Calling
        // front() and back() is valid because Text never returns an empty required name. Whether
        // the children exist can't be known here, as no object is involved yet.
        if (path->front() == '/' || path->back() == '/' || path->find("//") != std::string::npos) {
            Fail(place + ".path", "\"" + *path + "\" is not a path of child names separated by \"/\"");
            return std::nullopt;
        }
        curve.path = *path;
        if (*property == "localPosition") {
            curve.property = AnimatedProperty::LocalPosition;
        } else if (*property == "localEulerAngles") {
            curve.property = AnimatedProperty::LocalEulerAngles;
        } else if (*property == "localScale") {
            curve.property = AnimatedProperty::LocalScale;
        } else {
            Fail(place + ".property", "\"" + *property + "\" is not localPosition, localEulerAngles or localScale");
            return std::nullopt;
        }
        const auto keys = List(item, "keys", place, true);
        if (!keys) return std::nullopt;
        if (keys->empty()) {
            Fail(place + ".keys", "a curve needs a key");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const json& key = *(*keys)[i];
            const std::string at = Item(place + ".keys", i);
            // The size is checked before the loop below indexes elements 0 to 3.
            if (!key.is_array() || key.size() != 4) {
                Fail(at, "expected [time, x, y, z]");
                return std::nullopt;
            }
            float numbers[4] = {};
            for (std::size_t n = 0; n < 4; ++n) {
                const auto number = Finite(key[n], at);
                if (!number) return std::nullopt;
                numbers[n] = *number;
            }
            // Both ends are allowed, so a curve may have keys at 0 and at the very end. Time and
            // length went through the same rounding to float, so a key written as 0.6 in a clip of
            // length 0.6 compares equal and passes.
            if (numbers[0] < 0.0f || numbers[0] > length) {
                Fail(at, "the time " + Number(numbers[0]) + " lies outside the clip's " + Number(length) + " seconds");
                return std::nullopt;
            }
            // Compares with the last key accepted, which keeps the times strictly rising: 0, 0.3,
            // 0.3 fails at the third key. The first key has nothing before it and needs only to
            // lie within the clip.
            if (!curve.keys.empty() && !(numbers[0] > curve.keys.back().time)) {
                Fail(at, "the time " + Number(numbers[0]) + " does not come after the key before it (" +
                             Number(curve.keys.back().time) + ")");
                return std::nullopt;
            }
            curve.keys.push_back({numbers[0], {numbers[1], numbers[2], numbers[3]}});
        }
        return curve;
    }

    bool State(const json& item, const std::string& place, RuntimeAnimatorController& controller) {
        if (!item.is_object()) return Fail(place, "expected an object");
        if (!OnlyKeys(item, place, {"name", "clip", "speed", "speedParameter"})) return false;
        const auto name = Text(item, "name", place, true);
        const auto clipName = Text(item, "clip", place, true);
        if (!name || !clipName) return false;
        if (controller.FindState(*name) != nullptr) return Fail(place, "a second state named \"" + *name + "\"");
        AnimationClip* clip = nullptr;
        // Looks through the clips read before the states. Clip names are unique by now, so at most
        // one matches and going on after a match changes nothing.
        for (AnimationClip* each : controller.animationClips()) {
            if (each->name() == *clipName) clip = each;
        }
        if (clip == nullptr) return Fail(place + ".clip", "no clip named \"" + *clipName + "\"");
        // Any finite speed is accepted, including 0 and negative values.
        const auto speed = Float(item, "speed", place, 1.0f);
        const auto speedParameter = Text(item, "speedParameter", place, false);
        if (!speed || !speedParameter) return false;
        // Empty means that the state names no parameter. Otherwise it must be a declared Float,
        // since the value multiplies the speed; a Bool or Trigger of that name gives the same
        // error as an unknown one.
        if (!speedParameter->empty()) {
            const AnimatorParameter* parameter = controller.FindParameter(*speedParameter);
            if (parameter == nullptr || parameter->type != AnimatorParameterType::Float) {
                return Fail(place + ".speedParameter", "\"" + *speedParameter + "\" is not a float parameter");
            }
        }
        controller.AddState(*name, *clip, *speed, *speedParameter);
        return true;
    }

    std::optional<int> StateNamed(const json& item, const char* key, const std::string& place,
                                  const RuntimeAnimatorController& controller) {
        const auto name = Text(item, key, place, true);
        if (!name) return std::nullopt;
        // Transitions store states by index, so the states have to be complete before this lookup.
        // A negative index means that the name is unknown.
        const int index = controller.StateIndex(*name);
        if (index < 0) {
            Fail(Join(place, key), "no state named \"" + *name + "\"");
            return std::nullopt;
        }
        return index;
    }

    bool Transition(const json& item, const std::string& place, RuntimeAnimatorController& controller) {
        if (!item.is_object()) return Fail(place, "expected an object");
        if (!OnlyKeys(item, place, {"from", "to", "conditions", "duration", "exitTime"})) return false;
        AnimatorTransition transition;
        // Without the key, transition.from keeps its default, which stands for any state. A key
        // that is present must name a state.
        if (item.contains("from")) {
            const auto from = StateNamed(item, "from", place, controller);
            if (!from) return false;
            transition.from = *from;
        }
        const auto to = StateNamed(item, "to", place, controller);
        if (!to) return false;
        transition.to = *to;
        const auto duration = Float(item, "duration", place, 0.0f);
        if (!duration) return false;
        if (*duration < 0.0f) return Fail(place + ".duration", "a blend lasts 0 seconds or more");
        transition.duration = *duration;
        // Looked up by hand instead of through Float, because being present matters apart from the
        // value: "exitTime": 0 sets hasExitTime, while leaving the key out does not.
        if (const auto exit = item.find("exitTime"); exit != item.end()) {
            const auto exitTime = Finite(*exit, place + ".exitTime");
            if (!exitTime) return false;
            if (*exitTime < 0.0f) return Fail(place + ".exitTime", "a normalised time is 0 or more");
            transition.hasExitTime = true;
            transition.exitTime = *exitTime;
        }
        const auto conditions = List(item, "conditions", place, false);
        if (!conditions) return false;
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            auto condition = Condition(*(*conditions)[i], Item(place + ".conditions", i), controller);
            if (!condition) return false;
            transition.conditions.push_back(std::move(*condition));
        }
        // Both have to be absent for this error. A transition with only "exitTime": 1 passes, and
        // so does one with only conditions.
        if (transition.conditions.empty() && !transition.hasExitTime) {
            return Fail(place, "a transition needs a condition or an exit time, or it is taken at every update");
        }
        controller.AddTransition(std::move(transition));
        return true;
    }

    std::optional<AnimatorCondition> Condition(const json& item, const std::string& place,
                                               const RuntimeAnimatorController& controller) {
        if (!item.is_object()) {
            Fail(place, "expected an object");
            return std::nullopt;
        }
        const auto name = Text(item, "parameter", place, true);
        if (!name) return std::nullopt;
        // The parameter is looked up before the keys are checked, because its declared type
        // decides which other keys are allowed: "equals" is right for a Bool but an unknown key
        // for a Trigger.
        const AnimatorParameter* parameter = controller.FindParameter(*name);
        if (parameter == nullptr) {
            Fail(place + ".parameter", "no parameter named \"" + *name + "\"");
            return std::nullopt;
        }
        AnimatorCondition condition;
        condition.parameter = *name;
        switch (parameter->type) {
            case AnimatorParameterType::Trigger:
                if (!OnlyKeys(item, place, {"parameter"})) return std::nullopt;
                condition.mode = AnimatorConditionMode::If;
                return condition;
            case AnimatorParameterType::Bool: {
                if (!OnlyKeys(item, place, {"parameter", "equals"})) return std::nullopt;
                const auto equals = item.find("equals");
                if (equals == item.end() || !equals->is_boolean()) {
                    Fail(place, "a bool parameter is tested with \"equals\": true or false");
                    return std::nullopt;
                }
                // The wanted value goes into the mode and not into the threshold: "equals": true
                // becomes If and "equals": false becomes IfNot.
                condition.mode = equals->get<bool>() ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
                return condition;
            }
            case AnimatorParameterType::Float: {
                if (!OnlyKeys(item, place, {"parameter", "greater", "less"})) return std::nullopt;
                const bool greater = item.contains("greater");
                // The two sides are equal when both keys are present or both are absent, and
                // either case is an error. With exactly one present they differ and reading goes
                // on.
                if (greater == item.contains("less")) {
                    Fail(place, "a float parameter is tested with one of \"greater\" or \"less\" and a number");
                    return std::nullopt;
                }
                const char* key = greater ? "greater" : "less";
                // Indexing a const JSON object requires that the key exists; the test above has
                // just ensured it for the chosen key.
                const auto threshold = Finite(item[key], place + "." + key);
                if (!threshold) return std::nullopt;
                condition.mode = greater ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
                condition.threshold = *threshold;
                return condition;
            }
        }
        // Not reached for parameters added by Parameter, which have one of the three types handled
        // above, each of whose cases returns.
        return std::nullopt;
    }

    // Owned by the caller; see the constructor.
    const std::string& source;
    std::string error;
    // Clips added so far, kept only to find duplicates. Parameters and states need no such set, as
    // the controller can look them up by name.
    std::set<std::string> clipNames;
};

// Adapts Load to the result type that asset fields expect, passing the pointer and the error on
// unchanged.
detail::AssetLoad LoadForField(const std::string& name) {
    const AnimatorControllerLoad loaded = AnimatorControllerReader::Load(name);
    return {loaded.controller, loaded.error};
}

}  // namespace

AnimatorControllerRead AnimatorControllerReader::Read(std::string_view text, const std::string& source) {
    return Reader(source).Read(text);
}

AnimatorControllerLoad AnimatorControllerReader::Load(const std::string& name) {
    // Comes before the check for a running engine, so a controller that is already live is
    // returned even without one. It also makes repeated loads of one name share a controller
    // instead of reading the file again.
    if (Object* live = detail::FindLiveAsset(typeid(RuntimeAnimatorController), name)) {
        return {dynamic_cast<RuntimeAnimatorController*>(live), {}};
    }
    ResourceService* running = ResourceService::CurrentOrNull();
    if (running == nullptr) return {nullptr, "no animator controller can be loaded without a running engine"};
    ResourceService& resources = *running;
    const std::string fileName = name + ".json";
    // For messages only: the last part of the folder plus the file name, as in
    // "Resources/Gardener.json", with forward slashes on every platform. The file itself is opened
    // through the full path below.
    const std::string source = (resources.resourcesFolder().filename() / fileName).generic_string();
    const std::optional<std::string> text = Files::ReadAll(resources.resourcesFolder() / fileName);
    if (!text) return {nullptr, "no animator controller '" + name + "' (" + source + " not found)"};
    AnimatorControllerRead read = Reader(source).Read(*text);
    if (read.controller == nullptr) return {nullptr, read.error};
    // The controller gets the plain name, without ".json", which is the form the lookup at the top
    // of this method asks for.
    read.controller->SetName(name);
    // Ownership moves to the resources here, so the pointer returned is a plain one that the
    // caller must not delete.
    auto& kept = static_cast<RuntimeAnimatorController&>(resources.Adopt(std::move(read.controller)));
    return {&kept, {}};
}

// Gives handle fields of this type their loader, so a controller named in data goes through Load
// and shares its reuse of live controllers and its errors.
CustomOps CustomValue<Handle<RuntimeAnimatorController>>::Ops() {
    return detail::AssetRefOps<RuntimeAnimatorController>("animator controller", &LoadForField);
}

}  // namespace Engine
