// The menu tree of the main window and its captions from the language file.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <vector>

#include "core/estado.h"
#include "core/textos.h"
#include "mainwin/tv.h"
#include "platform/qt/texto_qt.h"

namespace {

// These are bits of DefItem.estado, joined with | and tested one by one with & in crea_menus, so a
// new flag has to take the next free power of two. For example oculto | inactivo is 1 + 2 = 3, an
// item both hidden and disabled, and separador | oculto is 8 + 1 = 9, a hidden line. Plain 0 means
// visible, enabled and without a check mark.
enum : unsigned {
    oculto = 1,      // hidden in the window's definition
    inactivo = 2,    // disabled in the window's definition
    marca = 4,       // carries a check mark that settings or commands set
    separador = 8,
};

// One row of the menu table. The rows are constants filled by position, so a field added or moved
// here shifts the values of each row in kArbol.
struct DefItem {
    // A row may be at most one level deeper than the row before it, but may come back up by any
    // number of levels. A jump from 0 to 2 would leave the item without a parent menu, and
    // crea_menus would then put it on the bar.
    int nivel;               // 0 menu bar, 1 drop-down, 2 submenu
    // Also the key in items_ and menus_ and the command name given to ejecuta, so it has to be
    // unique in the table: a second row with the same name would replace the first in the maps. It
    // can differ from the member's name, as with tv::mn_anio.
    const char* nombre;      // objectName (UTF-8)
    // A pointer to member, since the table is constant and exists apart from any window;
    // this->*miembro picks the field in the window being built or captioned.
    QAction* tv::*miembro;
    // Only this field is tested for null in pon_captions, so a row that gives a section must give
    // a key too.
    const char* seccion;     // caption: language section and key; nullptr keeps the placeholder
    const char* clave;
    unsigned estado;
};

// The tree in menu order. An item followed by items of a deeper level opens a submenu.
// Two captions are composed in pon_captions: MnImprime_carta and Mn_residencia.
constexpr DefItem kArbol[] = {
    {0, "mn_penultimo", &tv::mn_penultimo, nullptr, nullptr, 0},
    {0, "Mn_Archivo", &tv::Mn_Archivo, "Datos Natales", "Archivo", 0},
    {1, "Mn_Guardar_Grafico", &tv::Mn_Guardar_Grafico, "Grafico", "Guardar", oculto | inactivo},
    {1, "Mn_Entra_Datos", &tv::Mn_Entra_Datos, "Datos Natales", "Entrar", 0},
    {1, "mn_Guardar_carta", &tv::mn_Guardar_carta, "Datos Natales", "GuardaCarta", 0},
    {1, "Mn_Temas", &tv::Mn_Temas, "Pantalla", "temas", 0},
    {1, "Mn_conv_atlas", &tv::Mn_conv_atlas, nullptr, nullptr, 0},
    {1, "Mnray", &tv::Mnray, nullptr, nullptr, separador | oculto},
    {1, "Mn_cargar_grafico", &tv::Mn_cargar_grafico, "Grafico", "Cargar", 0},
    {1, "Mn_Cargar_multiple", &tv::Mn_Cargar_multiple, "Pantalla", "cargar_mul", 0},
    {1, "Mn_Datos_Grafico", &tv::Mn_Datos_Grafico, "Grafico", "Datos", 0},
    {1, "Mn_sinastria_archivo", &tv::Mn_sinastria_archivo, "Grafico", "compatarchivo", 0},
    {1, "MnRaya", &tv::MnRaya, nullptr, nullptr, separador},
    {1, "Mn_calcula_media", &tv::Mn_calcula_media, "Pantalla", "Media", 0},
    {1, "Mn_Media_mundial", &tv::Mn_Media_mundial, "Pantalla", "media_mundial", oculto},
    {1, "Mn_investigar", &tv::Mn_investigar, "Pantalla", "invest", 0},
    {1, "Mn_Compilar", &tv::Mn_Compilar, nullptr, nullptr, oculto | inactivo},
    {1, "Mn_Parans", &tv::Mn_Parans, "Pantalla", "parans", 0},
    {1, "Mn_Jugar", &tv::Mn_Jugar, nullptr, nullptr, 0},
    {1, "mn_google_earth", &tv::mn_google_earth, "Datos Natales", "GoogleEarth", 0},
    {1, "mn_procesa_familias", &tv::mn_procesa_familias, "Pantalla", "profamilias", 0},
    {1, "Mn00000", &tv::Mn00000, nullptr, nullptr, separador},
    {1, "MnImprime_carta", &tv::MnImprime_carta, nullptr, nullptr, 0},
    {1, "mn_salir", &tv::mn_salir, "Datos Natales", "Salir", 0},
    {0, "Mn_Grafico_Futuro", &tv::Mn_Grafico_Futuro, "Pantalla", "Velkagraf", 0},
    {0, "Mn_grafacil_futuro", &tv::Mn_grafacil_futuro, "Pantalla", "Velkagraf", 0},
    {1, "Mn_sel_periodo", &tv::Mn_sel_periodo, "Pantalla", "Sel_tiempo", inactivo},
    {1, "Mn000", &tv::Mn000, nullptr, nullptr, separador},
    {1, "Mn_Vg_Personal", &tv::Mn_Vg_Personal, "Pantalla", "personal", 0},
    {2, "mn_2h", &tv::mn_2h, "Pantalla", "2horas", 0},
    {2, "mn_6h", &tv::mn_6h, "Pantalla", "6horas", 0},
    {2, "mn_hoy", &tv::mn_hoy, "Pantalla", "hoy", 0},
    {2, "Mn_3d", &tv::Mn_3d, "Pantalla", "3dias", 0},
    {2, "mn_semana", &tv::mn_semana, "Pantalla", "semana", 0},
    {2, "mn_semanad", &tv::mn_semanad, "Pantalla", "detalle", 0},
    {2, "mn_mes", &tv::mn_mes, "Pantalla", "mes", 0},
    {2, "mn_6mes", &tv::mn_6mes, "Pantalla", "6mes", 0},
    {2, "mn_a\xC3\xB1o", &tv::mn_anio, "Pantalla", "anio", 0},
    {1, "Mn_Vg_Mundial", &tv::Mn_Vg_Mundial, "Pantalla", "mundial", 0},
    {2, "mn_2h_m", &tv::mn_2h_m, "Pantalla", "2horas", 0},
    {2, "mn_6h_m", &tv::mn_6h_m, "Pantalla", "6horas", 0},
    {2, "mn_hoy_m", &tv::mn_hoy_m, "Pantalla", "hoy", 0},
    {2, "Mn_3d_m", &tv::Mn_3d_m, "Pantalla", "3dias", 0},
    {2, "mn_semana_m", &tv::mn_semana_m, "Pantalla", "semana", 0},
    {2, "mn_semana_md", &tv::mn_semana_md, "Pantalla", "detalle", 0},
    {2, "mn_mes_m", &tv::mn_mes_m, "Pantalla", "mes", 0},
    {2, "mn_a\xC3\xB1o_m", &tv::mn_anio_m, "Pantalla", "anio", 0},
    {0, "mn_tipo_carta", &tv::mn_tipo_carta, "Pantalla", "tipoCarta", 0},
    {1, "mn_ecliptica", &tv::mn_ecliptica, "Pantalla", "ecliptica", marca},
    {1, "mn_Ascension_Recta", &tv::mn_Ascension_Recta, "Pantalla", "arecta", marca},
    {1, "mn_Ascension", &tv::mn_Ascension, "Pantalla", "ascension", marca},
    {1, "mn_horizont", &tv::mn_horizont, "Pantalla", "horizont", marca},
    {1, "mn_meridiana", &tv::mn_meridiana, "Pantalla", "meridiana", marca},
    {1, "Mn_lineacoor", &tv::Mn_lineacoor, nullptr, nullptr, separador},
    {1, "mn_helio", &tv::mn_helio, "Pantalla", "carta_helio", marca},
    {1, "mn_zenith", &tv::mn_zenith, "Pantalla", "zenith", 0},
    {0, "mn_Ver", &tv::mn_Ver, "Datos Natales", "Ver", 0},
    {1, "mn_independizar", &tv::mn_independizar, "Pantalla", "indep", 0},
    {1, "Mn_Grafico_Natal", &tv::Mn_Grafico_Natal, "Nombres", "Carta", marca},
    {1, "Mn_ahora", &tv::Mn_ahora, "Pantalla", "imprimeahora", marca},
    {1, "mn_mc_zenith", &tv::mn_mc_zenith, "Pantalla", "mcdistze", marca},
    // set first from [Datos Natales] "Posiciones", then from this key, which stays
    {1, "Mn_Posiciones", &tv::Mn_Posiciones, "Grafico", "datos_carta", 0},
    {1, "Mn_Aspectario", &tv::Mn_Aspectario, "Pantalla", "aspectario", 0},
    {1, "mn_Ver_Reparto", &tv::mn_Ver_Reparto, "Pantalla", "vReparto", marca},
    {1, "Mn_lista_transitos", &tv::Mn_lista_transitos, "Datos Natales", "OpTransitos", 0},
    {1, "Mn_DPrimarias", &tv::Mn_DPrimarias, "Pantalla", "DPrimarias", 0},
    {2, "Mn_Placidus_NO", &tv::Mn_Placidus_NO, "Pantalla", "PlacidusNO", 0},
    {2, "Mn_Placidus_SI", &tv::Mn_Placidus_SI, "Pantalla", "PlacidusSI", 0},
    {2, "Mn_regio_NO", &tv::Mn_regio_NO, "Pantalla", "RegioNO", 0},
    {2, "Mn_Regio_SI", &tv::Mn_Regio_SI, "Pantalla", "RegioSI", 0},
    {1, "mn_grado", &tv::mn_grado, "Pantalla", "unGrado", 0},
    {1, "Mn_armonico", &tv::Mn_armonico, "Mensajes", "armonico", 0},
    {1, "mn_planet_casas", &tv::mn_planet_casas, "Pantalla", "planetascasas", 0},
    {2, "mn_casasnatales_planetasahora", &tv::mn_casasnatales_planetasahora, "Pantalla", "cnpa", 0},
    {2, "mn_casasahora_planetasnatales", &tv::mn_casasahora_planetasnatales, "Pantalla", "capn", 0},
    {2, "mn_casasnatales_planetassinastria", &tv::mn_casasnatales_planetassinastria, "Pantalla", "cnps", 0},
    {2, "mn_casassinastria_planetasnatales", &tv::mn_casassinastria_planetasnatales, "Pantalla", "cspn", 0},
    {1, "MnNada", &tv::MnNada, nullptr, nullptr, separador},
    {1, "Mn_Puntuacion", &tv::Mn_Puntuacion, "Grafico", "puntuacion", 0},
    {2, "Mn_Grafico_natnat", &tv::Mn_Grafico_natnat, "Grafico", "grafnatnat", 0},
    {2, "Mn_Grafico_tranat", &tv::Mn_Grafico_tranat, "Grafico", "graftranat", 0},
    {2, "Mn_Grafico_tratra", &tv::Mn_Grafico_tratra, "Grafico", "graftratra", 0},
    {2, "Mn_Compatibilidad", &tv::Mn_Compatibilidad, "Grafico", "grafsinnat", 0},
    {2, "Mn_Amistad", &tv::Mn_Amistad, "Grafico", "grafamistad", 0},
    {2, "Mn_lista_tran", &tv::Mn_lista_tran, nullptr, nullptr, oculto | inactivo},
    {1, "Mnada", &tv::Mnada, nullptr, nullptr, separador | oculto},
    {0, "mn_Imprimir", &tv::mn_Imprimir, nullptr, nullptr, oculto},
    {0, "Mn_Preferencias", &tv::Mn_Preferencias, "Datos Natales", "Preferencias", 0},
    {1, "Mn_Describe", &tv::Mn_Describe, "Pantalla", "describe_simbol", marca},
    {1, "Mn_Ayuda_SN", &tv::Mn_Ayuda_SN, "Pantalla", "Ayuda_SN", marca},
    {1, "Mn_porcentaje", &tv::Mn_porcentaje, "Pantalla", "porcentaje", marca},
    {1, "Mn_Calcula_detalle", &tv::Mn_Calcula_detalle, nullptr, nullptr, oculto | marca},
    {1, "mn_uso", &tv::mn_uso, "Nombres", "Uso", oculto},
    {2, "Mn_uso_facil", &tv::Mn_uso_facil, "Nombres", "Facil", marca},
    {2, "Mn_uso_avanzado", &tv::Mn_uso_avanzado, "Nombres", "Avanzado", marca},
    {1, "Mn_residencia", &tv::Mn_residencia, nullptr, nullptr, 0},
    {1, "Mn_Aspectos", &tv::Mn_Aspectos, "Datos Natales", "Aspectos", 0},
    {2, "Mn_asp_natales", &tv::Mn_asp_natales, "Pantalla", "De_carta", 0},
    {2, "Mn_asp_ondas", &tv::Mn_asp_ondas, "Pantalla", "De_grafica", oculto},
    {1, "Mn_Sistema_Casas", &tv::Mn_Sistema_Casas, "Casas", "Sistema", 0},
    {2, "mn_Alcabitus", &tv::mn_Alcabitus, "Casas", "Alcabitus", marca},
    {2, "Mn_Campanus", &tv::Mn_Campanus, "Casas", "Campanus", marca},
    {2, "Mn_Iguales", &tv::Mn_Iguales, "Casas", "Iguales", marca},
    {2, "Mn_iguales_cero", &tv::Mn_iguales_cero, "Casas", "igualesCero", marca},
    {2, "Mn_Koch", &tv::Mn_Koch, "Casas", "Koch", marca},
    {2, "Mn_Meridianas", &tv::Mn_Meridianas, "Casas", "Meridianas", marca},
    {2, "Mn_Meridianas_cero", &tv::Mn_Meridianas_cero, "Casas", "MeridianasCero", marca},
    {2, "Mn_Morinus", &tv::Mn_Morinus, "Casas", "Morinus", marca},
    {2, "Mn_Placidus", &tv::Mn_Placidus, "Casas", "Placidus", marca},
    {2, "Mn_Porfirio", &tv::Mn_Porfirio, "Casas", "Porfirio", marca},
    {2, "Mn_Regiomontanus", &tv::Mn_Regiomontanus, "Casas", "Regiomontanus", marca},
    {2, "Mn_Topocentricas", &tv::Mn_Topocentricas, "Casas", "Topocentricas", marca},
    {2, "Mn_Punto_este", &tv::Mn_Punto_este, "Casas", "puntoeste", marca},
    {2, "Mn_Punto_este_cero", &tv::Mn_Punto_este_cero, "Casas", "puntoesteCero", marca},
    {2, "Mn_Solares", &tv::Mn_Solares, "Casas", "Solares", marca},
    {2, "Mn_lunares", &tv::Mn_lunares, "Casas", "Lunares", marca},
    {2, "Mn_lunares_cero", &tv::Mn_lunares_cero, "Casas", "LunaresCero", marca},
    {2, "mn_nodolunares", &tv::mn_nodolunares, "Casas", "nodolunares", marca},
    {2, "Mn_Nodo_Lunares_cero", &tv::Mn_Nodo_Lunares_cero, "Casas", "nodolunaresCero", marca},
    {2, "Mn_aVertex", &tv::Mn_aVertex, "Casas", "avertex", marca},
    {2, "Mn_aVertex_cero", &tv::Mn_aVertex_cero, "Casas", "avertexCero", marca},
    {2, "mn_Nocasas", &tv::mn_Nocasas, "Casas", "Nocasas", marca},
    {1, "Mn_Colores", &tv::Mn_Colores, "Datos Natales", "Colores", 0},
    {2, "Mn_Color_Carta", &tv::Mn_Color_Carta, "Nombres", "Carta", 0},
    {2, "Mn_Color_asp", &tv::Mn_Color_asp, "Datos Natales", "Aspectos", 0},
    {2, "Mn_color_graf", &tv::Mn_color_graf, "grafico", "mezclar", 0},
    {0, "Mn_Archivo_Aspectos", &tv::Mn_Archivo_Aspectos, "Pantalla", "fileasp", 0},
    {0, "Mn_Help", &tv::Mn_Help, "Pantalla", "Ayuda", 0},
    {1, "Mn_manual", &tv::Mn_manual, "Pantalla", "manual", 0},
    {1, "mn_glosario", &tv::mn_glosario, "Pantalla", "glosario", 0},
    {1, "mn_ay0", &tv::mn_ay0, nullptr, nullptr, separador},
    {1, "mn_acerca", &tv::mn_acerca, "Mensajes", "acercade0", 0},
    {0, "mn_lee_esto", &tv::mn_lee_esto, "Mensajes", "leeEsto", 0},
};
// Taken from the array itself, so rows can be added or removed without touching a count;
// crea_menus needs it to know when there is no next row to look at.
constexpr int kItems = static_cast<int>(sizeof kArbol / sizeof kArbol[0]);

// The items of house systems 1 to 22 (SistemaCasas).
constexpr QAction* tv::*kSistemas[23] = {
    nullptr,
    &tv::Mn_Campanus,     &tv::Mn_Iguales,        &tv::Mn_Koch,            &tv::Mn_Meridianas,
    &tv::Mn_Morinus,      &tv::Mn_Placidus,       &tv::Mn_Porfirio,        &tv::Mn_Regiomontanus,
    &tv::Mn_Topocentricas, &tv::Mn_Solares,       &tv::mn_Nocasas,         &tv::mn_Alcabitus,
    &tv::Mn_aVertex,      &tv::mn_nodolunares,    &tv::Mn_lunares,         &tv::Mn_lunares_cero,
    &tv::Mn_Nodo_Lunares_cero, &tv::Mn_aVertex_cero, &tv::Mn_iguales_cero, &tv::Mn_Punto_este,
    &tv::Mn_Punto_este_cero, &tv::Mn_Meridianas_cero,
};

}  // namespace

// Lists the names in menu order, submenu titles, separators and hidden items included. It reads
// the table alone, so the menus need not have been created.
std::vector<std::string> tv::nombres_items() {
    std::vector<std::string> v;
    for (const DefItem& d : kArbol) v.emplace_back(d.nombre);
    return v;
}

// Builds the tree in one pass over kArbol: the row's level finds its parent among the open
// submenus, and the next row's level tells whether it opens a submenu itself. Run it once, before
// pon_captions, item_sistema or any command that uses the action members; a second run would
// append another tree to the same bar and point the members at that one.
void tv::crea_menus() {
    QMenuBar* barra = menuBar();
    barra->setObjectName("barra_menus");
    std::vector<QMenu*> padres;   // the open submenu of each level
    for (int i = 0; i < kItems; ++i) {
        const DefItem& d = kArbol[i];
        // Decoded as UTF-8 because two names hold a non-ASCII letter; activa_sistema gets the same
        // bytes back from objectName with toStdString.
        const QString nombre = QString::fromUtf8(d.nombre);
        // The captions of the window's definition are placeholders; all but "<<" are
        // replaced from the language file or never seen.
        const QString provisional = d.miembro == &tv::mn_penultimo ? QString("<<") : "[" + nombre + "]";
        // Closes the submenus of this level and deeper. After the last period of Mn_Vg_Personal
        // (level 2) two submenus are open; Mn_Vg_Mundial at level 1 cuts the list to one,
        // Mn_grafacil_futuro, which becomes its parent.
        padres.resize(d.nivel);
        // Null stands for the menu bar, which is not a QMenu and so is handled apart below.
        QMenu* padre = d.nivel > 0 ? padres[d.nivel - 1] : nullptr;
        // The bounds test comes first because the last row has no successor. Mn_Help (0) is
        // followed by Mn_manual (1) and becomes a menu; Mn_Archivo_Aspectos (0) is followed by
        // Mn_Help (0) and stays a plain action on the bar.
        const bool con_submenu = i + 1 < kItems && kArbol[i + 1].nivel > d.nivel;
        QAction* a = nullptr;
        if (con_submenu) {
            // The Qt parent owns the new menu and deletes it, so nothing here is freed by hand.
            QMenu* m = padre ? new QMenu(provisional, padre) : new QMenu(provisional, barra);
            m->setObjectName(nombre);
            if (padre)
                padre->addMenu(m);
            else
                barra->addMenu(m);
            // The action that stands for the submenu in its parent. With it, captions, visibility
            // and enabling work the same way for submenus and plain items.
            a = m->menuAction();
            menus_[d.nombre] = m;
            // The list now holds nivel + 1 menus, so a following row one level deeper finds this
            // one at padres[nivel - 1], counted with its own level.
            padres.push_back(m);
            // Opening a menu runs its item's command (leaving the colour mode, for example).
            connect(m, &QMenu::aboutToShow, this, [this, n = std::string(d.nombre)] { ejecuta(n); });
        } else {
            // Both branches are cast because QMenu* and QMenuBar* are unrelated pointer types that
            // the conditional operator cannot bring to a common one.
            QObject* dueno = padre ? static_cast<QObject*>(padre) : static_cast<QObject*>(barra);
            // a separator with a text would show it as a heading
            a = new QAction(d.estado & separador ? QString() : provisional, dueno);
            if (d.estado & separador) a->setSeparator(true);
            if (padre)
                padre->addAction(a);
            else
                barra->addAction(a);
            // A separator has no command to run, but it is still entered in its member and in
            // items_ below, so it can be hidden or shown like the others.
            if (!(d.estado & separador)) {
                // Qt has already flipped a checkable item when triggered arrives. Clicking an
                // unchecked item gives marcada = true, and setChecked(false) restores it;
                // setChecked does not emit triggered, so this does not loop. The lambda keeps its
                // own copy of the name.
                connect(a, &QAction::triggered, this, [this, a, n = std::string(d.nombre)](bool marcada) {
                    // A check mark is the command's to set, never the click's.
                    if (a->isCheckable()) a->setChecked(!marcada);
                    // Runs after the mark is restored, so the command sees the state from before
                    // the click.
                    ejecuta(n);
                });
            }
        }
        // activa_sistema hands this name to ejecuta, so it must stay equal to the table's name. A
        // submenu's QMenu and its action share it.
        a->setObjectName(nombre);
        // Without the marca flag setChecked shows no mark, so the items marked by
        // pon_carta_mostrada and sistema_casas_Click need it. No mark is set here.
        a->setCheckable((d.estado & marca) != 0);
        // On a submenu title this hides the whole branch: while mn_uso is hidden, its two items
        // cannot be reached through the menu although their own rows are not hidden.
        if (d.estado & oculto) a->setVisible(false);
        if (d.estado & inactivo) a->setEnabled(false);
        // From here on the rest of the class can reach the item through its named member.
        this->*d.miembro = a;
        // Submenu titles go in as well, so their names are found in both maps.
        items_[d.nombre] = a;
    }
}

// Only sets texts, so it can be run again when the language or the residence changes. It uses the
// action members without a null test and therefore needs crea_menus to have run.
void tv::pon_captions() {
    // Separators have no section and keep their empty text, which a caption would turn into a
    // heading. Setting the text of a submenu's action changes the menu's title.
    for (const DefItem& d : kArbol)
        if (d.seccion) (this->*d.miembro)->setText(idioma(d.seccion, d.clave));
    MnImprime_carta->setText(
        a_qstring(texto_idioma("Pantalla", "Imprimir") + " " + texto_idioma("Pantalla", "Imprimecarta")));
    // The brackets show the residence setting as it is at this moment, the same one carta_ahora
    // reads; after a change the caption stays old until this runs again. An empty setting shows as
    // [].
    Mn_residencia->setText(
        a_qstring(texto_idioma("Pantalla", "residen") + " [" + lee_prefer("Predic", "reside") + "]"));
}

// Finds plain items, separators and submenu titles by table name, and gives null for an unknown
// one. It uses find because indexing the map would insert an empty entry.
QAction* tv::item(const std::string& nombre) const {
    auto i = items_.find(nombre);
    return i == items_.end() ? nullptr : i->second;
}

// Only rows that open a submenu are here: mn_salir gives null although item finds it.
QMenu* tv::menu(const std::string& nombre) const {
    auto i = menus_.find(nombre);
    return i == menus_.end() ? nullptr : i->second;
}

// Turns a house system code, as sistema_casas_Click writes it to [Casas] sistema, into its menu
// item: 2 gives Mn_Iguales, 11 gives mn_Nocasas. Null means the code is outside 1 to 22.
// quita_marcas_casas walks the same range without testing for null, so its limit, this check and
// the table must change together.
QAction* tv::item_sistema(int codigo) const {
    // Code 0 would pick the null entry at the head of kSistemas, and 23 would read past its end.
    if (codigo < 1 || codigo > 22) return nullptr;
    // The table is ordered by code, not by menu position: mn_Alcabitus comes first in the menu but
    // has code 12.
    return this->*kSistemas[codigo];
}
