// The persons file as the natal data window works on it: names, the formats of a stored
// record, writing one record, sorting by surname, deleting, the entry rules of the boxes
// and the place look-up's conversions.
#include <gtest/gtest.h>

#include <cerrno>

#include <filesystem>

#include "core/estado.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"

namespace {

// A person as the window stores it.
RegistroNatal persona(const std::string& apellido, const std::string& nombre, const std::string& anio = "1970") {
    // The records made here differ in name and, where a test asks for it, in year; the rest of the
    // birth data is fixed. Two persons whose bytes differ therefore differ by what the test itself
    // chose.
    CamposNatales c;
    // The name goes in as one box text, surname before the comma, so llena_registro does the
    // splitting here just as it does for a typed name.
    c.nombre = apellido + ", " + nombre;
    c.anio = anio;
    c.mes = "5";
    c.dia = "17";
    c.hora = "9";
    c.ampm = "AM";
    c.minutos = "30";
    c.segundos = "0";
    c.tipo_hora = 3;
    c.huso_hor = "-1";
    c.huso_min = "0";
    c.lon_gra = "3";
    c.lon_min = "41";
    c.lon_seg = "0";
    c.lon_ew = "W";
    c.lat_gra = "40";
    c.lat_min = "24";
    c.lat_seg = "0";
    c.lat_ns = "N";
    c.lugar = "Madrid";
    c.pais = "ES/Spain";
    RegistroNatal r;
    llena_registro(c, "", r);
    return r;
}

// Joins the records in the order given, with nothing between them, as they lie in the file.
// Comparing this text with the file catches a wrong order, a changed field and a touched reserved
// byte alike.
std::string bytes_de(const std::vector<RegistroNatal>& v) {
    std::string b;
    for (const auto& r : v) b += bytes_registro(r);
    return b;
}

// Fields are stored padded to their width, so the padding has to come off before a surname can be
// compared with a plain literal.
std::vector<std::string> apellidos(const std::vector<RegistroNatal>& v) {
    std::vector<std::string> a;
    for (const auto& r : v) a.push_back(nombre_limpio(campo(r.Apellido)));
    return a;
}

// ---------------------------------------------------------------- names

TEST(Personas, NameBoxIsReadSurnameFirst) {
    struct Caso { const char* caja; const char* normal; const char* apellido; const char* nombre; };
    // Without a comma the first blank becomes one, so "Ann Lee" is read as surname Ann. A text
    // that already has a comma is left exactly as typed, blanks included, and a lone word gets an
    // empty first name.
    const Caso casos[] = {
        {"Smith", "Smith, ", "Smith", ""},
        {"Ann Lee", "Ann,Lee", "Ann", "Lee"},
        {"Smith, Ann", "Smith, Ann", "Smith", "Ann"},
        {"de Soto, Ana Maria", "de Soto, Ana Maria", "de Soto", "Ana Maria"},
        {"  Lee ,  Ann , extra", "  Lee ,  Ann , extra", "Lee", "Ann"},
        {"", ", ", "", ""},
        // a surname longer than its field is compared as the record will hold it
        {"Abcdefghijklmnopqrstuvwxyz0123, Jo", "Abcdefghijklmnopqrstuvwxyz0123, Jo", "Abcdefghijklmnopqrstuvwxy", "Jo"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(normaliza_nombre(c.caja), c.normal) << c.caja;
        std::string apellido, nombre;
        // Splitting takes the normalized text, not the raw box, because it relies on the comma
        // being there. It trims the blanks round each part and drops whatever follows a second
        // comma: "  Lee ,  Ann , extra" gives Lee and Ann.
        separa_nombre(normaliza_nombre(c.caja), apellido, nombre);
        EXPECT_EQ(apellido, c.apellido) << c.caja;
        EXPECT_EQ(nombre, c.nombre) << c.caja;
    }
}

TEST(Personas, EntryTextAndNameComparison) {
    RegistroNatal r;   // never written: NULs
    asigna(r.Apellido, "Lee");
    EXPECT_EQ(texto_persona(r), "Lee, ");
    asigna(r.Nombre, "  Ann");
    EXPECT_EQ(texto_persona(r), "Lee, Ann");
    // The names are compared after cleaning: the field was stored with two leading blanks, yet it
    // matches plain "Ann".
    EXPECT_TRUE(mismo_nombre(r, "Lee", "Ann"));
    EXPECT_FALSE(mismo_nombre(r, "lee", "ann"));   // case counts
    EXPECT_FALSE(mismo_nombre(r, "Lee", "Anne"));
}

// ---------------------------------------------------------------- formats

TEST(Personas, NumbersAsStored) {
    struct Caso { const char* caja; const char* anio; const char* cifras2; const char* huso; };
    // The year has four places with the sign counted among them, so -44 becomes "-044". The
    // two-digit form pads the digits alone, so -5 becomes "-05". The zone hour follows the
    // two-digit form but keeps the sign of "-0": minutes are stored apart, and the sign would
    // otherwise be lost for a zone of minus half an hour.
    const Caso casos[] = {
        {"1975", "1975", "1975", "1975"},
        {"850", "0850", "850", "850"},
        {"-44", "-044", "-44", "-44"},
        {"-999", "-999", "-999", "-999"},
        {"5", "0005", "05", "05"},
        {"-5", "-005", "-05", "-05"},
        {"1975.5", "1976", "1976", "1976"},   // halves away from zero
        {"", "0000", "00", "00"},
        {"-0", "0000", "00", "-0"},
        {"-0 ", "0000", "00", "-0"},           // as a record's "-0 " comes back into the box
        {" -0", "0000", "00", "-0"},
        {"-12", "-012", "-12", "-12"},
        {"-13", "-013", "-13", "-13"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(texto_anio(c.caja), c.anio) << c.caja;
        EXPECT_EQ(texto_cifras(c.caja, 2), c.cifras2) << c.caja;
        EXPECT_EQ(texto_huso(c.caja), c.huso) << c.caja;
    }
    EXPECT_EQ(texto_cifras("3", 3), "003");
}

TEST(Personas, HourOnTheTwentyFourHourClock) {
    struct Caso { const char* hora; const char* ampm; bool desconocida; const char* guardada; bool a_cero; };
    // Twelve AM becomes 00 and twelve PM stays 12; other PM hours gain twelve, so 3 PM is 15 and
    // 11 PM is 23. An empty AM/PM box counts as morning. The flag is raised when a typed 12 turns
    // into 00, not when the box already held 0 or nothing.
    const Caso casos[] = {
        {"12", "AM", false, "00", true},   {"12", "PM", false, "12", false}, {"3", "PM", false, "15", false},
        {"3", "AM", false, "03", false},   {"11", "PM", false, "23", false}, {"0", "AM", false, "00", false},
        {"12", "", false, "00", true},     {"", "AM", false, "00", false},
        // an unknown time stays unknown whatever the AM/PM box holds
        {"", "PM", true, "24", false},     {"", "AM", true, "24", false},    {"5", "PM", true, "24", false},
    };
    for (const Caso& c : casos) {
        // Starts as the opposite of the expected value, so a call that left the flag unset would
        // fail the check below.
        bool a_cero = !c.a_cero;
        EXPECT_EQ(hora_24(c.hora, c.ampm, c.desconocida, &a_cero), c.guardada) << c.hora << c.ampm << c.desconocida;
        EXPECT_EQ(a_cero, c.a_cero) << c.hora << c.ampm;
    }
}

TEST(Personas, RecordFilledFromTheBoxes) {
    CamposNatales c;
    // The literal is cut after \xED because a hexadecimal escape takes in as many hex digits as
    // follow, and the next letter, a, is one of them.
    c.nombre = "Quintero, Luc\xED" "a";
    c.masculino = false;
    c.anio = "-44";
    c.mes = "3";
    c.dia = "15";
    c.hora = "3";
    c.ampm = "PM";
    c.minutos = "7";
    c.segundos = "9";
    c.tipo_hora = 2;
    c.zona = "LMT";
    c.huso_hor = "-0";
    c.huso_min = "20";
    c.lon_gra = "4";
    c.lon_min = "53";
    c.lon_seg = "4";
    c.lon_ew = "E";
    c.lat_gra = "52";
    c.lat_min = "22";
    c.lat_seg = "0";
    c.lat_ns = "N";
    c.lugar = "Amsterdam";
    c.pais = "NL/Netherlands";
    RegistroNatal r;
    // No box holds the residence, so it is set before filling to show that llena_registro leaves
    // fields it has no value for as they were.
    asigna(r.Reside, "Oslo");
    llena_registro(c, "", r);
    const std::string b = bytes_registro(r);
    // Field widths in order: first name 25, surname 25, sex 1, year 4, then two each for month,
    // day, hour, minutes, seconds and time kind. Zone name 5, zone hour 3 and minutes 2 follow,
    // then longitude 4+1+2+2, latitude 3+1+2+2 and place 126, which makes 220. The hour reads 15
    // because 3 PM is stored on the 24-hour clock.
    const std::string esperado = "Luc\xED" "a" + std::string(20, ' ') + "Quintero" + std::string(17, ' ') +
                                 "F-0440315150709" "02" "LMT  " "-0 " "20" "004 " "E" "53" "04" "52 " "N" "22" "00" +
                                 "Amsterdam,NL/Netherlands" + std::string(126 - 24, ' ');
    EXPECT_EQ(b.substr(0, 220), esperado);
    EXPECT_EQ(b.substr(315, 4), "Oslo");                      // the record's own residence stays
    EXPECT_EQ(b.substr(220, 95), std::string(95, '\0'));      // reserved fields untouched
    // The photo name fills 50 bytes from offset 540. The record had none and none was chosen, so
    // the default name is stored.
    EXPECT_EQ(b.substr(540, 50), "Vk.jpg" + std::string(44, ' '));

    // the photo: the one chosen, else the record's own, else Vk.jpg
    llena_registro(c, " me.jpg ", r);
    EXPECT_EQ(nombre_limpio(campo(r.Foto)), "me.jpg");
    llena_registro(c, "", r);
    EXPECT_EQ(nombre_limpio(campo(r.Foto)), "me.jpg");
    // no time kind chosen: stored as exact, as readers take any code but 00 to 02
    c.tipo_hora = -1;
    llena_registro(c, "", r);
    EXPECT_EQ(campo(r.TipoHora), "03");
    c.tipo_hora = 0;
    llena_registro(c, "", r);
    // Kind 0 means the time is unknown. The hour is then stored as 24 although the boxes still say
    // 3 PM, and a reader of the record can tell it from midnight, which is 00.
    EXPECT_EQ(campo(r.Hora), "24");
}

TEST(Personas, FieldChecksBeforeStoring) {
    // The fields are spoiled from the last one checked to the first, and the earlier faults are
    // left in place. Each new result therefore also proves the order: the name is reported before
    // the month, and the month before the day.
    CamposNatales c = {};
    c.nombre = "Lee, Ann";
    c.mes = "1";
    c.dia = "1";
    EXPECT_EQ(revisa_campos(c), FalloCampos::ninguno);
    c.dia = "";
    EXPECT_EQ(revisa_campos(c), FalloCampos::dia);
    c.mes = "0";
    EXPECT_EQ(revisa_campos(c), FalloCampos::mes);
    c.nombre = "";
    EXPECT_EQ(revisa_campos(c), FalloCampos::nombre);
}

// What a save checks besides: nothing is stored but what was typed.
TEST(Personas, ChecksBeforeWritingARecord) {
    struct Caso { const char* nombre; const char* hora; const char* minutos; int tipo; size_t lugar; FalloCampos f; };
    // Kind 0 lets the hour and minutes be empty. With another kind, even -1 for none chosen, the
    // hour must be a whole number from 0 to 12 and the minutes must lie from 0 to 59. A surname or
    // first name may have 25 characters once trimmed.
    const Caso casos[] = {
        {"Lee, Ann", "7", "30", 3, 6, FalloCampos::ninguno},
        {"Lee, Ann", "0", "0", 3, 6, FalloCampos::ninguno},      // midnight as the box shows it
        {"Lee, Ann", " 12", " 59", 1, 6, FalloCampos::ninguno},  // as the program writes numbers
        {"Lee, Ann", "", "", 0, 6, FalloCampos::ninguno},        // time unknown
        {"Lee, Ann", "", "30", 3, 6, FalloCampos::hora},
        {"Lee, Ann", "13", "30", -1, 6, FalloCampos::hora},
        {"Lee, Ann", "7.5", "30", 3, 6, FalloCampos::hora},
        {"Lee, Ann", "7", "", 3, 6, FalloCampos::minutos},
        {"Lee, Ann", "7", "60", 3, 6, FalloCampos::minutos},
        {"Lee, Ann", "7", "-1", 3, 6, FalloCampos::minutos},
        {"Abcdefghijklmnopqrstuvwxy, Abcdefghijklmnopqrstuvwxy", "7", "30", 3, 115, FalloCampos::ninguno},
        {"Abcdefghijklmnopqrstuvwxyz, Ann", "7", "30", 3, 6, FalloCampos::nombre_largo},
        {"Lee,  Abcdefghijklmnopqrstuvwxyz ", "7", "30", 3, 6, FalloCampos::nombre_largo},
        {"Lee, Ann", "7", "30", 3, 116, FalloCampos::lugar_largo},   // with ",IE/Ireland": 127
    };
    for (const Caso& c : casos) {
        CamposNatales k;
        k.nombre = c.nombre;
        k.hora = c.hora;
        k.minutos = c.minutos;
        k.tipo_hora = c.tipo;
        // Place and country share one 126-byte field with a comma between them. A place of 115
        // letters plus the comma plus the ten of "IE/Ireland" fills it exactly; one more letter
        // would be cut off in the record, so it is refused.
        k.lugar = std::string(c.lugar, 'p');
        k.pais = "IE/Ireland";
        EXPECT_EQ(revisa_guardado(k), c.f) << c.nombre << " " << c.hora << ":" << c.minutos << " " << c.lugar;
    }
}

// ---------------------------------------------------------------- the file

class ArchivoPersonas : public ConCarpeta {
protected:
    std::string ruta() const { return carpeta->archivo("natal.nat"); }
    // The tail is written raw after the last record; a tail shorter than a record stands for one
    // that was written only in part.
    void escribe(const std::vector<RegistroNatal>& v, const std::string& cola = "") {
        carpeta->escribe("natal.nat", bytes_de(v) + cola);
    }
};

TEST_F(ArchivoPersonas, OneRecordWrittenInPlaceOrAppended) {
    const RegistroNatal a = persona("Alcott", "Mira"), b = persona("Brennan", "Oisin"), c = persona("Cole", "Ida");
    escribe({a, b}, "PART");   // a part record at the end
    // A part record is not counted, so the next free record number here is 3.
    ASSERT_EQ(lee_personas(ruta()).size(), 2u);
    EXPECT_TRUE(guarda_persona(ruta(), 2, c));
    // Replacing a record in place must leave the bytes after it alone, even those that make up no
    // whole record.
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({a, c}) + "PART");
    EXPECT_TRUE(guarda_persona(ruta(), 3, b));   // appending covers the part record
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({a, c, b}));
    // Record numbers start at 1, and the highest one accepted is the count plus one. With three
    // records, 4 would append, while 5 would leave a gap and 0 names no record; both are refused
    // without touching the file.
    EXPECT_FALSE(guarda_persona(ruta(), 5, b));
    EXPECT_FALSE(guarda_persona(ruta(), 0, b));
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({a, c, b}));
    // a new file
    EXPECT_TRUE(guarda_persona(carpeta->archivo("otro.nat"), 1, a));
    EXPECT_EQ(carpeta->lee("otro.nat"), bytes_registro(a));
}

TEST_F(ArchivoPersonas, AFailedWriteLeavesTheFileWhole) {
    const RegistroNatal a = persona("Alcott", "Mira"), b = persona("Brennan", "Oisin");
    escribe({b, a});
    // the disk refuses the temporary file
    const FalloDisco lleno(ruta(), PasoArchivo::abre, ENOSPC);
    EXPECT_FALSE(guarda_persona(ruta(), 1, a));
    // Set to true beforehand, so the false expected below must come from the call.
    bool escrito = true;
    nucleo().reg_natal = a;
    // The result is a position counted from 0, unlike the record numbers of guarda_persona and
    // borra_personas, which count from 1. Had the sort reached the disk, Alcott would be at 0; as
    // the file keeps its old order, the answer is 1.
    EXPECT_EQ(ordena_cartas(ruta(), &escrito), 1);   // where it is in the file as it stays
    EXPECT_FALSE(escrito);
    std::vector<int> quitados = borra_personas(ruta(), "Alcott", "Mira", &escrito);
    EXPECT_FALSE(escrito);
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({b, a}));
}

TEST_F(ArchivoPersonas, AFileThatCannotBeReadIsNeverReplacedByOneRecord) {
    const RegistroNatal a = persona("Alcott", "Mira"), b = persona("Brennan", "Oisin");
    escribe({b, a});
    {
        // The failure object lives to the end of this block, so the file is compared after it is
        // gone.
        const FalloDisco ilegible(ruta(), PasoArchivo::lee, EIO);
        // If a file that cannot be read were taken for an empty one, writing record 1 would leave
        // a file of one person and lose the others. The call has to fail instead and give the
        // unreadable file as its cause.
        EXPECT_FALSE(guarda_persona(ruta(), 1, persona("Cole", "Ida")));
        EXPECT_EQ(ultima_causa_fallo(), CausaFallo::ilegible);
        bool escrito = true;
        nucleo().reg_natal = a;
        // The returned positions do not matter here; what counts is that neither sorting nor
        // deleting writes back a list it could not read.
        ordena_cartas(ruta(), &escrito);
        borra_personas(ruta(), "Alcott", "Mira", &escrito);
    }
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({b, a}));
}

// A file whose records hold any bytes (here the mark a number that is not finite leaves in
// a text) is still sorted, thinned and written to; only a new record holding the mark is
// refused, with its cause.
TEST_F(ArchivoPersonas, OldRecordsOfAnyBytesAreKeptAndOnlyANewOneIsChecked) {
    RegistroNatal raro = persona("Zeno", "Ulla");
    // The mark is put into the field directly, because the record has to look like one that was
    // already lying in the file.
    asigna(raro.Lugar, std::string(kTextoNoFinito) + ",Spain");
    const RegistroNatal a = persona("Alcott", "Mira"), b = persona("Brennan", "Oisin");
    escribe({raro, b, a});
    bool escrito = false;
    nucleo().reg_natal = a;
    EXPECT_EQ(ordena_cartas(ruta(), &escrito), 0);
    EXPECT_TRUE(escrito);
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({a, b, raro}));
    // The number refers to the file as the sort above left it, where Brennan stands second.
    EXPECT_EQ(borra_personas(ruta(), "Brennan", "Oisin", &escrito), std::vector<int>{2});
    EXPECT_TRUE(escrito);
    // Two records remain after the deletion, so 3 appends. The marked record before it is carried
    // along and not checked again.
    EXPECT_TRUE(guarda_persona(ruta(), 3, b));
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({a, raro, b}));
    // a new record with the mark is not stored
    EXPECT_FALSE(guarda_persona(ruta(), 1, raro));
    EXPECT_EQ(ultima_causa_fallo(), CausaFallo::no_finito);
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({a, raro, b}));
}

TEST_F(ArchivoPersonas, OpeningMakesAMissingFileAndRefusesAFolder) {
    EXPECT_TRUE(abre_archivo_personas(carpeta->archivo("nuevo.nat")));
    EXPECT_TRUE(std::filesystem::exists(carpeta->archivo("nuevo.nat")));
    EXPECT_EQ(std::filesystem::file_size(carpeta->archivo("nuevo.nat")), 0u);
    // A missing folder is not made on the way: the file is created only where its folder already
    // exists.
    EXPECT_FALSE(abre_archivo_personas(carpeta->archivo("no/existe.nat")));
    std::filesystem::create_directory(carpeta->archivo("carpeta.nat"));
    EXPECT_FALSE(abre_archivo_personas(carpeta->archivo("carpeta.nat")));
}

TEST(Personas, SortedBySurnameWithAccentsFolded) {
    // The names are in single-byte Windows characters: \xC1 is A with acute, \xD1 is N with tilde
    // and \x8A is S with caron. In the last surname the literal is cut after \xF1 because the e
    // that follows would be read as another hex digit.
    std::vector<RegistroNatal> v = {persona("Zamora", "Luis"),  persona("de Soto", "Ana"), persona("Bravo", "Eva"),
                                    persona("\xC1vila", "Tom\xE1s"), persona("Avila", "Rosa"), persona("Bravo", "Al"),
                                    persona("\x8Aimi\xE6", "Ivo"),   persona("Smith", "Jo"),  persona("\xD1u\xF1" "ez", "Pia")};
    ordena_personas(v);
    // Avila and Ávila keep their order; capitals before small letters; S caron after
    // every plain letter, as its own character code; equal surnames keep their order.
    EXPECT_EQ(apellidos(v), (std::vector<std::string>{"\xC1vila", "Avila", "Bravo", "Bravo", "\xD1u\xF1" "ez",
                                                      "Smith", "Zamora", "de Soto", "\x8Aimi\xE6"}));
    // Eva came before Al in the input and still does: first names are not used to break a tie
    // between equal surnames, so the sort has to be stable.
    EXPECT_EQ(nombre_limpio(campo(v[2].Nombre)), "Eva");
    EXPECT_EQ(nombre_limpio(campo(v[3].Nombre)), "Al");
}

TEST_F(ArchivoPersonas, SortingTheFileFindsTheCurrentPerson) {
    const RegistroNatal z = persona("Zamora", "Luis"), a = persona("\xC1vila", "Tom\xE1s"), b = persona("Bravo", "Eva");
    escribe({z, a, b}, "PART");
    nucleo().reg_natal = b;
    // Emptying the photo makes the current person differ from the record in the file, so a search
    // that compared whole records would not find her.
    asigna(nucleo().reg_natal.Foto, "");   // only the names count
    bool escrito = false;
    EXPECT_EQ(ordena_cartas(ruta(), &escrito), 1);
    EXPECT_TRUE(escrito);
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({a, b, z}) + "PART");   // the file keeps its length
    // After sorting, the current person is loaded again from the file, which brings back the photo
    // emptied above.
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(b));
    nucleo().reg_natal = persona("Nadie", "Sin");
    // When nobody in the file has the current name the result is -1, and the last record of the
    // sorted file, Zamora here, becomes the current person.
    EXPECT_EQ(ordena_cartas(ruta()), -1);
    EXPECT_EQ(bytes_registro(nucleo().reg_natal), bytes_registro(z));   // the last one
}

TEST_F(ArchivoPersonas, DeletingRemovesEveryRecordOfTheName) {
    // The first two share a name and differ in the year, and both must go, since a deletion looks
    // at the names alone. Bo Lee shares just the surname and stays.
    const RegistroNatal a = persona("Lee", "Ann", "1950"), b = persona("Lee", "Ann", "1960"), c = persona("Lee", "Bo"),
                        d = persona("Moss", "Kay");
    escribe({a, c, b, d});
    bool escrito = false;
    // The numbers returned are those the records had before the deletion, in rising order, so that
    // the caller can work out with ultimo_tras_borrar where its current person has moved.
    EXPECT_EQ(borra_personas(ruta(), "Lee", "Ann", &escrito), (std::vector<int>{1, 3}));
    EXPECT_TRUE(escrito);
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({c, d}));
    // a name found nowhere leaves the file untouched and no scratch file behind
    EXPECT_TRUE(borra_personas(ruta(), "lee", "bo").empty());
    EXPECT_EQ(carpeta->lee("natal.nat"), bytes_de({c, d}));
    // Scratch files carry "vktmp" in their names, so a name left in the folder with that text
    // would show that a rewrite had been started and not tidied up.
    for (const auto& f : std::filesystem::directory_iterator(carpeta->ruta()))
        EXPECT_EQ(f.path().filename().string().find("vktmp"), std::string::npos);
}

// Record numbers past 32,767: nothing is left out, overwritten or dropped.
TEST_F(ArchivoPersonas, AFileOfMoreThan32767PersonsLosesNone) {
    const int total = 32800;
    const RegistroNatal a = persona("Alcott", "Mira"), x = persona("Lee", "Ann"), z = persona("Zamora", "Luis"),
                        n = persona("Moss", "Kay");
    std::string b;
    b.reserve(static_cast<size_t>(total + 1) * kTamRegistro);
    // The bulk of the file is one person repeated, with Lee and Zamora as the last two. Any loss
    // or overwriting near the end then shows in bytes that differ from the filler.
    for (int i = 0; i < total - 2; ++i) b += bytes_registro(a);
    b += bytes_de({x, z});
    carpeta->escribe("natal.nat", b);
    EXPECT_EQ(cuenta_registros(ruta()), total);
    EXPECT_EQ(lee_personas(ruta()).size(), static_cast<size_t>(total));
    RegistroNatal r;
    ASSERT_TRUE(lee_registro(ruta(), total, r));
    EXPECT_EQ(bytes_registro(r), bytes_registro(z));

    // a new person goes after the last one, over nobody
    EXPECT_TRUE(guarda_persona(ruta(), cuenta_registros(ruta()) + 1, n));
    EXPECT_EQ(carpeta->lee("natal.nat"), b + bytes_registro(n));

    // deleting one person keeps every other
    bool escrito = false;
    // Lee is record 32,799, a number a signed 16-bit integer cannot hold.
    EXPECT_EQ(borra_personas(ruta(), "Lee", "Ann", &escrito), (std::vector<int>{total - 1}));
    EXPECT_TRUE(escrito);
    std::string d = carpeta->lee("natal.nat");
    ASSERT_EQ(d.size(), static_cast<size_t>(total) * kTamRegistro);
    // One record was added and one removed, so the size is again that of 32,800 records, and the
    // last two are now Zamora and the appended Moss.
    EXPECT_EQ(d.substr(static_cast<size_t>(total - 2) * kTamRegistro), bytes_de({z, n}));

    // sorting takes in the whole file
    nucleo().reg_natal = n;
    // The 32,798 Alcotts sort first and fill positions 0 to 32,797, so Moss lands at 32,798, which
    // is total - 2, with Zamora after it.
    EXPECT_EQ(ordena_cartas(ruta()), total - 2);
    d = carpeta->lee("natal.nat");
    EXPECT_EQ(d.substr(static_cast<size_t>(total - 2) * kTamRegistro), bytes_de({n, z}));
}

TEST(Personas, CurrentPersonAfterADeletion) {
    struct Caso { int ultimo; std::vector<int> quitados; int nuevo; };
    // The number drops by one for each deleted record at or before it and never goes below 1. From
    // 6, deleting 2 and 4 gives 4; from 5, deleting 7 changes nothing; from 3, deleting 1, 2 and 3
    // would give 0 and is held at 1.
    const Caso casos[] = {
        {5, {2}, 4},   {5, {7}, 5},   {5, {5}, 4},    {1, {1}, 1},    {5, {}, 5},
        {1, {}, 1},    {6, {2, 4}, 4}, {4, {2, 4}, 2}, {3, {1, 2, 3}, 1},
    };
    for (const Caso& c : casos) EXPECT_EQ(ultimo_tras_borrar(c.ultimo, c.quitados), c.nuevo) << c.ultimo;
}

// Record numbers beyond 16 bits stay as they are: a file of 99,999 persons names its last
// one; a value no record number can have reads as none.
TEST_F(ArchivoPersonas, LastPersonNumber) {
    struct Caso { const char* valor; int n; };
    // Fractions are rounded with halves going to the even number: 3.5 gives 4, but 2.5 gives 2 and
    // 40000.5 gives 40000. An empty text, a word, zero and a number too large all read as record
    // 1.
    const Caso casos[] = {{" 7", 7},     {"0", 1},         {"", 1},          {" 99999", 99999}, {"40000.5", 40000},
                          {"3.5", 4},    {"2.5", 2},       {"-2", -2},       {"1e12", 1},       {"abc", 1}};
    for (const Caso& c : casos) {
        escribe_prefer("Nombres", "ultimo", c.valor);
        EXPECT_EQ(ultimo_nombre(), c.n) << c.valor;
    }
}

// ---------------------------------------------------------------- entry rules

TEST(Personas, EntryRulesOfTheBoxes) {
    using C = CajaNatal;
    // The month and year matter to the day box alone, whose limit depends on them; the other boxes
    // are tested with both left empty.
    struct Caso { C caja; const char* texto; bool queda; const char* mes; const char* anio; };
    // A text is judged by the number it starts with, so "abc" counts as 0: the year range, -999 to
    // 9999, takes it and the month range does not. Day fractions are judged once rounded, 0.6 as 1
    // and 31.5 as 32, and a year of 2000.6 counts as 2001, which has no 29 February.
    const Caso casos[] = {
        {C::hora, "0", true, "", ""},       {C::hora, "12", true, "", ""},      {C::hora, "13", false, "", ""},
        {C::hora, "-1", false, "", ""},     {C::hora, "", true, "", ""},
        {C::anio, "-999", true, "", ""},    {C::anio, "9999", true, "", ""},    {C::anio, "10000", false, "", ""},
        {C::anio, "abc", true, "", ""},     {C::mes, "abc", false, "", ""},     {C::mes, "12", true, "", ""},
        {C::mes, "0", false, "", ""},       {C::mes, "13", false, "", ""},
        {C::dia, "29", true, "2", "1900"},  {C::dia, "29", true, "2", "-4"},    {C::dia, "29", false, "2", "2001"},
        {C::dia, "29", false, "2", "2000.6"}, {C::dia, "29", true, "2", "2000.4"},
        {C::dia, "28", true, "2", "2001"}, {C::dia, "1", false, "", ""},
        {C::dia, "1", false, "0", ""},      {C::dia, "1", false, "13", ""},     {C::dia, "1", false, "2.5", "2000"},
        {C::dia, "0.6", true, "1", ""},     {C::dia, "31.5", false, "1", ""},   {C::dia, "30.5", true, "4", ""},
        {C::dia, "31", false, "4", ""},     {C::dia, "1e30", false, "1", ""},
        {C::minutos, "59.5", false, "", ""}, {C::minutos, "-0.5", false, "", ""}, {C::minutos, "30.5", true, "", ""},
        {C::minutos, "5a", true, "", ""},   {C::segundos, "60", false, "", ""},
        // zone offsets that exist: UTC-12 is +12 here, UTC+14 is -14
        {C::huso_hor, "-11", true, "", ""}, {C::huso_hor, "-12", true, "", ""}, {C::huso_hor, "-13", true, "", ""},
        {C::huso_hor, "-14", true, "", ""}, {C::huso_hor, "12", true, "", ""},  {C::huso_hor, "-15", false, "", ""},
        {C::huso_hor, "13", false, "", ""}, {C::huso_hor, "-0", true, "", ""},
        {C::lon_gra, "179", true, "", ""},  {C::lon_gra, "180", false, "", ""}, {C::lat_gra, "89", true, "", ""},
        {C::lat_gra, "90", false, "", ""},  {C::lat_ns, "N", true, "", ""},     {C::lat_ns, "n", false, "", ""},
        {C::lat_ns, "NS", false, "", ""},   {C::lon_ew, "W", true, "", ""},     {C::lon_ew, "e", false, "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(valor_aceptado(c.caja, c.texto, c.mes, c.anio), c.queda)
            << static_cast<int>(c.caja) << " " << c.texto << " month " << c.mes << " year " << c.anio;
    EXPECT_FALSE(marca_cambio(C::hora));
    EXPECT_TRUE(marca_cambio(C::anio));
}

// ---------------------------------------------------------------- the place look-up

TEST(Personas, CoordinatesAndZoneForTheBoxes) {
    struct Caso { float minutos; long g; int m; int s; };
    // The sign is dropped, as the hemisphere has a box of its own. For 52.37306 degrees the
    // remainder is 22.3836 minutes, and .3836 of a minute gives 23 seconds. At 174.78333 the
    // remainder is 46.9998 minutes, which must come out as 47 and 0, never as 46 with 60 seconds.
    const Caso casos[] = {
        {static_cast<float>(40.4 * 60), 40, 24, 0},
        {static_cast<float>(174.78333 * 60), 174, 47, 0},   // the atlas's 174.78333 is 174 47'
        {static_cast<float>(-41.3 * 60), 41, 18, 0},
        {static_cast<float>(52.37306 * 60), 52, 22, 23},
        {0.0f, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        GradosMinutos g = grados_minutos(c.minutos);
        EXPECT_EQ(g.grados, c.g) << c.minutos;
        EXPECT_EQ(g.minutos, c.m) << c.minutos;
        EXPECT_EQ(g.segundos, c.s) << c.minutos;
    }
    struct Zona { float z; const char* horas; const char* minutos; };
    // The sign goes with the hours and the minutes never carry one, so minus half an hour is "-0"
    // and " 30". Positive numbers have a leading blank in place of the sign.
    const Zona zonas[] = {{5, " 5", " 0"},       {-1, "-1", " 0"},   {-0.5f, "-0", " 30"}, {-13, "-13", " 0"},
                          {3.5f, " 3", " 30"},   {-5.75f, "-5", " 45"}, {0, " 0", " 0"},
                          // minutes that round to 60 are the next whole hour, not a minutes box
                          // the entry rule empties (Sitka, 1867: 9 h 59 min 36 s)
                          {9.99333f, " 10", " 0"}, {-4.995f, "-5", " 0"}, {-0.9995f, "-1", " 0"},
                          {0.9995f, " 1", " 0"}};
    for (const Zona& z : zonas) {
        std::string h, m;
        texto_zona(z.z, h, m);
        EXPECT_EQ(h, z.horas) << z.z;
        EXPECT_EQ(m, z.minutos) << z.z;
    }
}

TEST(Personas, InstantOfThePlaceLookUp) {
    CamposNatales c;
    c.anio = "2020.4";
    c.mes = "3";
    c.dia = "29";
    c.hora = "1";
    c.ampm = "PM";
    c.minutos = "30";
    c.segundos = "0";
    c.tipo_hora = 3;
    InstanteLocal t = instante_busqueda(c);
    EXPECT_EQ(t.anio, 2020);
    EXPECT_EQ(t.hora, 13);   // the afternoon, not one in the morning
    EXPECT_EQ(t.minuto, 30);
    // 59.5 minutes are 59 minutes 30 seconds; with 45 seconds more that makes 60 minutes 15
    // seconds, so 1 PM moves on to 14:00 and the carry reaches the hour.
    c.minutos = "59.5";      // a fractional minute with its seconds
    c.segundos = "45";
    t = instante_busqueda(c);
    EXPECT_EQ(t.hora, 14);
    EXPECT_EQ(t.minuto, 0);
    c.hora = "12";
    c.ampm = "AM";
    c.minutos = "5";
    c.segundos = "0";
    t = instante_busqueda(c);
    EXPECT_EQ(t.hora, 0);
    // An unknown time replaces the hour with 12 whatever the hour box holds, here 12 AM, while the
    // 5 minutes typed stay.
    c.tipo_hora = 0;         // unknown: noon
    t = instante_busqueda(c);
    EXPECT_EQ(t.hora, 12);
    EXPECT_EQ(t.minuto, 5);
}

TEST(Personas, LinesOfTheDropDownList) {
    // The list shows at least eight lines, even for three entries, and beyond that one line per
    // entry until the room runs out. The room is 7380 - 75 - 315 = 6990; 35 lines take 6825 of it
    // and a 36th would need 7020.
    EXPECT_EQ(lineas_lista(3, 7380, 75, 315, 13), 8);
    EXPECT_EQ(lineas_lista(8, 7380, 75, 315, 13), 8);
    EXPECT_EQ(lineas_lista(20, 7380, 75, 315, 13), 20);
    EXPECT_EQ(lineas_lista(500, 7380, 75, 315, 13), 35);   // 6990 twips of 195-twip lines
}

}  // namespace
