#pragma once
// The white a printed PDF leaves around its ink: each page rendered with pdftoppm and the
// distance from each edge of the sheet to the nearest inked pixel, in millimetres.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

struct MargenesTinta {
    double izquierda, arriba, derecha, abajo;   // mm
};

// The margins of every page of the PDF (a page with no ink gives the full sheet); nullopt
// when pdftoppm is missing or fails.
inline std::optional<std::vector<MargenesTinta>> margenes_de_tinta(const std::string& pdf) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) return std::nullopt;
    QTemporaryDir dir;
    constexpr int kDpi = 100;
    if (QProcess::execute(pdftoppm, {"-r", QString::number(kDpi), "-png", QString::fromStdString(pdf),
                                     dir.path() + "/p"}) != 0)
        return std::nullopt;
    std::vector<MargenesTinta> r;
    for (int n = 1; n < 1000; ++n) {
        QImage im;
        for (const QString& nombre : {QString("/p-%1.png").arg(n), QString("/p-%1.png").arg(n, 2, 10, QChar('0')),
                                      QString("/p-%1.png").arg(n, 3, 10, QChar('0'))})
            if (im.load(dir.path() + nombre)) break;
        if (im.isNull()) break;
        int x0 = im.width(), y0 = im.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (qGray(im.pixel(x, y)) < 200) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        const double mm = 25.4 / kDpi;
        r.push_back({x0 * mm, y0 * mm, (im.width() - 1 - x1) * mm, (im.height() - 1 - y1) * mm});
    }
    if (r.empty()) return std::nullopt;
    return r;
}

// Every page of the PDF leaves at least 10 mm white on every side (less a fraction of a
// millimetre for the rendering's rounding); nothing is checked without pdftoppm.
inline void expect_margenes_de_10_mm(const std::string& pdf) {
    const auto margenes = margenes_de_tinta(pdf);
    if (!margenes) return;
    for (std::size_t i = 0; i < margenes->size(); ++i) {
        const MargenesTinta& m = (*margenes)[i];
        EXPECT_GE(m.izquierda, 9.8) << pdf << " page " << i + 1 << " left";
        EXPECT_GE(m.arriba, 9.8) << pdf << " page " << i + 1 << " top";
        EXPECT_GE(m.derecha, 9.8) << pdf << " page " << i + 1 << " right";
        EXPECT_GE(m.abajo, 9.8) << pdf << " page " << i + 1 << " bottom";
    }
}
