#pragma once
// Numbers in the texts that tests read back (the recording target's calls, a PDF's
// operators), read by no locale's rules: once a test has made the application object under
// a German desktop, strtod, stod and sscanf want a decimal comma.
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

// The number at t[i] (blanks before it skipped), i moved past it; 0 and i unmoved when
// there is none.
inline double lee_numero(std::string_view t, std::size_t& i) {
    while (i < t.size() && t[i] == ' ') ++i;
    std::size_t j = i + (i < t.size() && t[i] == '+');
    double v = 0;
    const auto r = std::from_chars(t.data() + j, t.data() + t.size(), v);
    if (r.ec == std::errc()) i = static_cast<std::size_t>(r.ptr - t.data());
    return v;
}
inline double lee_numero(std::string_view t) {
    std::size_t i = 0;
    return lee_numero(t, i);
}

// The numbers of a text made of the given pieces with a number after each, as in
// {"Circle (", ",", "), ", ", "} for "Circle (10,20), 5, 255"; nothing when the text is
// not of that form. Text after the last number is not looked at.
inline std::optional<std::vector<double>> numeros_entre(std::string_view t, std::initializer_list<std::string_view> piezas) {
    std::vector<double> r;
    std::size_t i = 0;
    for (std::string_view p : piezas) {
        if (t.substr(i, p.size()) != p) return std::nullopt;
        i += p.size();
        const std::size_t antes = i;
        r.push_back(lee_numero(t, i));
        if (i == antes) return std::nullopt;
    }
    return r;
}
