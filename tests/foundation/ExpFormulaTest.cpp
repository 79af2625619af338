/*
 * Checks an exponential formula, both as static functions and as an object with fields.
 */
#include "foundation/ExpFormula.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using HalvernTools::ExpFormula;

TEST(ExpFormula, Values) {
    EXPECT_EQ(ExpFormula::Get(100, 2, 1), 100);
    // The exponent is the last argument minus one: 100 * 2^2 = 400, and for 0 it is 100 / 2 = 50.
    EXPECT_EQ(ExpFormula::Get(100, 2, 3), 400);
    EXPECT_EQ(ExpFormula::Get(100, 2, 0), 50);
    ExpFormula formula;
    formula.Default = 5;
    formula.Base = 3;
    formula.Coef = 2;
    EXPECT_EQ(formula.GetValue(0), 8);  // Default + Base
    // Here the exponent is not reduced: 5 + 3 * 2^3 = 29.
    EXPECT_EQ(formula.GetValue(3), 29);
    EXPECT_EQ(ExpFormula::Get(1.0, 10.0, 2.0, 0.5), 1.0 + 10.0 * std::sqrt(2.0));
    EXPECT_EQ(ExpFormula{}.GetValue(2), 0);
}

}  // namespace
