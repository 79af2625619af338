#pragma once

// Some tests compare what the program writes with files stored in the checkout (the files of a played
// game, the registry's listing). After a change meant to alter those files, run such a test once with
// POMVALE_STORE_TEST_FILES set in the environment: it stores what it wrote in their place, and the diff
// shows the change.

#include <cstdlib>

namespace TestSupport {

[[nodiscard]] inline bool StoringTestFiles() { return std::getenv("POMVALE_STORE_TEST_FILES") != nullptr; }

}  // namespace TestSupport
