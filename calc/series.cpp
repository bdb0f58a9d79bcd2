/*
 * Sums the perturbation series of seven planets in two ways that agree up to rounding. Terms are
 * written as table rows over whole combinations of base angles. At compile time reduce() turns
 * each planet's rows into a list of distinct arguments plus terms that point at them by index. At
 * run time suma_compilada evaluates each argument once, by multiplying ready-made rotations, and
 * then runs through the terms, while suma_directa takes a sine or cosine for each factor straight
 * from the rows. The fast road needs the multiples of each base built up to hasta() beforehand;
 * the phase rotations are built on the first call and kept.
 */
#include "calc/series.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "calc/angulos.h"
#include "calc/multiplos.h"

namespace series {
namespace {

// The angles under the names the series are written with.
constexpr Arg M1 = arg(bM1), M2 = arg(bM2), M3 = arg(bM3), M4 = arg(bM4), MS = arg(bMS), AV = arg(bAV);
constexpr Arg P = arg(bP), Q = arg(bQ), S = arg(bS), G = arg(bG);
// The rates of Q and P nearly cancel here: 5 * 21.32991 - 2 * 52.9691 = 0.71135 radians per
// century, so V takes almost nine centuries to go round. Used by the Jupiter and Saturn tables.
constexpr Arg V = 5 * Q - 2 * P;
// Also slow, about 0.393 radians per century from the rates in argumentos_de_tiempo. It combines
// three bases, which an ArgCompilado can hold since it has room for four.
constexpr Arg W = 2 * P - 6 * Q + 3 * S;
// The slowest of the three, 2 * 3.81337 - 7.478172 = 0.148568 radians per century, or some 42
// centuries a turn. It carries the large terms of Uranus and Neptune.
constexpr Arg H = 2 * G - S;

// ---- Mercury (1)
constexpr Termino mercurio_lon[] = {
    {{0.00204}, Cos(5 * M2 - 2 * M1 + 0.21328)},
    {{0.00103}, Cos(2 * M2 - M1 - 2.8046)},
    {{0.00091}, Cos(2 * M4 - M1 - 0.64582)},
    {{0.00078}, Cos(5 * M2 - 3 * M1 + 0.17692)},
};
// The phases differ from those of mercurio_lon even where the multiples agree, so the reduction
// keeps these as arguments of their own.
constexpr Termino mercurio_rad[] = {
    {{0.000007525}, Cos(2 * M4 - M1 + 0.925251)},
    {{0.000006802}, Cos(5 * M2 - 3 * M1 - 4.53642)},
    {{0.000005457}, Cos(2 * M2 - 2 * M1 - 1.24246)},
    {{0.000003569}, Cos(5 * M2 - M1 - 1.35699)},
};

// ---- Venus (2)
constexpr Termino venus_dL[] = {
    {{0.00077}, Sen(AV)},
};
constexpr Termino venus_lon[] = {
    {{0.00313}, Cos(2 * MS - 2 * M2 - 2.587)},
    {{0.00198}, Cos(3 * MS - 3 * M2 + 0.044768)},
    {{0.00136}, Cos(MS - M2 - 2.0788)},
    {{0.00096}, Cos(3 * MS - 2 * M2 - 2.3721)},
    {{0.00082}, Cos(M4 - M2 - 3.6318)},
};
constexpr Termino venus_rad[] = {
    {{0.000022501}, Cos(2 * MS - 2 * M2 - 1.01592)},
    {{0.000019045}, Cos(3 * MS - 3 * M2 + 1.61577)},
    {{0.000006887}, Cos(M4 - M2 - 2.06106)},
    {{0.000005172}, Cos(MS - M2 - 0.508065)},
    {{0.00000362}, Cos(5 * MS - 4 * M2 - 1.81877)},
    {{0.000003283}, Cos(4 * MS - 4 * M2 + 1.10851)},
    {{0.000003074}, Cos(2 * M4 - 2 * M2 - 0.962846)},
};

// ---- Mars (3)
constexpr Arg X = 3 * M4 - 8 * M3 + 4 * MS;
// Sine and cosine of the same X: the reduction stores one argument, and the two terms point at its
// two neighbouring slots.
constexpr Termino marte_dL[] = {
    {{-0.01133}, Sen(X)},
    {{-0.00933}, Cos(X)},
};
constexpr Termino marte_lon[] = {
    {{0.00705}, Cos(M4 - M3 - 0.85448)},
    {{0.00607}, Cos(2 * M4 - M3 - 3.2873)},
    {{0.00445}, Cos(2 * M4 - 2 * M3 - 3.3492)},
    {{0.00388}, Cos(MS - 2 * M3 + 0.35771)},
    {{0.00238}, Cos(MS - M3 + 0.61256)},
    {{0.00204}, Cos(2 * MS - 3 * M3 + 2.7688)},
    {{0.00177}, Cos(3 * M3 - M2 - 1.0053)},
    {{0.00136}, Cos(2 * MS - 4 * M3 + 2.6894)},
    {{0.00104}, Cos(M4 + 0.30749)},
};
// In AU as they stand, unlike the radius tables of Uranus and Neptune, whose rows are in units of
// 1e-6 AU.
constexpr Termino marte_rad[] = {
    {{0.000053227}, Cos(M4 - M3 + 0.717864)},
    {{0.000050989}, Cos(2 * M4 - 2 * M3 - 1.77997)},
    {{0.000038278}, Cos(2 * M4 - M3 - 1.71617)},
    {{0.000015996}, Cos(MS - M3 - 0.969618)},
    {{0.000014764}, Cos(2 * MS - 3 * M3 + 1.19768)},
    {{0.000008966}, Cos(M4 - 2 * M3 + 0.761225)},
    {{0.000007914}, Cos(3 * M4 - 2 * M3 - 2.43887)},
    {{0.000007004}, Cos(2 * M4 - 3 * M3 - 1.79573)},
    {{0.00000662}, Cos(MS - 2 * M3 + 1.97575)},
    {{0.00000493}, Cos(3 * M4 - 3 * M3 - 1.33069)},
    {{0.000004693}, Cos(3 * MS - 5 * M3 + 3.32665)},
    {{0.000004571}, Cos(2 * MS - 4 * M3 + 4.27086)},
    {{0.000004409}, Cos(3 * M4 - M3 - 2.02158)},
};

// ---- Jupiter (4)
namespace jupiter {
// Z is declared again in each outer planet's namespace with its own meaning, so a row copied from
// one planet to another changes its argument silently.
constexpr Arg Z = Q - P;   // zeta
// A row with several numbers is a polynomial in nu. At T = 0, nu is 0.1 and the first row's
// coefficient is 0.331364 + (-0.010281 - 0.004692 * 0.1) * 0.1 = 0.330289 degrees. Two functions
// in a row are multiplied together.
constexpr Termino jupiter_dL[] = {
    {{0.331364, -0.010281, -0.004692}, Sen(V)},
    {{-0.035681, -0.001208}, Cos(Q), Sen(Z)},
    {{-0.033839, -0.001125}, Cos(Z), Sen(Q)},
    {{0.018472}, Sen(2 * Z)},
    {{0.013619}, Sen(Z)},
    {{0.007275, -0.001253}, Sen(Q), Sen(Z)},
    {{0.006717}, Sen(3 * Z)},
    {{-0.006675}, Cos(2 * Z), Cos(Q)},
    {{0.006417}, Sen(2 * Z), Sen(Q)},
    {{-0.006333, 0.001161}, Cos(Q), Cos(Z)},
    {{-0.004261}, Cos(Q), Sen(2 * Z)},
    {{-0.003767}, Cos(2 * Z), Sen(Q)},
    {{-0.003567}, Sen(2 * Q), Sen(2 * Z)},
    {{0.003342}, Cos(2 * Q), Cos(2 * Z)},
    {{0.003228, -0.06443601, 0.002075}, Cos(V)},
    {{-0.003083, -0.000275, 0.000489}, Sen(2 * V)},
    {{0.002775}, Sen(4 * Z)},
    {{-0.002664}, Cos(3 * Z), Cos(Q)},
    {{-0.002572}, Sen(2 * Q), Sen(Z)},
    {{0.002472}, Sen(W)},
    {{0.002439}, Sen(3 * Z), Sen(Q)},
    {{0.002178}, Cos(Q)},
    {{0.002094}, Cos(2 * Q), Cos(Z)},
};
constexpr Termino jupiter_B[] = {
    {{0.037761}, Cos(Q), Sen(Z)},
    {{0.034036}, Cos(Z), Sen(Q)},
    {{-0.020428, -0.000675, 0.000197}, Cos(V)},
    {{0.007269, 0.000672}, Sen(Q), Sen(Z)},
    {{0.007192, -0.003147}, Sen(V)},
    {{-0.006603}, Cos(Q), Cos(Z)},
    {{0.006158}, Cos(Q), Sen(2 * Z)},
    {{0.005614}, Cos(2 * Z), Sen(Q)},
    {{0.005547}, Cos(2 * Q), Cos(Z)},
    {{-0.005356}, Sen(2 * Q), Sen(Z)},
    {{0.004483}, Cos(Z), Sen(2 * Q)},
    {{0.004403}, Cos(2 * Q), Sen(Z)},
    {{-0.004344}, Sen(Q)},
    {{0.002964}, Cos(3 * Z), Sen(Q)},
    {{0.002722}, Sen(2 * Q), Sen(2 * Z)},
    {{-0.002689}, Cos(2 * Q), Cos(2 * Z)},
    {{-0.002642}, Cos(2 * Z), Sen(2 * Q)},
    {{-0.002536}, Cos(2 * Q), Sen(2 * Z)},
};
// Whole numbers in units of 1e-7: the 3606 on Sen(V) stands for 0.0003606 before its nu terms. The
// sum comes out in the same units, and scaling it is left to the caller.
constexpr Termino jupiter_de[] = {
    {{-6764}, Sen(Q), Sen(Z)},
    {{6074}, Cos(Q), Cos(Z)},
    {{3606, 130, -43}, Sen(V)},
    {{1460, 130}, Cos(Q), Sen(Z)},
    {{1289, -580}, Cos(V)},
    {{1284, 116}, Cos(Z), Sen(Q)},
    {{-1110}, Sen(2 * Z), Sen(Q)},
    {{1024, 75}, Cos(2 * Q), Cos(Z)},
    {{-997, 108}, Cos(Z), Sen(2 * Q)},
    {{992}, Cos(2 * Z), Cos(Q)},
    {{-956, 99}, Cos(2 * Q), Sen(Z)},
    {{-956, -73}, Sen(2 * Q), Sen(Z)},
    {{-817}, Cos(Q)},
    {{508}, Cos(3 * Z), Cos(Q)},
    {{490}, Cos(2 * Q), Sen(2 * Z)},
    {{480}, Cos(2 * Z), Sen(2 * Q)},
    {{448}, Sen(2 * Q), Sen(2 * Z)},
    {{-437}, Cos(2 * Q), Cos(2 * Z)},
    {{230}, Cos(4 * Z), Cos(Q)},
    {{-224}, Sen(3 * Z), Sen(Q)},
    {{224}, Cos(Q), Sen(2 * Z)},
    {{-204}, Sen(Q)},
    {{188}, Cos(2 * Z), Sen(Q)},
    {{179}, Cos(2 * Q)},
    {{158}, Cos(2 * Q), Sen(3 * Z)},
    {{148}, Cos(3 * Z), Sen(2 * Q)},
    {{137}, Sen(2 * Q), Sen(3 * Z)},
    {{-132}, Cos(2 * Q), Cos(3 * Z)},
    {{108}, Cos(5 * Z), Cos(Q)},
};
constexpr Termino jupiter_da[] = {
    {{693}, Cos(2 * Z)},
    {{-337}, Cos(Q), Cos(Z)},
    {{312}, Cos(3 * Z)},
    {{299}, Sen(Q), Sen(Z)},
    {{-263}, Cos(V)},
    {{205}, Cos(Z)},
    {{204}, Cos(Q), Sen(2 * Z)},
    {{181}, Cos(2 * Z), Sen(Q)},
    {{147}, Cos(4 * Z)},
    {{111}, Cos(Q), Sen(3 * Z)},
    {{-111}, Cos(2 * Z), Cos(Q)},
};

}  // namespace jupiter

// ---- Saturn (5)
namespace saturno {
constexpr Arg Z = Q - P;     // zeta
// Used beside zeta in the same tables; since both are plain combinations of P, Q and S, the
// reduction treats them alike.
constexpr Arg PSI = S - Q;   // psi
constexpr Termino saturno_dL[] = {
    {{-0.814181, 0.01815, -0.016714}, Sen(V)},
    {{-0.148811}, Sen(Z)},
    {{0.085581, 0.002494}, Cos(Q), Sen(Z)},
    {{0.081344, 0.003206}, Cos(Z), Sen(Q)},
    {{-0.040786}, Sen(2 * Z)},
    {{0.025328, -0.003117}, Cos(Q), Cos(Z)},
    {{-0.0165}, Sen(2 * Z), Sen(Q)},
    {{-0.015208}, Sen(3 * Z)},
    {{0.015019}, Cos(2 * Z), Sen(Q)},
    {{0.014394}, Cos(2 * Z), Cos(Q)},
    {{-0.010497, 0.160906, -0.0041}, Cos(V)},
    {{0.009156}, Sen(2 * Q), Sen(2 * Z)},
    {{0.008931, 0.002728}, Sen(Q), Sen(Z)},
    {{-0.007986}, Sen(W)},
    {{-0.007736}, Cos(2 * Q), Cos(2 * Z)},
    {{0.007581}, Sen(2 * V)},
    {{-0.007528}, Cos(2 * Q), Cos(3 * PSI)},
    {{0.007525}, Sen(2 * Q), Sen(3 * PSI)},
    {{0.006369}, Sen(2 * Q), Sen(Z)},
    {{-0.006339}, Sen(4 * Z)},
    {{0.006319}, Cos(3 * Z), Cos(Q)},
    {{-0.006244}, Sen(Q)},
    {{-0.005775}, Sen(3 * Z), Sen(Q)},
    {{-0.005236}, Cos(2 * Q), Cos(Z)},
};
constexpr Termino saturno_B[] = {
    {{-0.150383}, Cos(Q), Cos(Z)},
    {{0.07710801, 0.007186, -0.001533}, Sen(V)},
    {{-0.075825}, Sen(Q), Sen(Z)},
    {{-0.072586}, Cos(Q)},
    {{0.045803, -0.014766, -0.000536}, Cos(V)},
    {{0.026897}, Cos(2 * Z), Cos(Q)},
    {{-0.024839}, Sen(2 * Z), Sen(Q)},
    {{0.014861, 0.001136}, Cos(2 * Q), Cos(Z)},
    {{-0.013667, 0.001239}, Cos(2 * Q), Sen(Z)},
    {{-0.013597, -0.001719}, Sen(2 * Q), Sen(Z)},
    {{0.013586, -0.001375}, Cos(2 * Q), Cos(2 * Z)},
    {{-0.013064, -0.001628}, Cos(2 * Q), Cos(2 * Z)},
    {{0.011981}, Cos(2 * Q), Sen(2 * Z)},
    {{0.010053}, Cos(3 * Z), Cos(Q)},
    {{-0.008631}, Sen(3 * Z), Sen(Q)},
    {{-0.007742, 0.001517}, Cos(Z), Sen(2 * Q)},
    {{-0.007075}, Sen(Z)},
};
constexpr Termino saturno_de[] = {
    {{26599}, Cos(Z), Sen(Q)},
    {{13381, 1226, -253}, Cos(V)},
    {{-12696}, Cos(Q), Sen(Z)},
    {{12415}, Sen(Q)},
    {{-7927, 2548, 91}, Sen(V)},
    {{-4687}, Cos(2 * Z), Sen(Q)},
    {{-4200}, Cos(Q), Sen(2 * Z)},
    {{-2842, -279}, Cos(2 * Q), Sen(Z)},
    {{-2780, -222}, Cos(Z), Sen(2 * Q)},
    {{2211, -286}, Sen(2 * Q), Sen(Z)},
    {{-2208}, Sen(2 * Q), Sen(2 * Z)},
    {{2162, -207}, Cos(2 * Q), Cos(2 * Z)},
    {{2022, 263}, Cos(2 * Z), Sen(2 * Q)},
    {{-1870}, Cos(3 * Z), Sen(Q)},
    {{-1594, 282}, Cos(2 * Q), Cos(Z)},
    {{-1503}, Cos(Q), Sen(3 * Z)},
    {{-821}, Cos(4 * Z), Sen(Q)},
    {{-619}, Cos(Q), Sen(4 * Z)},
    {{-568}, Sen(2 * Q), Sen(3 * Z)},
    {{561}, Cos(2 * Q), Cos(3 * Z)},
    {{497}, Cos(2 * PSI), Sen(Q)},
    {{-490}, Cos(2 * Q)},
    {{469}, Cos(2 * Q), Sen(3 * PSI)},
    {{467}, Cos(3 * PSI), Sen(2 * Q)},
    {{461}, Cos(Q), Sen(2 * PSI)},
    {{412}, Sen(2 * Z)},
    {{390, -617}, Sen(Q), Sen(Z)},
    {{-382}, Cos(3 * Z), Sen(4 * Q)},
    {{-377}, Cos(5 * Z), Sen(Q)},
    {{-376}, Cos(4 * Q), Sen(3 * Z)},
    {{-350}, Sen(2 * Q)},
    {{-346}, Sen(2 * Q), Sen(4 * Z)},
    {{343}, Cos(2 * Q), Cos(4 * Z)},
    {{-305, -91}, Cos(2 * V)},
    {{-282, -1306}, Cos(Q), Cos(Z)},
    {{-271}, Cos(3 * Q), Cos(3 * Z)},
    {{-268}, Cos(Q), Sen(5 * Z)},
    {{262}, Sen(3 * Q), Sen(3 * Z)},
    {{248}, Cos(3 * Z), Sen(2 * Q)},
    {{248, -121}, Sen(2 * V)},
    {{242}, Sen(2 * Q), Sen(3 * PSI)},
    {{-242}, Cos(2 * Q), Cos(3 * PSI)},
    {{224}, Cos(2 * Q), Sen(3 * Z)},
    {{208}, Cos(3 * Q), Cos(Z)},
    {{-205}, Sen(3 * Q), Sen(Z)},
    {{165, -204}, Sen(2 * Z), Sen(Q)},
    {{163, -611}, Cos(Q)},
    {{128, 226}, Cos(2 * Q), Sen(2 * Z)},
    {{-86, 230}, Cos(2 * Z), Cos(Q)},
};
constexpr Termino saturno_da[] = {
    {{33629}, Cos(Z)},
    {{-3081}, Cos(2 * Z)},
    {{2933}, Cos(V)},
    {{2885}, Cos(Q), Cos(Z)},
    {{-2812}, Sen(Q), Sen(Z)},
    {{2206}, Cos(Q), Sen(Z)},
    {{2172, 102}, Cos(2 * Z), Cos(Q)},
    {{2138}, Cos(Z), Sen(Q)},
    {{-1590}, Cos(Q), Sen(2 * Z)},
    {{-1423}, Cos(3 * Z)},
    {{1098}, Sen(Q)},
    {{-999}, Cos(2 * Z), Sen(Q)},
    {{-890}, Cos(Q)},
    {{-856}, Cos(2 * Q), Sen(Z)},
    {{-778}, Cos(Z), Sen(2 * Q)},
    {{688}, Sen(2 * Z), Sen(Q)},
    {{-671}, Cos(4 * Z)},
    {{-647}, Cos(Q), Sen(3 * Z)},
    {{-642}, Cos(3 * Z), Sen(Q)},
    {{572}, Sen(V)},
    {{495}, Cos(2 * Z), Sen(2 * Q)},
    {{441}, Cos(2 * Q), Sen(2 * Z)},
    {{-427}, Sen(3 * Q), Sen(Z)},
    {{-427}, Cos(3 * Q), Cos(3 * Z)},
    {{398}, Sen(3 * Q), Sen(3 * Z)},
    {{-393}, Sen(3 * Z), Sen(Q)},
    {{344}, Cos(3 * Q), Cos(Z)},
    {{-344}, Cos(Q), Sen(4 * Z)},
    {{-325}, Cos(4 * Z), Sen(Q)},
    {{-320}, Cos(5 * Z)},
    {{296}, Cos(2 * Q), Cos(2 * Z)},
    {{296}, Cos(3 * Z), Cos(Q)},
    {{-267}, Sen(2 * Q), Sen(2 * Z)},
    {{250}, Cos(3 * Z), Sen(2 * Q)},
    {{-228}, Sen(4 * Z), Sen(Q)},
    {{211}, Cos(2 * Q), Cos(3 * Z)},
};
constexpr Termino saturno_db[] = {
    {{0.002108}, Sen(2 * Q), Sen(2 * Z)},
    {{-0.002075}, Cos(2 * Q), Cos(2 * Z)},
    {{0.001261}, Cos(2 * Z), Sen(2 * Q)},
    {{0.001236}, Cos(2 * Q), Sen(2 * Z)},
    {{0.001069}, Cos(Q), Cos(Z)},
    {{0.000747}, Cos(Z), Sen(Q)},
};

}  // namespace saturno

// ---- Uranus (6)
namespace urano {
// Here zeta is measured from S, not from Q as for Jupiter and Saturn.
constexpr Arg Z = S - P;       // zeta
constexpr Arg ETA = S - Q;     // eta
constexpr Arg THETA = G - S;   // theta
constexpr Termino urano_dL[] = {
    {{0.864319, -0.001583}, Sen(H)},
    {{0.082222, -0.006833}, Cos(H)},
    {{0.036017}, Sen(2 * H)},
    {{0.008122}, Sen(W)},
    {{-0.003019}, Cos(2 * H)},
};
constexpr Termino urano_B[] = {
    {{0.120303}, Sen(H)},
    {{0.019472, -0.000947}, Cos(H)},
    {{0.006197}, Sen(2 * H)},
};
constexpr Termino urano_de[] = {
    {{20981}, Cos(H)},
    {{-3349, 163}, Sen(H)},
    {{1311}, Cos(2 * H)},
};
// In AU, whereas the da rows of Jupiter, Saturn and Neptune are in units of 1e-6 AU, so a caller
// cannot scale the four planets' da sums alike.
constexpr Termino urano_da[] = {
    {{-0.003825}, Cos(H)},
};
// Sums such as S + ETA are folded into a single argument while compiling: S + ETA becomes 2S - Q,
// two bases and one lookup. That is not the same as a row with two factors, which is a product.
constexpr Termino urano_lon[] = {
    {{-0.038581, 0.002031, -0.00191}, Cos(S + ETA)},
    {{0.034964, -0.001038, 0.000868}, Cos(2 * S + ETA)},
    {{-0.014808}, Sen(Z)},
    {{0.010122, -0.0009879999}, Sen(S + ETA)},
    {{0.009872}, Sen(THETA)},
    {{0.008803}, Sen(2 * THETA)},
    {{-0.005794}, Sen(ETA)},
    {{0.005594}, Sen(3 * THETA + S)},
    {{-0.004308}, Sen(3 * THETA)},
    {{0.002347}, Cos(ETA)},
};
constexpr Termino urano_db[] = {
    {{-0.000853}, Cos(S), Cos(ETA)},
    {{-0.000642}, Cos(ETA), Sen(S)},
    {{-0.000517}, Cos(4 * THETA), Sen(S)},
    {{-0.000517}, Cos(S), Sen(4 * ETA)},
    {{0.000458}, Sen(S), Sen(ETA)},
    {{0.000403}, Cos(2 * THETA), Sen(2 * S)},
    {{0.000403}, Cos(2 * S), Sen(2 * THETA)},
    {{-0.000347}, Cos(S), Sen(ETA)},
};
// The first row has no function, so both of its factors are 1 and it adds a constant: -25948 in
// units of 1e-6 AU, that is -0.025948 AU.
constexpr Termino urano_rad[] = {
    {{-25948}},
    {{5795}, Cos(S), Sen(ETA)},
    {{5702}, Cos(ETA), Sen(S)},
    {{4985}, Cos(Z)},
    {{3354}, Cos(ETA)},
    {{1388}, Cos(ETA), Sen(2 * S)},
    {{1388}, Cos(2 * S), Sen(ETA)},
    {{1351}, Cos(S), Cos(ETA)},
    {{-1230}, Cos(S)},
    {{-1165}, Sen(S), Sen(ETA)},
    {{904}, Cos(2 * THETA)},
    {{894}, Cos(THETA)},
    {{-894}, Cos(3 * THETA)},
};

}  // namespace urano

// ---- Neptune (7)
namespace neptuno {
// The three combinations are measured from G here; THETA is the same G - S as for Uranus, but Z
// and ETA are not the ones used there.
constexpr Arg Z = G - P;       // zeta
constexpr Arg ETA = G - Q;     // eta
constexpr Arg THETA = G - S;   // theta
constexpr Termino neptuno_dL[] = {
    {{-0.589833, 0.001089}, Sen(H)},
    {{-0.056094, 0.004658}, Cos(H)},
    {{-0.024286}, Sen(2 * H)},
};
constexpr Termino neptuno_B[] = {
    {{-0.025303}, Cos(H)},
    {{0.024039}, Sen(H)},
    {{0.006206}, Sen(2 * H)},
    {{-0.005992}, Cos(2 * H)},
};
constexpr Termino neptuno_de[] = {
    {{4389}, Sen(H)},
    {{4262}, Cos(H)},
    {{1129}, Sen(2 * H)},
    {{1089}, Cos(2 * H)},
};
constexpr Termino neptuno_da[] = {
    {{8189}, Cos(H)},
    {{-817}, Sen(H)},
    {{781}, Cos(2 * H)},
};
constexpr Termino neptuno_lon[] = {
    {{-0.009556}, Sen(Z)},
    {{-0.005178}, Sen(ETA)},
    {{-0.002972}, Cos(2 * THETA), Sen(G)},
    {{-0.002833}, Cos(G), Sen(2 * THETA)},
    {{0.002572}, Sen(2 * THETA)},
};
constexpr Termino neptuno_db[] = {
    {{0.000364}, Cos(G), Sen(2 * THETA)},
    {{0.000336}, Cos(2 * THETA), Sen(G)},
};
// Starts with a constant row like urano_rad, -40596 in units of 1e-6 AU, or -0.040596 AU.
constexpr Termino neptuno_rad[] = {
    {{-40596}},
    {{4992}, Cos(Z)},
    {{2744}, Cos(ETA)},
    {{2044}, Cos(THETA)},
    {{1051}, Cos(2 * THETA)},
};
}  // namespace neptuno

using namespace jupiter;
using namespace saturno;
using namespace urano;
using namespace neptuno;

// Indexed by planet number, with an empty row 0 so that no offset is needed. The order of the
// columns must be that of the fields of SeriePlaneta, since the rows are filled by position. The
// using directives above make Z, ETA and THETA ambiguous from here on, so only the prefixed table
// names can be used.
constexpr SeriePlaneta series_planetas[8] = {
    // dL, B, de, da, db, lon, rad
    {{}, {}, {}, {}, {}, {}, {}},
    {{}, {}, {}, {}, {}, mercurio_lon, mercurio_rad},
    {venus_dL, {}, {}, {}, {}, venus_lon, venus_rad},
    {marte_dL, {}, {}, {}, {}, marte_lon, marte_rad},
    {jupiter_dL, jupiter_B, jupiter_de, jupiter_da, {}, {}, {}},
    {saturno_dL, saturno_B, saturno_de, saturno_da, saturno_db, {}, {}},
    {urano_dL, urano_B, urano_de, urano_da, urano_db, urano_lon, urano_rad},
    {neptuno_dL, neptuno_B, neptuno_de, neptuno_da, neptuno_db, neptuno_lon, neptuno_rad},
};

// ---- summing

double coeficiente(const Coef& c, double nu) { return c.c0 + (c.c1 + c.c2 * nu) * nu; }

// Builds the angle from the phase plus each base times its multiple, then takes one sine or cosine
// of it.
double factor_directo(const Factor& f, const Argumentos& a) {
    // A missing factor has to be 1 and not 0, or rows with a single function would vanish from the
    // sum.
    if (f.fn == Fn::uno) return 1;
    double x = f.arg.fase;
    for (int b = 0; b < kBases; ++b)
        if (f.arg.k[b]) x += f.arg.k[b] * a.x[b];
    return f.fn == Fn::sen ? std::sin(x) : std::cos(x);
}

// An empty table gives 0, which is how a planet without a given series gets a zero in that place.
double suma_tabla_directa(std::span<const Termino> t, const Argumentos& a) {
    double s = 0;
    for (const Termino& x : t) s += coeficiente(x.coef, a.nu) * factor_directo(x.f1, a) * factor_directo(x.f2, a);
    return s;
}

// The fast road: a planet's series reduced to the distinct arguments they use, each
// kept as the bases it combines and its phase, and terms that point at the sine or cosine
// of an argument (slot 0 holds the factor 1). The reduction is done by the compiler; only
// the cosines and sines of the phases are taken when the program runs.
struct ArgCompilado {
    // Number of entries in use in base and k; the ones beyond it are zeros and must not be read as
    // base 0.
    uint8_t n = 0;
    uint8_t base[4]{};
    int8_t k[4]{};
    double fase = 0;   // radians; 0: none
};
// i1 and i2 are slots in the value table v of suma_compilada: 0 holds 1, 1 + 2j the sine of
// argument j and 2 + 2j its cosine.
struct TerminoCompilado {
    Coef coef;
    uint16_t i1 = 0, i2 = 0;
};
// Also sizes the value table: the last argument, 63, has its cosine in slot 2 + 2 * 63 = 128, the
// last of the 129. Raising these limits costs stack in suma_compilada only through kMaxArgs.
constexpr int kMaxArgs = 64;
constexpr size_t kMaxTerminos = 256;

// A planet's series as they are reduced, before being kept at their own size.
struct Reduccion {
    // The arguments in full, kept for comparing while reducing; args holds the same ones packed,
    // under the same index. Only args goes on to the run-time tables.
    std::array<Arg, kMaxArgs> distintos{};
    std::array<ArgCompilado, kMaxArgs> args{};
    size_t n_args = 0;
    std::array<TerminoCompilado, kMaxTerminos> terminos{};
    size_t n_terminos = 0;
    std::array<size_t, 7> fin_tabla{};   // end of each table in terminos: dL, B, de, da, db, lon, rad
    std::array<int, kBases> hasta{};     // highest multiple of each base
};

// The phase counts too, and exactly: M4 - M3 appears in Mars's longitude and radius with different
// phases and makes two arguments. A pair that failed to match would cost a second evaluation, not
// a wrong sum. An argument and its negative are also kept apart.
constexpr bool mismo_arg(const Arg& a, const Arg& b) {
    for (int i = 0; i < kBases; ++i)
        if (a.k[i] != b.k[i]) return false;
    return a.fase == b.fase;
}

// Finds the factor's argument among those already seen, or appends it, and returns its slot in the
// value table. Indices therefore follow the order of first use, and tables of one planet share
// arguments.
constexpr uint16_t indice_factor(const Factor& f, Reduccion& p) {
    if (f.fn == Fn::uno) return 0;
    size_t j = 0;
    while (j < p.n_args && !mismo_arg(p.distintos[j], f.arg)) ++j;
    if (j == p.n_args) {
        // These throws are reached in constant evaluation, where a throw is an error, so a table
        // that outgrows a limit stops the build instead of failing at run time.
        if (p.n_args == kMaxArgs) throw std::logic_error("too many distinct arguments in a series");
        p.distintos[j] = f.arg;
        ArgCompilado a;
        for (int b = 0; b < kBases; ++b) {
            int k = f.arg.k[b];
            if (!k) continue;
            if (a.n == 4) throw std::logic_error("too many bases in an argument");
            // Bases are stored in increasing Base order whatever the order in the row: X of Mars,
            // written 3 * M4 - 8 * M3 + 4 * MS, is kept as M3 -8, M4 3, MS 4.
            a.base[a.n] = static_cast<uint8_t>(b);
            a.k[a.n] = static_cast<int8_t>(k);
            ++a.n;
            // The size of the multiple without its sign, because a negative multiple is served by
            // the same table of multiples: V = 5Q - 2P asks for 5 of Q and 2 of P.
            p.hasta[b] = std::max(p.hasta[b], k < 0 ? -k : k);
        }
        a.fase = f.arg.fase;
        p.args[j] = a;
        ++p.n_args;
    }
    // Argument 0 takes slots 1 and 2, argument 3 takes slots 7 and 8; slot 0 stays free for the
    // missing factor.
    return static_cast<uint16_t>(f.fn == Fn::sen ? 1 + 2 * j : 2 + 2 * j);
}

// Flattens the seven tables into one list of terms and records where each one ends.
constexpr Reduccion reduce(const SeriePlaneta& s) {
    Reduccion p;
    int t = 0;
    // This order fixes the meaning of fin_tabla and of the positions in the result of
    // suma_compilada; the three must change together.
    for (auto tabla : {s.dL, s.B, s.de, s.da, s.db, s.lon, s.rad}) {
        for (const Termino& x : tabla) {
            if (p.n_terminos == kMaxTerminos) throw std::logic_error("too many terms in a series");
            const uint16_t i1 = indice_factor(x.f1, p);
            const uint16_t i2 = indice_factor(x.f2, p);
            p.terminos[p.n_terminos++] = {x.coef, i1, i2};
        }
        // A running end, not a length: an empty table repeats the previous end. Mercury, with four
        // terms in lon and four in rad, gives 0, 0, 0, 0, 0, 4, 8.
        p.fin_tabla[static_cast<size_t>(t++)] = p.n_terminos;
    }
    for (int b = 0; b < kBases; ++b)
        if (p.hasta[b] > Multiplos::kMax) throw std::logic_error("multiple too high in a series");
    return p;
}

// A planet's reduced series at their own size.
template <size_t NA, size_t NT>
struct PlanetaReducido {
    std::array<ArgCompilado, NA> args{};
    std::array<TerminoCompilado, NT> terminos{};
};
template <int planeta>
constexpr auto reducido() {
    // Has to be constexpr because its counts become template arguments on the next line; the
    // oversized working arrays are then dropped and just the used part is copied.
    constexpr Reduccion r = reduce(series_planetas[planeta]);
    PlanetaReducido<r.n_args, r.n_terminos> p;
    for (size_t j = 0; j < r.n_args; ++j) p.args[j] = r.args[j];
    for (size_t i = 0; i < r.n_terminos; ++i) p.terminos[i] = r.terminos[i];
    return p;
}
template <int planeta>
constexpr auto reducido_v = reducido<planeta>();

// A view without sizes in its type, so that planets with different numbers of arguments and terms
// fit in one array. It owns nothing.
struct PlanetaCompilado {
    std::span<const ArgCompilado> args;
    std::span<const TerminoCompilado> terminos;
    std::array<size_t, 7> fin_tabla{};
    std::array<int, kBases> hasta{};
};
template <int planeta>
constexpr PlanetaCompilado compila() {
    constexpr Reduccion r = reduce(series_planetas[planeta]);
    // The spans point into reducido_v, which has static storage. Pointing them at a local
    // PlanetaReducido would leave them dangling.
    return {reducido_v<planeta>.args, reducido_v<planeta>.terminos, r.fin_tabla, r.hasta};
}
// Entry 0 is empty, as in series_planetas, so the planet number is the index here as well.
constexpr PlanetaCompilado compilados[8] = {
    {}, compila<1>(), compila<2>(), compila<3>(), compila<4>(), compila<5>(), compila<6>(), compila<7>(),
};

// The highest multiple of each base over the four outer planets.
constexpr std::array<int, kBases> hasta_exteriores = [] {
    // Starts at zero, so a base that none of the four uses stays 0 and its multiples are not
    // built.
    std::array<int, kBases> r{};
    for (int i = 4; i <= 7; ++i)
        for (int b = 0; b < kBases; ++b) r[b] = std::max(r[b], compilados[i].hasta[b]);
    return r;
}();

// The cosine and sine of each argument's phase, [planet][argument], taken once.
const Giro* giros_de_fase(int planeta) {
    // A static local: filled on the first call, with the language guarding against two threads
    // doing it at once, and alive to the end of the program, so the pointer returned stays valid.
    static const auto giros = [] {
        // Entries for arguments without a phase keep their default value; suma_compilada tests the
        // phase before reading one.
        std::array<std::array<Giro, kMaxArgs>, 8> g{};
        for (int i = 1; i <= 7; ++i)
            for (size_t j = 0; j < compilados[i].args.size(); ++j)
                if (compilados[i].args[j].fase != 0) g[i][j] = giro_de(compilados[i].args[j].fase);
        return g;
    }();
    return giros[static_cast<size_t>(planeta)].data();
}

// Two stages: fill v with the sine and cosine of each distinct argument, then add up the terms by
// looking up their two slots. Each base the planet uses must have its multiples in m, up to
// hasta(planeta).
Sumas suma_compilada(int planeta, const Multiplos* const* m, double nu) {
    const PlanetaCompilado& p = compilados[planeta];
    const Giro* fases = giros_de_fase(planeta);
    double v[1 + 2 * kMaxArgs];
    // With 1 in slot 0, a term with one function or none goes through the same product as the
    // others, without a branch.
    v[0] = 1;
    for (size_t j = 0; j < p.args.size(); ++j) {
        const ArgCompilado& a = p.args[j];
        // Multiplying rotations adds their angles, so the argument is built without calling sine
        // or cosine. The first base is read without testing n: every argument must combine at
        // least one base, and a pure constant belongs in a row with no function.
        Giro g = m[a.base[0]]->giro(a.k[0]);
        for (int q = 1; q < a.n; ++q) g = g * m[a.base[q]]->giro(a.k[q]);
        // The phase is one more rotation; skipped when zero, where there is nothing to add and the
        // stored entry was not filled.
        if (a.fase != 0) g = g * fases[j];
        v[1 + 2 * j] = g.s;
        v[2 + 2 * j] = g.c;
    }
    double suma[7];
    // Declared outside the loop over tables on purpose: each table goes on from where the previous
    // one ended, and an empty one runs no step and leaves 0.
    size_t i = 0;
    for (int t = 0; t < 7; ++t) {
        double s = 0;
        for (; i < p.fin_tabla[static_cast<size_t>(t)]; ++i) {
            const TerminoCompilado& x = p.terminos[i];
            s += coeficiente(x.coef, nu) * v[x.i1] * v[x.i2];
        }
        suma[t] = s;
    }
    return {suma[0], suma[1], suma[2], suma[3], suma[4], suma[5], suma[6]};
}

// Pointers to each base's multiples in m.
void apunta(const Multiplos (&m)[kBases], const Multiplos* (&pm)[kBases]) {
    // The pointers last as long as the caller's array. Bases that were not calculated get one too,
    // but no argument of the planet refers to them.
    for (int b = 0; b < kBases; ++b) pm[b] = &m[b];
}

}  // namespace

// The number is used as an index unchecked, so it must be within 0 to 7; 0 gives the empty series.
const SeriePlaneta& serie_planeta(int planeta) { return series_planetas[planeta]; }

// Sets five base angles and nu, and leaves the rest of a.x as it was. The tables also use M1 to M4
// and MS, so those must be set before summing the planets from Mercury to Mars.
void argumentos_de_tiempo(double t, Argumentos& a) {
    // Left unreduced, which changes nothing in a sine or cosine beyond rounding; the faster angles
    // below are brought into one turn.
    a.x[bAV] = 4.1406 + 2.6227 * t;
    // At T = 0 this is 0.1 and at T = 1 it is 0.3.
    a.nu = t / 5 + 0.1;
    a.x[bP] = mod2pi(4.14473 + 52.9691 * t);
    a.x[bQ] = mod2pi(4.641118 + 21.32991 * t);
    a.x[bS] = mod2pi(4.250177 + 7.478172 * t);
    a.x[bG] = mod2pi(1.46205 + 3.81337 * t);
}

// Uses neither the reduced tables nor the multiples, so it can serve to check the fast sums after
// a table or the reduction changes. Expect differences in the last digits, as the operations are
// not the same.
Sumas suma_directa(int planeta, const Argumentos& a) {
    const SeriePlaneta& s = series_planetas[planeta];
    return {suma_tabla_directa(s.dL, a), suma_tabla_directa(s.B, a),  suma_tabla_directa(s.de, a),
            suma_tabla_directa(s.da, a), suma_tabla_directa(s.db, a), suma_tabla_directa(s.lon, a),
            suma_tabla_directa(s.rad, a)};
}

// Zero means the base is not used. For Mercury it holds 3 for M1, 5 for M2, 2 for M4 and 0 for the
// others.
const std::array<int, kBases>& hasta(int planeta) { return compilados[planeta].hasta; }

Sumas suma_rapida(int planeta, const Argumentos& a) {
    const std::array<int, kBases>& h = hasta(planeta);
    // Only the bases with a nonzero maximum are calculated, each just as far as this planet needs.
    // The array outlives the call below, which is as long as the pointers are used.
    Multiplos m[kBases];
    for (int b = 0; b < kBases; ++b)
        if (h[b]) m[b].calcula(a.x[b], h[b]);
    const Multiplos* pm[kBases];
    apunta(m, pm);
    return suma_compilada(planeta, pm, a.nu);
}

// Pointers let a caller share one base's multiples between planets. Those of the bases with a
// nonzero hasta(planeta) must be valid; the others are not read.
Sumas suma_rapida(int planeta, const Multiplos* const (&m)[kBases], double nu) { return suma_compilada(planeta, m, nu); }

// Builds the multiples once, to the highest any of the four planets needs, and sums the four from
// them. Entries 0 to 3 of sumas are left untouched.
void suma_rapida_exteriores(const Argumentos& a, Sumas (&sumas)[8]) {
    Multiplos m[kBases];
    for (int b = 0; b < kBases; ++b)
        if (hasta_exteriores[b]) m[b].calcula(a.x[b], hasta_exteriores[b]);
    const Multiplos* pm[kBases];
    apunta(m, pm);
    for (int i = 4; i <= 7; ++i) sumas[i] = suma_compilada(i, pm, a.nu);
}

}  // namespace series
