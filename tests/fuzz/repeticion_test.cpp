// Every file of each harness's corpus through the harness, in every build: the readers
// must take each one without failing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int fuzz_familias_puntos(const uint8_t* datos, std::size_t tam);

namespace {

struct Arnes {
    const char* nombre;
    int (*funcion)(const uint8_t*, std::size_t);
};
constexpr Arnes kArneses[] = {{"familias_puntos", fuzz_familias_puntos}};

TEST(Corpus, CadaArnesTomaSuCorpus) {
    for (const Arnes& a : kArneses) {
        const std::filesystem::path carpeta = std::filesystem::path(VK_CORPUS_DIR) / a.nombre;
        ASSERT_TRUE(std::filesystem::is_directory(carpeta)) << carpeta;
        int archivos = 0;
        for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
            if (!e.is_regular_file()) continue;
            std::ifstream f(e.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            EXPECT_EQ(a.funcion(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << e.path();
            ++archivos;
        }
        EXPECT_GT(archivos, 0) << a.nombre;
        // and no input at all
        EXPECT_EQ(a.funcion(nullptr, 0), 0);
    }
}

}  // namespace
