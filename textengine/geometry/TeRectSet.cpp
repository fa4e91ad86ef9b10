// Shapes made of rectangles: building, merging and subtraction.
#include "TeRectSet.h"

#include "TeRects.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kShapeGrowth = 8;

// Record 0 of a shape holds the bounds and the rectangles start at record 1, so the copy begins
// past the first record, or is empty when there are no records. Coming back as a separate vector,
// it lets callers resize or rewrite the same shape afterwards. An empty shape of two zero records
// still yields one zero rectangle.
std::vector<TeRect> readRects(TeRectSet shape)
{
    const std::int32_t count = te_record_count(shape);
    const auto* rects = static_cast<const TeRect*>(te_record_pointer(shape, 0, false));
    return std::vector<TeRect>(rects + std::min(count, 1), rects + count);
}

TeRect boundsOf(const std::vector<TeRect>& rects)
{
    TeRect bounds{};
    for (const TeRect& r : rects) {
        te_union_rect(&bounds, &r, &bounds);
    }
    return bounds;
}

// Keeps the layout the other functions rely on: bounds first, then the rectangles. An empty list
// becomes two zero records, never fewer, and the pointer is taken only after the count is set.
void writeRects(TeRectSet shape, const std::vector<TeRect>& rects)
{
    if (rects.empty()) {
        te_set_record_count(shape, 2);
        auto* out = static_cast<TeRect*>(te_record_pointer(shape, 0, false));
        out[0] = TeRect{};
        out[1] = TeRect{};
        return;
    }
    te_set_record_count(shape, static_cast<std::int32_t>(rects.size() + 1));
    auto* out = static_cast<TeRect*>(te_record_pointer(shape, 0, false));
    out[0] = boundsOf(rects);
    std::copy(rects.begin(), rects.end(), out + 1);
}

bool sameLeftRight(const TeRect& a, const TeRect& b)
{
    return a.left == b.left && a.right == b.right;
}

bool sameTopBottom(const TeRect& a, const TeRect& b)
{
    return a.top == b.top && a.bottom == b.bottom;
}

// A record absorbs a rectangle it contains or one that shares a whole edge with it.
bool canAbsorb(const TeRect& r, const TeRect& s)
{
    if (te_rect_contains(&r, &s)) {
        return true;
    }
    if (sameLeftRight(r, s) && (r.top == s.bottom || s.top == r.bottom)) {
        return true;
    }
    return sameTopBottom(r, s) && (r.left == s.right || s.left == r.right);
}

// The shared-edge tests are symmetric, so the second call only adds the case where s contains r.
bool canMerge(const TeRect& r, const TeRect& s)
{
    return canAbsorb(r, s) || canAbsorb(s, r);
}

bool overlaps(const TeRect& a, const TeRect& b)
{
    return te_sect_rect(&a, &b, nullptr);
}

// What is left of r once cut is taken away: above, left, right and below, in that order.
std::vector<TeRect> cutAway(const TeRect& r, const TeRect& cut)
{
    // Rectangles are written top, left, bottom, right. With r {0,0,10,10} and cut {2,3,5,6} the
    // pieces are {0,0,2,10}, {2,0,5,3}, {2,6,5,10} and {5,0,10,10}. The left and right pieces span
    // only the rows of the meeting part, so no two pieces overlap. A cut that covers r leaves
    // none.
    TeRect meet{};
    if (!te_sect_rect(&r, &cut, &meet)) {
        return {r};
    }
    std::vector<TeRect> pieces;
    if (r.top < meet.top) {
        pieces.push_back({r.top, r.left, meet.top, r.right});
    }
    if (r.left < meet.left) {
        pieces.push_back({meet.top, r.left, meet.bottom, meet.left});
    }
    if (meet.right < r.right) {
        pieces.push_back({meet.top, meet.right, meet.bottom, r.right});
    }
    if (meet.bottom < r.bottom) {
        pieces.push_back({meet.bottom, r.left, r.bottom, r.right});
    }
    return pieces;
}

// The search starts again after each merge because the grown rectangle may now line up with one
// already passed over. Each merge removes one entry, so the loop ends. The final sort keeps the
// order of rectangles with equal tops.
void simplify(std::vector<TeRect>& rects)
{
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                if (canMerge(rects[i], rects[j])) {
                    rects[i] = te_hull_rect(&rects[i], &rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    std::stable_sort(rects.begin(), rects.end(), [](const TeRect& a, const TeRect& b) { return a.top < b.top; });
}

bool coveredBy(const TeRect& r, const std::vector<TeRect>& covers)
{
    return std::any_of(covers.begin(), covers.end(), [&](const TeRect& c) { return te_rect_contains(&c, &r); });
}

} // namespace

TeRectSet te_new_rect_set(TeMemPool* pool, const TeRect* rect)
{
    TeRectSet shape = te_new_memory(pool, sizeof(TeRect), 2, kShapeGrowth, true);
    te_set_rect_set_single(shape, rect);
    return shape;
}

void te_dispose_rect_set(TeRectSet shape)
{
    te_dispose_memory_checked(shape);
}

// With a single rectangle the bounds equal it, so both records get the same value; a null
// rectangle makes the shape empty.
void te_set_rect_set_single(TeRectSet shape, const TeRect* rect)
{
    te_set_record_count(shape, 2);
    auto* out = static_cast<TeRect*>(te_record_pointer(shape, 0, false));
    out[0] = rect ? *rect : TeRect{};
    out[1] = out[0];
}

void te_rect_set_bounds(TeRectSet shape, TeRect* out)
{
    *out = te_record_count(shape) > 0 ? *static_cast<const TeRect*>(te_record_pointer(shape, 0, false)) : TeRect{};
}

bool te_rect_set_is_empty(TeRectSet shape)
{
    if (te_record_count(shape) < 2) {
        return true;
    }
    // An empty shape also has two records, so the count alone cannot tell and the bounds decide.
    const TeRect bounds = *static_cast<const TeRect*>(te_record_pointer(shape, 0, false));
    return te_rect_is_empty(&bounds);
}

// Compares the stored records, bounds included: the same area split or ordered differently counts
// as unequal.
bool te_rect_sets_equal(TeRectSet a, TeRectSet b)
{
    const std::int32_t count = te_record_count(a);
    if (count != te_record_count(b)) {
        return false;
    }
    return te_words_equal(te_record_pointer(a, 0, false), te_record_pointer(b, 0, false),
                          count * static_cast<std::int32_t>(sizeof(TeRect)));
}

// Record 0 is shifted with the rest, so the bounds stay right without being recomputed.
void te_offset_rect_set(TeRectSet shape, std::int32_t dx, std::int32_t dy)
{
    const std::int32_t count = te_record_count(shape);
    auto* rects = static_cast<TeRect*>(te_record_pointer(shape, 0, false));
    for (std::int32_t i = 0; i < count; ++i) {
        te_shift_rect(&rects[i], dx, dy);
    }
}

void te_recompute_bounds(TeRectSet shape)
{
    if (te_record_count(shape) < 2) {
        writeRects(shape, {});
        return;
    }
    writeRects(shape, readRects(shape));
}

void te_add_rect_to_set(TeRectSet shape, const TeRect* rect)
{
    if (te_rect_is_empty(rect)) {
        return;
    }
    // Replacing the contents here keeps the zero placeholder of an empty shape from staying on as
    // a rectangle of its own.
    if (te_rect_set_is_empty(shape)) {
        te_set_rect_set_single(shape, rect);
        return;
    }
    std::vector<TeRect> rects = readRects(shape);
    // Only a record that can take the rectangle in grows: one inside the new rectangle is not
    // replaced by it, so containers keep their records.
    auto absorber = std::find_if(rects.begin(), rects.end(), [&](const TeRect& r) { return canAbsorb(r, *rect); });
    if (absorber != rects.end()) {
        *absorber = te_hull_rect(&*absorber, rect);
    } else {
        // A rectangle that merely overlaps others is added whole, so the rectangles of a shape may
        // overlap.
        rects.push_back(*rect);
    }
    writeRects(shape, rects);
}

// The offset moves the tested rectangle, not the shape. The result is the meeting part with the
// first stored rectangle that is hit, not with the whole shape.
bool te_rect_set_sect_rect(TeRectSet shape, const TeRect* rect, const TePoint* offset, TeRect* out)
{
    TeRect probe = *rect;
    if (offset) {
        te_shift_rect(&probe, offset->h, offset->v);
    }
    for (const TeRect& r : readRects(shape)) {
        if (te_sect_rect(&r, &probe, out)) {
            return true;
        }
    }
    return false;
}

// Takes p away from q and writes what is left to out. Both shapes are read into vectors before out
// is written, so out may be p or q itself.
void te_rect_set_subtract(TeRectSet p, TeRectSet q, TeRectSet out)
{
    TeRect pBounds{};
    TeRect qBounds{};
    te_rect_set_bounds(p, &pBounds);
    te_rect_set_bounds(q, &qBounds);
    if (te_rect_set_is_empty(p) || te_rect_set_is_empty(q) || !te_sect_rect(&pBounds, &qBounds, nullptr)) {
        if (out != q) {
            te_copy_memory_into(q, out);
        }
        return;
    }
    const std::vector<TeRect> cuts = readRects(p);
    std::vector<TeRect> work;
    for (const TeRect& r : readRects(q)) {
        // Drops rectangles lying inside a single cut; those covered only by several cuts together
        // are used up in the loop below.
        if (!coveredBy(r, cuts)) {
            work.push_back(r);
        }
    }
    // Each cut works on what the previous ones left: {0,0,10,10} cut by {0,0,10,4} leaves
    // {0,4,10,10}, and a second cut {0,4,10,10} leaves nothing.
    for (const TeRect& cut : cuts) {
        std::vector<TeRect> next;
        for (const TeRect& r : work) {
            const std::vector<TeRect> pieces = cutAway(r, cut);
            next.insert(next.end(), pieces.begin(), pieces.end());
        }
        work.swap(next);
    }
    simplify(work);
    writeRects(out, work);
}

// Compares only neighbours in stored order, so an overlap between rectangles further apart goes
// unreported. Bit 1 means more than one rectangle, 2 differing widths, 4 a top above the previous
// bottom, 8 a real overlap as well, 0x10 matching edges. For example, {0,0,10,10} followed by
// {10,0,20,20} gives 0x13.
std::uint32_t te_rect_set_shape_flags(TeRectSet shape)
{
    const std::vector<TeRect> rects = readRects(shape);
    if (rects.size() < 2) {
        return 0;
    }
    std::uint32_t flags = 1;
    for (std::size_t i = 1; i < rects.size() && flags != 0x1F; ++i) {
        const TeRect& before = rects[i - 1];
        const TeRect& r = rects[i];
        if (r.right - r.left != before.right - before.left) {
            flags |= 2;
        }
        if (r.top < before.bottom) {
            flags |= 4;
            if (overlaps(r, before)) {
                flags |= 8;
            }
        }
        // Only the edge coordinates are compared, so the two need not actually touch.
        if (r.top == before.bottom || r.left == before.right) {
            flags |= 0x10;
        }
    }
    return flags;
}

// Leaves out the bounds record. An empty shape with its zero placeholder counts as 1, so emptiness
// has to be asked of te_rect_set_is_empty.
std::int32_t te_rect_set_count(TeRectSet shape)
{
    return std::max(te_record_count(shape) - 1, 0);
}

// The index counts from 0 past the bounds record and is not checked; it must be below
// te_rect_set_count.
TeRect te_rect_set_rect(TeRectSet shape, std::int32_t index)
{
    return static_cast<const TeRect*>(te_record_pointer(shape, 0, false))[index + 1];
}
