// support/resample_kernels.cpp: the thirteen filter kernels of the resampler.
#include "support/resample.h"

#include <cmath>
#include <numbers>

namespace varnoth {

namespace {

double QuadraticBSpline(double x) {
    const double a = std::fabs(x);
    if (a < 0.5)
        return 0.75 - a * a;
    if (a < 1.5)
        return 0.5 * (a - 1.5) * (a - 1.5);
    return 0;
}

// Both ends are included at |x| = 0.5. With support 0.5, a centre exactly halfway between two
// source pixels takes both of them, and Contributions then halves their weights.
double Box(double x) {
    return std::fabs(x) <= 0.5 ? 1 : 0;
}

// Worth 1 at 0 and 0 at 1 and at 2, so source pixels land exactly on their own places. The second
// piece dips below 0 (−0.0625 at 1.5), which sharpens edges.
double CatmullRom(double x) {
    const double a = std::fabs(x);
    if (a <= 1)
        return 1.5 * a * a * a - 2.5 * a * a + 1;
    if (a <= 2)
        return -0.5 * a * a * a + 2.5 * a * a - 4 * a + 2;
    return 0;
}

double RaisedCosine(double x) {
    return x >= -1 && x <= 1 ? (std::cos(std::numbers::pi * x) + 1) / 2 : 0;
}

// Crosses 0 at 1, 2 and 3; for example, at 2 the second piece gives −14/3 + 12 − 59/6 + 2.5 = 0.
double ThreeLobedCubic(double x) {
    const double a = std::fabs(x);
    if (a <= 1)
        return 4.0 / 3 * a * a * a - 7.0 / 3 * a * a + 1;
    if (a <= 2)
        return -7.0 / 12 * a * a * a + 3 * a * a - 59.0 / 12 * a + 2.5;
    if (a <= 3)
        return 1.0 / 12 * a * a * a - 2.0 / 3 * a * a + 1.75 * a - 1.5;
    return 0;
}

// Worth 2/3 at 0 and 1/6 at 1, so it does not pass through the source values and blurs.
// Contributions divides by the weight sum, so the weights still add up to 1.
double CubicBSpline(double x) {
    const double a = std::fabs(x);
    if (a < 1)
        return 0.5 * a * a * a - a * a + 2.0 / 3;
    if (a < 2)
        return (2 - a) * (2 - a) * (2 - a) / 6;
    return 0;
}

// 1 at 0 and 0 at 1, with a flat slope at both ends.
double Hermite(double x) {
    const double a = std::fabs(x);
    return a < 1 ? 2 * a * a * a - 3 * a * a + 1 : 0;
}

// Divides by 0 at t = 0, so both Lanczos kernels return 1 for a = 0 before calling it.
double Sinc(double t) {
    return std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
}

double Lanczos3(double x) {
    const double a = std::fabs(x);
    if (a == 0)
        return 1;
    return a < 3 ? Sinc(a) * Sinc(a / 3) : 0;
}

double Lanczos8(double x) {
    const double a = std::fabs(x);
    if (a == 0)
        return 1;
    return a < 8 ? Sinc(a) * Sinc(a / 8) : 0;
}

// Both pieces give 1/18 at 1, and the second reaches 0 at 2; the value at 0 is 8/9.
double Mitchell(double x) {
    const double a = std::fabs(x);
    if (a < 1)
        return (7 * a * a * a - 12 * a * a + 16.0 / 3) / 6;
    if (a < 2)
        return (-7.0 / 3 * a * a * a + 12 * a * a - 20 * a + 32.0 / 3) / 6;
    return 0;
}

// Pieces meet at 0.5 with value 0.5. It passes through 1 at 0 and 0 at 1, and dips slightly below
// 0 between 1 and 1.5 (−0.0625 at 1.25).
double Quadratic(double x) {
    const double a = std::fabs(x);
    if (a <= 0.5)
        return 1 - 2 * a * a;
    if (a <= 1.5)
        return a * a - 2.5 * a + 1.5;
    return 0;
}

// 0.5a² − 1.5a + 1.125 equals 0.5(a − 1.5)², so it gives the same values as QuadraticBSpline; only
// the comparisons include their bounds.
double QuadraticBSplineForm(double x) {
    const double a = std::fabs(x);
    if (a <= 0.5)
        return 0.75 - a * a;
    if (a <= 1.5)
        return 0.5 * a * a - 1.5 * a + 1.125;
    return 0;
}

// Linear interpolation between the two neighbouring pixels when enlarging.
double Triangle(double x) {
    const double a = std::fabs(x);
    return a < 1 ? 1 - a : 0;
}

// The order matches the indices in GetResampleKernel's description. Each support is the distance
// from which its function is 0, and Contributions widens it by the reduction when shrinking.
constexpr ResampleKernel kKernels[13] = {
    {QuadraticBSpline, 1.5}, {Box, 0.5},        {CatmullRom, 2},  {RaisedCosine, 1},
    {ThreeLobedCubic, 3},    {CubicBSpline, 2}, {Hermite, 1},     {Lanczos3, 3},
    {Lanczos8, 8},           {Mitchell, 2},     {Quadratic, 1.5}, {QuadraticBSplineForm, 1.5},
    {Triangle, 1},
};

} // namespace

// Adding 13 before the second modulo maps negative indices into 0..12: −1 gives (−1 + 13) % 13 =
// 12, the triangle, and 27 gives 1, the box.
ResampleKernel GetResampleKernel(int index) {
    return kKernels[(index % 13 + 13) % 13];
}

} // namespace varnoth
