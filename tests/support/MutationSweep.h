// Deterministic damage to a valid encoded sample, for the tests that feed readers outside input.
// Header only.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <random>
#include <string>

namespace testsupport {

// The values a damaged byte is set to: the edges of the signed and unsigned ranges.
inline constexpr unsigned char kMutationValues[] = {0x00, 0x7F, 0x80, 0xFF};

using MutationVisitor = std::function<void(const std::string& name, const std::string& bytes)>;

// Every prefix of the sample, from empty to one byte short.
inline void ForEachTruncation(const std::string& sample, const MutationVisitor& visit)
{
    for (std::size_t length = 0; length < sample.size(); ++length)
        visit("cut at " + std::to_string(length), sample.substr(0, length));
}

// Each byte set to each of the mutation values (unchanged bytes are skipped).
// A sample with more than maxMutations such changes gets a pseudo-random
// subset of that many, the same on every run.
inline void ForEachByteChange(const std::string& sample, const MutationVisitor& visit,
                              std::size_t maxMutations = 4096)
{
    const std::size_t values = std::size(kMutationValues);
    const std::size_t all = sample.size() * values;
    auto visitAt = [&](std::size_t at) {
        const std::size_t position = at / values;
        const unsigned char value = kMutationValues[at % values];
        if (static_cast<unsigned char>(sample[position]) == value)
            return;
        std::string bytes = sample;
        bytes[position] = static_cast<char>(value);
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", value);
        visit("byte " + std::to_string(position) + " set to " + hex, bytes);
    };
    if (all <= maxMutations) {
        for (std::size_t at = 0; at < all; ++at)
            visitAt(at);
        return;
    }
    std::mt19937 random(20240611u);  // mt19937's sequence is fixed by the standard
    for (std::size_t i = 0; i < maxMutations; ++i)
        visitAt(random() % all);
}

inline void ForEachMutation(const std::string& sample, const MutationVisitor& visit,
                            std::size_t maxByteChanges = 4096)
{
    ForEachTruncation(sample, visit);
    ForEachByteChange(sample, visit, maxByteChanges);
}

} // namespace testsupport
