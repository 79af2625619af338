/*
 * Checks that the serializable vectors convert to and from the engine's vectors and print as a
 * bracketed list.
 */
#include "foundation/SerializableVector.h"

#include <gtest/gtest.h>

namespace {

using namespace HalvernTools;

TEST(SerializableVector, ConvertsAndPrints) {
    const SerializableVector2 v2(1.5f, -2.0f);
    EXPECT_EQ(v2.ToString(), "[1.5, -2]");
    const Engine::Vector2 engine2 = v2;
    EXPECT_EQ(engine2.x, 1.5f);
    const SerializableVector2 back = Engine::Vector2(3, 4);
    EXPECT_EQ(back.y, 4.0f);
    EXPECT_EQ(v2.ToVec().y, -2.0f);

    const SerializableVector3 v3(0.1f, 0.0f, 1e20f);
    // 0.1f must print as 0.1, without the digits of its inexact binary value, and large exponents
    // as E+20.
    EXPECT_EQ(v3.ToString(), "[0.1, 0, 1E+20]");
    const Engine::Vector3 engine3 = v3;
    EXPECT_EQ(engine3.z, 1e20f);
    const SerializableVector3 back3 = Engine::Vector3(7, 8, 9);
    EXPECT_EQ(back3.ToVec().x, 7.0f);
}

}  // namespace
