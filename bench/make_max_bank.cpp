// Writes the largest statement file the loader takes: make_max_bank FILE (for example T1.TXT in
// a program directory, to try the program on a full bank by hand).

#include <cstdio>
#include <fstream>

#include "max_bank.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_max_bank FILE\n");
        return 2;
    }
    MaxBankFacts facts;
    std::string bytes = make_max_bank(&facts);
    std::ofstream out(argv[1], std::ios::binary);
    out << bytes;
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_max_bank: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu bytes, %d lines, %d groups, %d records (%d stems, %d claims), %d explanations\n", argv[1],
                bytes.size(), facts.lines, facts.groups, facts.stems + facts.claims, facts.stems, facts.claims,
                facts.explanations);
    return 0;
}
