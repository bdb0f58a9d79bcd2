// Runs a fuzz harness over every file of its corpus folder: none may crash or hang it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano);

TEST(Corpus, CadaEntradaPasa) {
    int entradas = 0;
    for (const auto& e : std::filesystem::directory_iterator(VK_CORPUS)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(e.path().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++entradas;
    }
    EXPECT_GT(entradas, 0);
}
