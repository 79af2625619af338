#include "engine/io/CopyBytes.h"

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every size around the boundaries of the small copies, into the middle of a larger buffer: the
// bytes copied are the source's, and not one byte around them changes.
TEST(CopyBytes, CopiesExactlyTheBytesAskedFor) {
    for (std::size_t count = 0; count <= 40; ++count) {
        SCOPED_TRACE(testing::Message() << count << " bytes");
        std::vector<unsigned char> from(count + 2);
        for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<unsigned char>(i * 7 + 1);
        std::vector<unsigned char> to(count + 6, 0xEE);
        Engine::CopyBytes(to.data() + 3, from.data() + 1, count);

        std::vector<unsigned char> expected(count + 6, 0xEE);
        for (std::size_t i = 0; i < count; ++i) expected[3 + i] = from[1 + i];
        EXPECT_EQ(to, expected);
    }
}

}  // namespace
