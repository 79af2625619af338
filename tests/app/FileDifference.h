#pragma once

// Where a file the program wrote first differs from the one stored in the checkout, in words a reader
// can act on. The scene form of a saved scene is named by its objects and components:
//   object "Player config" (id 1), component Pomvale.PlayerConfig (id 3), field "MoveSpeed": stored 3.0, written 3.5
// Other JSON by the path to the value; text whose JSON is the same by the first line that differs; anything
// else by the first byte that differs.

#include <string>

namespace AppTests {

// Empty when the two are the same bytes.
[[nodiscard]] std::string FirstDifference(const std::string& stored, const std::string& written);

}  // namespace AppTests
