// main() of the seed programs: seed_<name> <folder> writes the target's corpus.
#include "FuzzSeeds.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
        return 2;
    }
    try {
        FuzzSeeds seeds(argv[1]);
        WriteFuzzSeeds(seeds);
        std::cout << seeds.Count() << " seeds written\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
