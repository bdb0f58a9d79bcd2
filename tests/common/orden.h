#pragma once
// Running a probe of the program folder from a test.
#include <cstdio>
#include <string>

// What a shell command writes on its standard output ("" when it cannot start).
inline std::string ejecuta(const std::string& orden) {
    std::string salida;
    std::FILE* p = ::popen(orden.c_str(), "r");
    if (!p) return salida;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) salida += buf;
    ::pclose(p);
    return salida;
}
