// Our own exp, log, pow, sin, cos, tan and tanh, built from IEEE additions, multiplications
// and exact scaling only. The C library's versions may differ in the last bit between
// libraries and even between CPUs (its FMA paths), and a reverb carries such a bit into many
// samples; with these the generated files are the same bytes wherever they are made.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Tools::SoundGen::Math {

constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 0.693147180559945309417;
constexpr double kLn10 = 2.302585092994045684018;
constexpr double kHalfPiHi = 1.57079632673412561417e+00;
constexpr double kHalfPiLo = 6.07710050650619224932e-11;
constexpr double kHalfPi = 1.57079632679489661923;

namespace Detail {

// Taylor series of e^x, for building tables at compile time (|x| < 1).
constexpr double TaylorExp(double x) {
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 30; ++n) {
        term = term * x / n;
        sum += term;
    }
    return sum;
}

constexpr double TaylorSin(double x) {
    double term = x;
    double sum = x;
    for (int n = 1; n < 15; ++n) {
        term = -term * x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr double TaylorCos(double x) {
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 15; ++n) {
        term = -term * x * x / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

constexpr int kExpSteps = 64;  // e^x = 2^(k / 64) e^r
constexpr std::array<double, kExpSteps> kExpTable = [] {
    std::array<double, kExpSteps> table{};
    for (int j = 0; j < kExpSteps; ++j) {
        table[j] = TaylorExp(j * kLn2 / kExpSteps);
    }
    return table;
}();

constexpr int kSinSteps = 128;  // sin x = sin(k pi / 64 + r)
struct SinCos {
    std::array<double, kSinSteps> sin;
    std::array<double, kSinSteps> cos;
};
constexpr SinCos kSinTable = [] {
    // The first quadrant from the series; the rest by symmetry, so every entry is exact to
    // the series' accuracy.
    SinCos table{};
    constexpr double kPi = 3.14159265358979323846;
    std::array<double, 33> quadrant{};
    for (int j = 0; j <= 32; ++j) {
        const double angle = j * kPi / 64.0;
        quadrant[j] = j <= 16 ? TaylorSin(angle) : TaylorCos(kPi / 2.0 - angle);
    }
    quadrant[32] = 1.0;
    auto sinAt = [&quadrant](int k) {
        const int q = k / 32;
        const int j = k % 32;
        switch (q) {
        case 0: return quadrant[j];
        case 1: return quadrant[32 - j];
        case 2: return -quadrant[j];
        default: return -quadrant[32 - j];
        }
    };
    for (int k = 0; k < kSinSteps; ++k) {
        table.sin[k] = sinAt(k);
        table.cos[k] = sinAt((k + 32) % kSinSteps);
    }
    return table;
}();

// 2^k for the exponents Exp can produce.
inline double PowerOfTwo(int k) { return std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52); }

// sin(x) and cos(x) together: x = k pi/64 + r with |r| <= pi/128, then the angle sum.
inline void SinCosOf(double x, double& sine, double& cosine) {
    constexpr double kStepHi = kHalfPiHi / 32.0;  // exact: a power-of-two scaling
    constexpr double kStepLo = kHalfPiLo / 32.0;
    const double k = std::floor(x * (32.0 / kHalfPi) + 0.5);
    const double r = (x - k * kStepHi) - k * kStepLo;
    const int index = static_cast<int>(static_cast<int64_t>(k) & (kSinSteps - 1));
    const double r2 = r * r;
    const double sinR = r * (1.0 + r2 * (-1.0 / 6.0 + r2 * (1.0 / 120.0 + r2 * (-1.0 / 5040.0))));
    const double cosR = 1.0 + r2 * (-0.5 + r2 * (1.0 / 24.0 + r2 * (-1.0 / 720.0 + r2 * (1.0 / 40320.0))));
    sine = kSinTable.sin[index] * cosR + kSinTable.cos[index] * sinR;
    cosine = kSinTable.cos[index] * cosR - kSinTable.sin[index] * sinR;
}

}  // namespace Detail

inline double Exp(double x) {
    if (x > 700.0) {
        x = 700.0;
    }
    if (x < -700.0) {
        return 0.0;
    }
    constexpr double kStepHi = kLn2Hi / Detail::kExpSteps;  // exact: a power-of-two scaling
    constexpr double kStepLo = kLn2Lo / Detail::kExpSteps;
    const double k = std::floor(x * (Detail::kExpSteps / kLn2) + 0.5);
    const double r = (x - k * kStepHi) - k * kStepLo;  // |r| <= ln2 / 128
    const double p = 1.0 + r * (1.0 + r * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0 + r * (1.0 / 720.0))))));
    const int whole = static_cast<int>(k);
    return Detail::PowerOfTwo(whole >> 6) * Detail::kExpTable[whole & (Detail::kExpSteps - 1)] * p;
}

inline double Log(double x) {
    if (!(x > 0.0)) {
        return -745.0;
    }
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // exact: m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --exponent;
    }
    const double f = m - 1.0;
    const double s = f / (2.0 + f);  // log(1 + f) = 2 atanh(s), |s| < 0.172
    const double s2 = s * s;
    constexpr std::array<double, 11> kOdd{1.0,       1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9, 1.0 / 11,
                                          1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19, 1.0 / 21};
    double series = kOdd[10];
    for (int n = 9; n >= 0; --n) {
        series = series * s2 + kOdd[n];
    }
    return exponent * kLn2Hi + (2.0 * s * series + exponent * kLn2Lo);
}

inline double Pow(double base, double exponent) {
    if (base == 0.0) {
        return exponent == 0.0 ? 1.0 : 0.0;
    }
    return Exp(exponent * Log(base));
}

inline double Exp2(double x) { return Exp(x * kLn2); }
inline double Log10(double x) { return Log(x) / kLn10; }

inline double Sin(double x) {
    double sine = 0.0;
    double cosine = 0.0;
    Detail::SinCosOf(x, sine, cosine);
    return sine;
}

inline double Cos(double x) {
    double sine = 0.0;
    double cosine = 0.0;
    Detail::SinCosOf(x, sine, cosine);
    return cosine;
}

inline double Tan(double x) {
    double sine = 0.0;
    double cosine = 0.0;
    Detail::SinCosOf(x, sine, cosine);
    return sine / cosine;
}

inline double Tanh(double x) {
    if (x > 20.0) {
        return 1.0;
    }
    if (x < -20.0) {
        return -1.0;
    }
    const double e = Exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

}  // namespace Tools::SoundGen::Math
