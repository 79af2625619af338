/*
 * Turns a reading into display text; Failed leaves the switch and gets the fallback N/A below it.
 */
#include "debug/CpuReading.h"

namespace HalvernTools::DebugTools {

std::string CpuReading::Text() const {
    switch (state) {
        case State::Known: return std::to_string(percent) + "%";
        case State::NotYetKnown: return "not yet known";
        case State::Failed: break;
    }
    return "N/A";
}

}  // namespace HalvernTools::DebugTools
