// Writes seed files into the corpus folder of a fuzz target.
#include "FuzzSeeds.h"

#include <fstream>
#include <stdexcept>

FuzzSeeds::FuzzSeeds(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
}

void FuzzSeeds::Add(std::string_view name, std::string_view bytes) {
    std::ofstream out(folder_ + std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write seed " + std::string(name));
    ++count_;
}
