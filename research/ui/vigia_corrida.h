#pragma once
// A long research run as the user watches it: the hourglass, the time left in the main
// window's caption and in a small progress window (shown once the run lasts half a
// second) whose Cancel button stops the run, and the windows kept painting meanwhile.
// While the progress window is up it takes every click (it is modal); before, clicks and
// keys wait, so nothing else can start in the middle of the run.
#include <QProgressDialog>

#include <chrono>
#include <memory>
#include <string>

#include "platform/qt/dialogos.h"
#include "research/corrida.h"

class VigiaCorrida {
public:
    explicit VigiaCorrida(const std::string& titulo);
    ~VigiaCorrida();
    VigiaCorrida(const VigiaCorrida&) = delete;
    VigiaCorrida& operator=(const VigiaCorrida&) = delete;

    // The hooks of the run, valid while this lives.
    GanchosCorrida ganchos();
    // The user pressed the progress window's Cancel.
    bool detenida() const { return ventana_->wasCanceled(); }

private:
    void progreso(const std::string& texto);

    CursorEspera cursor_;
    std::unique_ptr<QProgressDialog> ventana_;
    std::chrono::steady_clock::time_point ultimo_{};
};
