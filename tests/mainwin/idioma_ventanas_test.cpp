// Every caption a user sees in the program's windows comes from the language file: with a
// language file whose every text is marked, each visible menu, label, button, frame and
// tool tip that holds a word carries the mark. (The graph window has tests of its own.)
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aspectarian/ui/FormAspectario.h"
#include "core/ui/FormAtlas.h"
#include "core/ui/FormDonar.h"
#include "core/ui/FormNombre.h"
#include "graph/ui/Asiste.h"
#include "graph/ui/Comun.h"
#include "graph/ui/MezclaGraf.h"
#include "platform/qt/texto_qt.h"
#include "render/ui/DefAspNat.h"
#include "render/ui/PrCarta.h"
#include "render/ui/Tv2.h"
#include "techniques/ui/EntraPrognosis.h"
#include "techniques/ui/FormZenith.h"
#include "tests/mainwin/ventana_prueba.h"
#include "wave/ui/EntraFuturo.h"
#include "wave/ui/Facil.h"

namespace {

constexpr char kMarca[] = "\xAB";   // a left guillemet in Windows-1252

// The shipped language file with every text of the sections the windows read marked at its
// start (the aspect names and colours of [Aspectos] are data, left as they are).
std::string idioma_marcado(const std::string& original) {
    std::string r, seccion;
    size_t i = 0;
    while (i < original.size()) {
        size_t fin = original.find('\n', i);
        if (fin == std::string::npos) fin = original.size();
        std::string linea = original.substr(i, fin - i);
        i = fin + 1;
        if (!linea.empty() && linea[0] == '[') seccion = linea;
        const size_t igual = linea.find('=');
        if (igual != std::string::npos && linea[0] != ';' && seccion.rfind("[Aspectos]", 0) != 0)
            linea.insert(igual + 1, kMarca);
        r += linea + "\n";
    }
    return r;
}

bool tiene_letra(const QString& t) {
    for (const QChar c : t)
        if (c.isLetter()) return true;
    return false;
}

class IdiomaVentanas : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        carpeta->escribe("velkac_en.ini", idioma_marcado(carpeta->lee("velkac_en.ini")));
    }

    // The captions of w a user sees that hold a word and lack the mark, "kind name: text".
    static std::vector<std::string> sin_marca(QWidget& w, const std::vector<std::string>& datos) {
        std::vector<std::string> r;
        const QString marca = a_qstring(kMarca);
        auto mira = [&](const char* clase, const QObject* o, const QString& t) {
            for (const std::string& d : datos)
                if (o->objectName().toStdString() == d) return;
            if (tiene_letra(t) && !t.contains(marca))
                r.push_back(std::string(clase) + " " + o->objectName().toStdString() + ": " + de_qstring(t));
        };
        for (QAction* a : w.findChildren<QAction*>())
            if (a->isVisible() && !a->isSeparator()) {
                mira("menu", a, a->text());
                mira("tip", a, a->toolTip());
            }
        for (QMenu* m : w.findChildren<QMenu*>()) mira("menu", m, m->title());
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisibleTo(&w)) continue;
            if (auto* l = qobject_cast<QLabel*>(c)) mira("label", l, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(c)) mira("button", b, b->text());
            if (auto* g = qobject_cast<QGroupBox*>(c)) mira("frame", g, g->title());
            mira("tip", c, c->toolTip());
        }
        return r;
    }
};

TEST_F(IdiomaVentanas, CadaCaptionVieneDelArchivoDeIdioma) {
    tv& t = crea();
    t.show();
    struct Caso {
        const char* ventana;
        std::function<std::unique_ptr<QWidget>()> crea;
        std::vector<std::string> datos;   // controls that show data, not captions
    };
    const std::vector<Caso> casos = {
        {"EntraFuturo", [] { return std::make_unique<EntraFuturo>(); }, {"Mn500"}},
        {"Entradat", [] { return std::make_unique<Entradat>(); }, {}},
        {"EntraPrognosis", [] { return std::make_unique<EntraPrognosis>(); }, {}},
        {"FormAtlas", [] { return std::make_unique<FormAtlas>(); }, {}},
        {"FormNombre", [] { return std::make_unique<FormNombre>(); }, {}},
        {"FormDonar", [] { return std::make_unique<FormDonar>(); }, {}},
        // the option buttons show the astrology font's glyphs of the points
        {"DefAspNat", [] { return std::make_unique<DefAspNat>(); },
         {"OpPlaneta_0", "OpPlaneta_1", "OpPlaneta_2", "OpPlaneta_3", "OpPlaneta_4", "OpPlaneta_5", "OpPlaneta_6",
          "OpPlaneta_7", "OpPlaneta_8", "OpPlaneta_9", "OpPlaneta_10", "OpPlaneta_11", "OpPlaneta_12"}},
        {"PrCarta", [] { return std::make_unique<PrCarta>(); }, {}},
        {"Tv2", [] { return std::make_unique<Tv2>(); }, {}},
        {"FormZenith", [] { return std::make_unique<FormZenith>(); }, {}},
        {"FormAspectario", [] { return std::make_unique<FormAspectario>(); }, {}},
        {"Facil", [] { return std::make_unique<Facil>(); }, {}},
        {"MezclaGraf", [] { return std::make_unique<MezclaGraf>(); }, {}},
        {"Comun", [] { return std::make_unique<Comun>(); }, {}},
        {"Asiste", [] { return std::make_unique<Asiste>(nullptr, InterruptoresAsiste{}, 3); }, {}},
    };
    EXPECT_EQ(sin_marca(t, {"mn_penultimo"}), std::vector<std::string>{}) << "tv";
    for (const Caso& c : casos) {
        std::unique_ptr<QWidget> w = c.crea();
        EXPECT_EQ(sin_marca(*w, c.datos), std::vector<std::string>{}) << c.ventana;
    }
}

}  // namespace
