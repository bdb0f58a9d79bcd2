#pragma once
// Sines and cosines of the whole multiples of an angle, built from one sine and cosine:
// the series of the Moon and the planets are sums over such multiples.
#include <cassert>
#include <cmath>

// cos and sin of one angle.
struct Giro {
    double c = 1, s = 0;
    friend Giro operator*(Giro a, Giro b) { return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s}; }
};

inline Giro giro_de(double x) { return {std::cos(x), std::sin(x)}; }

class Multiplos {
public:
    static constexpr int kMax = 12;
    Multiplos() {}   // nothing computed yet (and nothing cleared: it sits in hot loops)
    // Multiples 0 to hasta (at most kMax) of x, radians.
    Multiplos(double x, int hasta) { calcula(x, hasta); }
    void calcula(double x, int hasta) {
        assert(hasta <= kMax);
        c_[0] = 1;
        s_[0] = 0;
        if (hasta >= 1) {
            c_[1] = std::cos(x);
            s_[1] = std::sin(x);
        }
        for (int k = 2; k <= hasta; ++k) {
            c_[k] = c_[k - 1] * c_[1] - s_[k - 1] * s_[1];
            s_[k] = s_[k - 1] * c_[1] + c_[k - 1] * s_[1];
        }
        hasta_ = hasta;
    }
    // The angle k x for -hasta <= k <= hasta.
    Giro giro(int k) const {
        assert(k <= hasta_ && -k <= hasta_);
        if (k >= 0) return {c_[k], s_[k]};
        return {c_[-k], -s_[-k]};
    }

private:
    double c_[kMax + 1];
    double s_[kMax + 1];
    int hasta_ = -1;
};
