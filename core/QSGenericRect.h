// Points, sizes and rectangles of the core, in whole units of their coordinate system.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

template <class T>
struct QSGenericPoint {
    T x{};
    T y{};

    QSGenericPoint() = default;
    QSGenericPoint(T px, T py) : x(px), y(py) {}
    bool operator==(const QSGenericPoint&) const = default;
};

template <class T>
struct QSGenericSize {
    T width{};
    T height{};

    QSGenericSize() = default;
    QSGenericSize(T w, T h) : width(w), height(h) {}
    bool operator==(const QSGenericSize&) const = default;
};

// Left, top, width, height; the right and bottom edges are excluded.
template <class T>
struct QSGenericRect {
    T left{};
    T top{};
    T width{};
    T height{};

    QSGenericRect() = default;
    QSGenericRect(T l, T t, T w, T h) : left(l), top(t), width(w), height(h) {}
    bool operator==(const QSGenericRect&) const = default;

    T GetRight() const { return Edge(left, width); }
    T GetBottom() const { return Edge(top, height); }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

private:
    // Rectangles read from files may hold any values: integer edges stop at
    // the ends of their range instead of overflowing, as every sum over
    // stored geometry does (the rectangle operations, the page layout).
    static T Edge(T origin, T extent)
    {
        if constexpr (std::is_integral_v<T>) {
            const std::int64_t edge = static_cast<std::int64_t>(origin) + static_cast<std::int64_t>(extent);
            return static_cast<T>(
                std::clamp<std::int64_t>(edge, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else {
            return origin + extent;
        }
    }
};

using QSPoint = QSGenericPoint<int>;
using QSSize = QSGenericSize<int>;
using QSRect = QSGenericRect<int>;
