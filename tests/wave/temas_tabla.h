#pragma once
// The easy mode's themes and the periods each offers, in list order, by the periods'
// language keys; and the suffix of each period's theme aspect files. As the easy-mode
// window's tables give them, written out once for the tests.
#include <map>
#include <string>
#include <vector>

inline const std::map<int, std::vector<std::string>> kPeriodosTema = {
    {1, {"hoy", "3dias", "semana", "detalle", "mes", "6mes"}},
    {2, {"hoy", "3dias", "semana", "detalle", "mes"}},
    {3, {"hoy", "3dias", "semana", "detalle", "mes"}},
    {4, {"hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
    {5, {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
    {6, {"hoy", "3dias", "semana", "detalle", "mes", "6mes"}},
    {7, {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes"}},
    {8, {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
    {9, {"2horas", "6horas", "hoy", "3dias", "detalle"}},
    {10, {"2horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
    {11, {"3dias", "detalle", "mes"}},
    {12, {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
    {13, {"6mes", "anio", "anio3"}},
    {14, {"mes", "6mes", "anio"}},
    {15, {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
    {16, {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
    {17, {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
    {18, {"2horas", "6horas", "hoy", "3dias", "semana", "detalle", "mes", "6mes", "anio"}},
};

inline const std::map<std::string, std::string> kSufijoPeriodo = {
    {"2horas", "-2h"}, {"6horas", "-6h"}, {"hoy", "-1d"},  {"3dias", "-3d"}, {"semana", "-1w"},
    {"detalle", "-1w+MO"}, {"mes", "-1m"}, {"6mes", "-6m"}, {"anio", "-1y"}, {"anio3", "-3y"},
};
