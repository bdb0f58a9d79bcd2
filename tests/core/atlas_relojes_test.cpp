// The place look-up works out its own day count: the clocks another calculation set
// stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "calc/estado.h"
#include "core/atlas.h"
#include "tests/common/carpeta_prueba.h"

namespace {

using AtlasRelojes = ConCarpeta;

TEST_F(AtlasRelojes, TheLookUpLeavesTheEphemerisClocksAlone) {
    EstadoCalculo& c = calculo();
    c.dia_juliano = 2451545.25;
    c.dias_1900 = 36525.25;
    c.siglos_1900 = 36525.25 / 36525;
    std::string nombre;
    float lon = 0, lat = 0, zona = 0;
    ASSERT_TRUE(busca_lugar(1890, 3, 4, 5, 6, "Madrid,ES", nombre, lon, lat, zona));
    ASSERT_TRUE(busca_lugar(1977, 7, 1, 12, 0, "Tokyo,JP", nombre, lon, lat, zona));
    std::string regla = "Europe/Madrid";
    zona_horaria(2440000.5, regla);
    fecha_cambio_hora("01 Jan 1901,00:00,+000000");
    EXPECT_EQ(c.dia_juliano, 2451545.25);
    EXPECT_EQ(c.dias_1900, 36525.25);
    EXPECT_EQ(c.siglos_1900, 36525.25 / 36525);
}

}  // namespace
