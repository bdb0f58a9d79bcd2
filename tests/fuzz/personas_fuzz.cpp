// The persons file over any bytes: every record read, shown in the boxes and stored again
// as the natal data window does, its photo looked up, the file sorted and a person deleted.
// Beyond not crashing, it holds what the data entry promises: a photo never leaves the
// program folder, a sort only reorders, a deletion drops the named records and no other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "tests/fuzz/carpeta_fuzz.h"

namespace {

// A field as its box shows it: cut at the first NUL.
std::string caja(std::string_view campo_) { return std::string(campo_.substr(0, campo_.find('\0'))); }

// The boxes of the window filled from a record, as showing it does.
CamposNatales campos_de(const RegistroNatal& r) {
    CamposNatales c;
    c.nombre = texto_persona(r);
    c.masculino = campo(r.Sexo) == "M";
    c.anio = caja(campo(r.Anio));
    c.mes = caja(campo(r.Mes));
    c.dia = caja(campo(r.Dia));
    c.hora = caja(campo(r.Hora));
    c.ampm = r.Hora[0] == '1' ? "PM" : "AM";
    c.minutos = caja(campo(r.Minutos));
    c.segundos = caja(campo(r.Segundos));
    c.tipo_hora = r.TipoHora[1] == '0' ? 0 : 3;
    c.zona = caja(campo(r.Zona));
    c.huso_hor = caja(campo(r.HusoHor));
    c.huso_min = caja(campo(r.HusoMin));
    c.lon_gra = caja(campo(r.LonGra));
    c.lon_min = caja(campo(r.LonMin));
    c.lon_seg = caja(campo(r.LonSeg));
    c.lon_ew = caja(campo(r.LonEW));
    c.lat_gra = caja(campo(r.LatGra));
    c.lat_min = caja(campo(r.LatMin));
    c.lat_seg = caja(campo(r.LatSeg));
    c.lat_ns = caja(campo(r.LatNS));
    const std::string lugar = caja(campo(r.Lugar));
    const size_t coma = lugar.find(',');
    c.lugar = lugar.substr(0, coma);
    c.pais = coma == std::string::npos ? "" : lugar.substr(coma + 1);
    return c;
}

void prueba_registro(const RegistroNatal& r, const std::string& carpeta) {
    (void)titulo_persona(r);
    std::string horas, minutos;
    texto_zona(huso_registro(r), horas, minutos);
    (void)grados_minutos(static_cast<float>(Val(campo(r.LatGra)) * 60));

    const CamposNatales c = campos_de(r);
    (void)revisa_campos(c);
    const bool guardable = revisa_guardado(c) == FalloCampos::ninguno;
    (void)instante_busqueda(c);
    const std::pair<CajaNatal, const std::string*> cajas[] = {
        {CajaNatal::anio, &c.anio},         {CajaNatal::mes, &c.mes},           {CajaNatal::dia, &c.dia},
        {CajaNatal::hora, &c.hora},         {CajaNatal::minutos, &c.minutos},   {CajaNatal::segundos, &c.segundos},
        {CajaNatal::huso_hor, &c.huso_hor}, {CajaNatal::huso_min, &c.huso_min}, {CajaNatal::lon_gra, &c.lon_gra},
        {CajaNatal::lon_min, &c.lon_min},   {CajaNatal::lon_seg, &c.lon_seg},   {CajaNatal::lat_gra, &c.lat_gra},
        {CajaNatal::lat_min, &c.lat_min},   {CajaNatal::lat_seg, &c.lat_seg},   {CajaNatal::lat_ns, &c.lat_ns},
        {CajaNatal::lon_ew, &c.lon_ew},
    };
    for (const auto& [k, t] : cajas) (void)valor_aceptado(k, *t, c.mes, c.anio);

    RegistroNatal copia = r;
    llena_registro(c, "", copia);
    // What passed the save's checks is stored whole: place and country never cut.
    const std::string lugar = c.lugar + "," + c.pais;
    if (guardable && campo(copia.Lugar).compare(0, lugar.size(), lugar) != 0) std::abort();

    const std::string foto = ruta_foto(campo(r.Foto));
    if (!foto.empty() && (foto.compare(0, carpeta.size() + 1, carpeta + "/") != 0 ||
                          foto.find('/', carpeta.size() + 1) != std::string::npos))
        std::abort();   // a photo outside the program folder
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const CarpetaFuzz carpeta;
    static const std::string dentro = carpeta_programa();
    const std::string ruta = carpeta.escribe("natal.nat", reinterpret_cast<const char*>(datos), tam);
    const std::vector<RegistroNatal> personas = lee_personas(ruta);
    if (personas.size() != tam / kTamRegistro) std::abort();
    for (const RegistroNatal& r : personas) prueba_registro(r, dentro);
    if (personas.empty()) return 0;

    // sorting: every record number goes to exactly one new number
    nucleo().reg_natal = personas.front();
    std::vector<int> numeros;
    bool escrito = false;
    ordena_cartas(ruta, &escrito, &numeros);
    if (!escrito || numeros.size() != personas.size()) std::abort();
    std::vector<bool> usado(personas.size() + 1, false);
    for (const int n : numeros) {
        if (n < 1 || n > static_cast<int>(personas.size()) || usado[static_cast<size_t>(n)]) std::abort();
        usado[static_cast<size_t>(n)] = true;
    }
    if (lee_bytes(ruta).value_or("").size() != tam) std::abort();

    // deleting the first person's names drops those records and no other
    const std::string apellido = nombre_limpio(campo(personas.front().Apellido));
    const std::string nombre = nombre_limpio(campo(personas.front().Nombre));
    size_t iguales = 0;
    for (const RegistroNatal& r : personas) iguales += mismo_nombre(r, apellido, nombre);
    const std::vector<int> quitados = borra_personas(ruta, apellido, nombre, &escrito);
    if (quitados.size() != iguales) std::abort();
    if (!quitados.empty() && lee_bytes(ruta).value_or("").size() != (personas.size() - iguales) * kTamRegistro)
        std::abort();
    return 0;
}
