// Rectangle utilities of the engine.
#include "TeRects.h"

#include "Saturate.h"
#include "TeScaling.h"

#include <algorithm>
#include <cstring>

// Areas come from the program's stored layouts: an edge moved past the 32-bit range stops at its end.
void te_shift_rect(TeRect* rect, std::int32_t dx, std::int32_t dy)
{
    // The edges saturate one by one, so a shift near the limit can change the size: with right at
    // INT32_MAX - 5 and dx 10, left moves the full 10 but right only 5, and the width drops by 5.
    rect->left = SaturatingAdd(rect->left, dx);
    rect->right = SaturatingAdd(rect->right, dx);
    rect->top = SaturatingAdd(rect->top, dy);
    rect->bottom = SaturatingAdd(rect->bottom, dy);
}

// Positive amounts shrink and negative ones grow. Nothing stops the edges from crossing: a width
// of 12 inset by 10 leaves left 8 past right, so a caller that needs an ordered rectangle has to
// test for it.
void te_inset_rect(TeRect* rect, std::int32_t dx, std::int32_t dy)
{
    rect->left = SaturatingAdd(rect->left, dx);
    rect->right = SaturatingSub(rect->right, dx);
    rect->top = SaturatingAdd(rect->top, dy);
    rect->bottom = SaturatingSub(rect->bottom, dy);
}

bool te_sect_rect(const TeRect* a, const TeRect* b, TeRect* out)
{
    // With one side null the other is the result; with both null the answer is still true and out
    // is left untouched.
    if (!a || !b) {
        const TeRect* other = a ? a : b;
        if (out && other) {
            *out = *other;
        }
        return true;
    }
    // Strict compares make the far edges exclusive: spans 0 to 10 and 10 to 20 touch but do not
    // meet.
    const bool meet = a->top < b->bottom && b->top < a->bottom && a->left < b->right && b->left < a->right;
    // The result is built in full before it is stored, so out may be the same rectangle as a or b.
    if (out) {
        *out = meet ? TeRect{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
                             std::min(a->right, b->right)}
                    : TeRect{};
    }
    return meet;
}

namespace {

// Both extents must be zero here; a rectangle with height but no width is not flat, though
// te_rect_is_empty calls it empty.
bool flat(const TeRect* r)
{
    return r->top == r->bottom && r->left == r->right;
}

} // namespace

TeRect te_hull_rect(const TeRect* a, const TeRect* b)
{
    return TeRect{std::min(a->top, b->top), std::min(a->left, b->left), std::max(a->bottom, b->bottom),
                  std::max(a->right, b->right)};
}

void te_union_rect(const TeRect* a, const TeRect* b, TeRect* out)
{
    // The two sides are tested differently: a is dropped only when flat, b already when either
    // extent is zero.
    if (flat(a)) {
        *out = *b;
    } else if (te_rect_is_empty(b)) {
        *out = *a;
    } else {
        *out = te_hull_rect(a, b);
    }
}

void te_union_bounds(const TeRect* a, const TeRect* b, TeRect* out)
{
    // Here a zero-width or zero-height b still widens the result, unlike in te_union_rect.
    if (flat(a)) {
        *out = *b;
    } else if (flat(b)) {
        *out = *a;
    } else {
        *out = te_hull_rect(a, b);
    }
}

bool te_point_in_rect(const TePoint* point, const TeRect* rect)
{
    return rect->left <= point->h && point->h < rect->right && rect->top <= point->v && point->v < rect->bottom;
}

bool te_point_in_scaled_rect(const TePoint* point, const TeRect* rect, const TePoint* inset, const TeScale* scale)
{
    TeRect r = *rect;
    // Scaling comes before the inset, so the inset counts in scaled units and is not itself
    // scaled.
    if (scale) {
        te_scale_rect(scale, nullptr, &r);
    }
    if (inset) {
        te_inset_rect(&r, inset->h, inset->v);
    }
    return te_point_in_rect(point, &r);
}

bool te_rect_contains(const TeRect* outer, const TeRect* inner)
{
    return outer->top <= inner->top && outer->left <= inner->left && inner->bottom <= outer->bottom &&
           inner->right <= outer->right;
}

bool te_rect_is_empty(const TeRect* rect)
{
    // Only equal edges count as empty; a rectangle with crossed edges passes as not empty.
    return rect->top == rect->bottom || rect->left == rect->right;
}

void te_order_pair(std::int32_t* a, std::int32_t* b)
{
    if (*b < *a) {
        std::swap(*a, *b);
    }
}

bool te_words_equal(const void* a, const void* b, std::int32_t byteCount)
{
    // Whole 16-bit words are compared, so an odd last byte is ignored: a count of 7 compares 6
    // bytes.
    return std::memcmp(a, b, static_cast<std::size_t>(byteCount / 2) * 2) == 0;
}

bool te_words_zero(const void* a, std::int32_t byteCount)
{
    const auto* bytes = static_cast<const unsigned char*>(a);
    return std::all_of(bytes, bytes + (byteCount / 2) * 2, [](unsigned char b) { return b == 0; });
}

bool te_rects_equal(const TeRect* a, const TeRect* b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}
