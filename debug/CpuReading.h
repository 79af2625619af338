#pragma once

// One processor-usage reading of the developer tools. A reading compares two samples of the
// kernel's counters, so a reader with no earlier sample to compare with gives no figure yet ("not
// yet known"); a file that cannot be read or parsed gives none at all ("N/A").

#include <string>

namespace HalvernTools::DebugTools {

struct CpuReading {
    enum class State { Failed, NotYetKnown, Known };

    State state = State::Failed;
    int percent = -1;   // only with Known

    // The percent, or -1 when there is no figure.
    [[nodiscard]] int Percent() const noexcept { return state == State::Known ? percent : -1; }
    // "30%", "not yet known" or "N/A".
    [[nodiscard]] std::string Text() const;
};

}  // namespace HalvernTools::DebugTools
