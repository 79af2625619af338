#pragma once

// Reads animator controllers from their data files, "Resources/<name>.json":
//
//   {"parameters": [{"name": "Move", "type": "Trigger"}, {"name": "MoveSpeed", "type": "Float"},
//                   {"name": "isClimbing", "type": "Bool"}],
//    "clips": [{"name": "Walk", "length": 0.6, "loop": true, "curves": [
//      {"path": "Hips/LeftLeg", "property": "localEulerAngles",
//       "keys": [[0, -30, 0, 0], [0.3, 30, 0, 0], [0.6, -30, 0, 0]]}]}],
//    "states": [{"name": "Idle", "clip": "Idle"},
//               {"name": "Move", "clip": "Walk", "speed": 1, "speedParameter": "MoveSpeed"}],
//    "transitions": [{"to": "Move", "conditions": [{"parameter": "Move"}], "duration": 0.15},
//                    {"from": "Dance", "to": "Idle", "exitTime": 1, "duration": 0.2}]}
//
// - "states" is required and not empty; the first state is the default one. The other lists may
//   be left out. Names are unique within their list.
// - A parameter's type is "Float", "Bool" or "Trigger". A clip's "length" is seconds above 0,
//   "loop" defaults to false. A curve's "property" is "localPosition", "localEulerAngles"
//   (degrees) or "localScale"; its keys are [time, x, y, z] with times rising strictly within
//   the clip's length; a clip animates a path's property with one curve at most.
// - A state's "speed" defaults to 1; "speedParameter" names a float parameter that multiplies it.
// - A transition without "from" leaves any state. A condition names a declared parameter: a
//   trigger alone, a bool with "equals": true or false, a float with "greater" or "less" and a
//   number. "duration" (seconds, default 0) is the blend; "exitTime" (normalised) makes the
//   transition wait for the state it leaves. A transition needs a condition or an exit time.
// - Every number is finite. Unknown keys are errors, so a misspelt key never goes unnoticed.
// Reading never throws: bad data gives no controller and one error that names the file and the
// place ("Resources/Gardener.json: clips[1].curves[0].keys[2]: ...").

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/RuntimeAnimatorController.h"

namespace Engine {

struct AnimatorControllerRead {
    std::unique_ptr<RuntimeAnimatorController> controller;   // none when the data is bad
    std::string error;
};

struct AnimatorControllerLoad {
    RuntimeAnimatorController* controller = nullptr;   // kept by the resources for the run
    std::string error;
};

class AnimatorControllerReader final {
public:
    // source names the file in the error.
    [[nodiscard]] static AnimatorControllerRead Read(std::string_view text, const std::string& source);
    // The controller of that name already in memory, else the packaged file read and kept for the
    // rest of the run; needs a running engine.
    [[nodiscard]] static AnimatorControllerLoad Load(const std::string& name);
};

}  // namespace Engine
