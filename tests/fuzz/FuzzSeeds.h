// The starting corpus of a fuzz target, written with the system's own writers.
#pragma once

#include <string>
#include <string_view>

class FuzzSeeds {
public:
    explicit FuzzSeeds(std::string folder);

    // Writes one seed file; the name only has to be unique within the target.
    void Add(std::string_view name, std::string_view bytes);

    int Count() const { return count_; }

private:
    std::string folder_;
    int count_ = 0;
};

// Defined by each fuzz target beside LLVMFuzzerTestOneInput.
void WriteFuzzSeeds(FuzzSeeds& seeds);
