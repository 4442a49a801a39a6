// support/resample.h: the resampling facilities: thirteen filter kernels, a two-pass filtered
// resampler of 32-bit pixels, and an area-weighted reduction of 24-bit pictures.
#pragma once

#include "support/memory_dc.h"

#include <cstdint>
#include <memory>
#include <span>

namespace varnoth {

/// A filter kernel: its function of the distance and the distance beyond which it is 0.
struct ResampleKernel {
    double (*function)(double);
    double support;
};

/// The kernel of index modulo 13: 0 quadratic B-spline, 1 box, 2 Catmull-Rom cubic, 3 raised
/// cosine, 4 three-lobed cubic, 5 cubic B-spline, 6 Hermite, 7 Lanczos with 3 lobes, 8 Lanczos
/// with 8 lobes, 9 Mitchell-Netravali (1/3, 1/3), 10 quadratic, 11 quadratic (B-spline form),
/// 12 triangle.
ResampleKernel GetResampleKernel(int index);

/// Scales source (sourceWidth x sourceHeight 32-bit pixels, rows without padding) into
/// destination (destinationWidth x destinationHeight) with kernel, first across, then down;
/// each of the four bytes of a pixel is filtered on its own and rounded to the nearest value in
/// 0..255. A destination pixel that no source pixel reaches takes the nearest source pixel.
/// Equal sizes copy. False for sizes below 1, buffers too small for their sizes, or when working
/// memory cannot be had.
bool Resample32(std::span<const std::uint32_t> source, int sourceWidth, int sourceHeight,
                std::span<std::uint32_t> destination, int destinationWidth, int destinationHeight,
                const ResampleKernel& kernel);

/// A newWidth x newHeight reduction of source in which every destination pixel is the average
/// of the source area it covers (source pixels on a boundary split by the share on each side),
/// rounded to nearest. Null when the new size is below 1 or larger than the old in either
/// direction, or when a size passes 65,535.
std::unique_ptr<SMemoryDC> AreaResample(const SMemoryDC& source, int newWidth, int newHeight);

/// The filter ResampleBitmap enlarges with: the Catmull-Rom cubic, which keeps edges sharp.
inline constexpr int kEnlargingFilter = 2;

/// destination becomes a newWidth x newHeight copy of source: reduced by AreaResample when the
/// new size is no larger in either direction, else scaled with filter kEnlargingFilter through
/// ResampleImage. False (destination left as it was) for sizes below 1 or beyond what a
/// picture may hold, an empty source, or when memory runs out.
bool ResampleBitmap(const SMemoryDC& source, std::unique_ptr<SMemoryDC>& destination, int newWidth,
                    int newHeight);

/// Scales the whole of source onto the whole of destination with kernel filter (numbered as for
/// GetResampleKernel). False when either picture is empty or memory runs out.
bool ResampleImage(const SMemoryDC& source, SMemoryDC& destination, int filter);

/// Scales the whole of source onto the whole of destination: by area averaging when the
/// destination is no larger in either direction, else each destination pixel taking the source
/// pixel its centre falls on.
void StretchImage(const SMemoryDC& source, SMemoryDC& destination);

} // namespace varnoth
