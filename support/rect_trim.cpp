// support/rect_trim.cpp: TrimOverlap.
#include "support/rect_trim.h"

namespace varnoth {
namespace {

// All zeros means no rectangle; any other, even an empty one, can be trimmed.
bool IsAllZero(const Rect32& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// Areas in 64 bits: a product of two 32-bit extents does not fit in 32.
std::int64_t Area(std::int64_t width, std::int64_t height) {
    // Extents of 70000 each give 4.9e9, beyond the 32-bit range.
    return width * height;
}

} // namespace

void TrimOverlap(Rect32& rect, const Rect32& other) {
    if (IsAllZero(rect) || IsAllZero(other))
        return;
    // The ranges are half open: sharing only an edge, as other.bottom == rect.top, is no overlap.
    const bool overlapsVertically = other.bottom > rect.top && other.top < rect.bottom;
    const bool overlapsHorizontally = other.left < rect.right && other.right > rect.left;
    // best starts at 0, so a cut leaving no area is never taken, and the strict > in consider
    // keeps the earlier of equal cuts.
    std::int64_t best = 0;
    Rect32 trimmed = rect;
    auto consider = [&](std::int64_t score, Rect32 candidate) {
        if (score > best) {
            best = score;
            trimmed = candidate;
        }
    };
    // Each cut needs other's edge strictly inside rect. For rect {0,0,100,50} and other
    // {60,10,200,40}: this cut scores 60*50=3000; the bottom cut at 10 and the top cut at 40 score
    // 100*10=1000 each; other.right is past rect, so the left side is not cut, and rect becomes
    // {0,0,60,50}.
    if (rect.left < other.left && other.left < rect.right && overlapsVertically) {
        Rect32 r = rect;
        r.right = other.left;
        consider(Area(std::int64_t{other.left} - rect.left, std::int64_t{rect.bottom} - rect.top),
                 r);
    }
    if (rect.top < other.top && other.top < rect.bottom && overlapsHorizontally) {
        Rect32 r = rect;
        r.bottom = other.top;
        consider(Area(std::int64_t{rect.right} - rect.left, std::int64_t{other.top} - rect.top), r);
    }
    if (rect.left < other.right && other.right < rect.right && overlapsVertically) {
        Rect32 r = rect;
        r.left = other.right;
        consider(Area(std::int64_t{rect.right} - other.right, std::int64_t{rect.bottom} - rect.top),
                 r);
    }
    if (rect.top < other.bottom && other.bottom < rect.bottom && overlapsHorizontally) {
        Rect32 r = rect;
        r.top = other.bottom;
        consider(
            Area(std::int64_t{rect.right} - rect.left, std::int64_t{rect.bottom} - other.bottom),
            r);
    }
    // When no candidate scored, trimmed still equals rect and nothing changes.
    rect = trimmed;
}

} // namespace varnoth
