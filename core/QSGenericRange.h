// A range of text offsets, the end excluded.
#pragma once

#include <limits>

template <class T>
struct QSGenericRange {
    // A range without a value: the largest start and an end of 0.
    T start = std::numeric_limits<T>::max();
    T end{};

    QSGenericRange() = default;
    QSGenericRange(T s, T e) : start(s), end(e) {}
    bool operator==(const QSGenericRange&) const = default;
};
