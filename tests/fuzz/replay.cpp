// Replays every file of a harness's corpus folder through the harness.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The harness is only declared here, so the test must be linked with the one whose corpus
// VK_CORPUS names; an abort inside it ends the whole run instead of failing one expectation.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam);

TEST(Corpus, CadaEntradaPasa) {
    int entradas = 0;
    for (const auto& f : std::filesystem::directory_iterator(VK_CORPUS)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(f.path().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.data()), b.size()), 0);
        ++entradas;
    }
    // Without this, an empty folder would pass with the harness never called.
    EXPECT_GT(entradas, 0);
}
