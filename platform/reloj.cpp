/*
 * Gives the present moment and splits instants into calendar fields. ahora_unix asks the
 * replacement clock when one is set, and ahora_local follows it; segundos_del_dia reads the system
 * clock directly, so a fixed clock does not change it.
 */
#include "platform/reloj.h"

namespace {
std::function<std::time_t()>& reloj() {
    static std::function<std::time_t()> r;
    return r;
}
}  // namespace

std::time_t ahora_unix() { return reloj() ? reloj()() : std::time(nullptr); }

void fija_reloj(std::function<std::time_t()> r) { reloj() = std::move(r); }

MomentoLocal local_de(std::time_t t) {
    std::tm tm {};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

MomentoLocal universal_de(std::time_t t) {
    std::tm tm {};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

MomentoLocal ahora_local() { return local_de(ahora_unix()); }

double segundos_del_dia() {
    std::timespec ts {};
    std::timespec_get(&ts, TIME_UTC);
    std::time_t t = ts.tv_sec;
    std::tm tm {};
    localtime_r(&t, &tm);
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + ts.tv_nsec / 1e9;
}
