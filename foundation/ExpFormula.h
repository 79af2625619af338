#pragma once

// An exponential balance formula set in scene data: Default + Base * Coef^power.

#include <cmath>

namespace HalvernTools {

struct ExpFormula {
    double Default = 0;
    double Base = 0;
    double Coef = 0;

    [[nodiscard]] double GetValue(double power) const noexcept { return Get(Default, Base, Coef, power); }

    [[nodiscard]] static double Get(double defaultValue, double base, double coef, double power) noexcept {
        return defaultValue + base * std::pow(coef, power);
    }
    // The level-1 value is startValue and each further level multiplies by coef.
    [[nodiscard]] static double Get(double startValue, double coef, int currLevel) noexcept {
        return startValue * std::pow(coef, static_cast<double>(currLevel) - 1);
    }
};

}  // namespace HalvernTools
