// The shipped help pages: every page a window asks for is there, and every link leads
// to a page that is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"

namespace fs = std::filesystem;

namespace {

// The pages as the windows spell them, folder case and "\" included.
constexpr const char* paginas_pedidas[] = {
    "\\English\\help.htm",
    "\\English\\Contents.htm",
    "\\English\\Manual-Vers_2.htm",
    "\\english\\Read_this.html",
    "\\english\\Help-Atlas.htm",
    "\\English\\Help-Natal_data.htm",
    "\\English\\Help-Natal_Data_Natal.htm",
    "\\English\\Help-Natal_file_photo.htm",
    "\\english\\Help-Velkagraph.htm",
    "\\english\\Help-VG_Aspect_File.htm",
    "\\English\\Help-VG_Prefer_Center_date.htm",
    "\\English\\Help-VG_Prefer_Curve_colors.htm",
    "\\English\\Help-VG_Prefer_Residence.htm",
    "\\English\\Help-calculate_mean_TGR.htm",
    "\\English\\Help-Main_File_Load_graph.htm",
    "\\English\\Help-Load_Multigraph.htm",
    "\\english\\Help-Pref_Colors_MG.htm",
    "\\english\\Help-VG_aspect_File_Wizard.htm",
    "\\English\\Help-Natal_BG_explanation.htm",
    "\\English\\Help-Transit_BG_explanation.htm",
    "\\English\\Help-Mundane_BG_explanation.htm",
    "\\English\\Help-Compatibility_explanation.htm",
    "\\English\\Help-Friendship_explanation.htm",
    "\\English\\Help-Graph_legend.htm",
    "\\English\\Help-Compatibility_Select.htm",
    "\\English\\Help-Friendship_Select.htm",
    "\\english\\Help-Main_File_Research.htm",
    "\\English\\Help-Main_File_Graph_Data.htm",
    "\\english\\Help-VG_Calc_mean_NF.htm",
    "\\English\\Help-Prognosis.htm",
};

std::string lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class PaginasAyuda : public ConCarpeta {};

TEST_F(PaginasAyuda, CadaPaginaPedidaExiste) {
    for (const char* p : paginas_pedidas) {
        std::string ruta = ruta_programa(p);
        EXPECT_TRUE(fs::is_regular_file(ruta)) << p;
        std::string html = lee(ruta);
        EXPECT_NE(html.find("<h1>"), std::string::npos) << p;
    }
}

TEST_F(PaginasAyuda, CadaEnlaceLlevaAUnaPagina) {
    const std::regex enlace("href=\"([^\"]*)\"");
    fs::path carpeta = ruta_programa("English");
    int paginas = 0;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        std::string html = lee(e.path());
        ++paginas;
        for (std::sregex_iterator m(html.begin(), html.end(), enlace), fin; m != fin; ++m) {
            std::string destino = (*m)[1];
            if (destino.rfind("http", 0) == 0 || destino.rfind("#", 0) == 0) continue;
            destino = destino.substr(0, destino.find('#'));
            // the viewer finds a page whatever the case of its name, but the pages are
            // written with the names as they are on disk
            EXPECT_TRUE(fs::is_regular_file(carpeta / destino))
                << e.path().filename() << " -> " << destino;
        }
    }
    EXPECT_EQ(paginas, static_cast<int>(std::size(paginas_pedidas)));
}

}  // namespace
