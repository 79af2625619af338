#pragma once

// Forward declarations of the engine's time, clock and random types.

namespace Engine {

class Random;
class IClock;
class SystemClock;
class ManualClock;
class WallClock;
class Stopwatch;
struct DateTimeParts;

}  // namespace Engine
