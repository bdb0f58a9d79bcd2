// Runs a harness over every file of its corpus: what fuzzing found stays a test in every
// build, whatever the compiler.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(VK_FUZZ_SUITE, EveryInputIsReadWithoutFault) {
    size_t inputs = 0;
    for (const auto& e : std::filesystem::directory_iterator(VK_FUZZ_CORPUS)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(f), {});
        SCOPED_TRACE(e.path().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0u) << "no inputs in " << VK_FUZZ_CORPUS;
}
