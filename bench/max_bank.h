// The largest statement file the loader takes: 15 titled groups and exactly 2500 records, every
// stem followed by four or five claims, every record several lines of text, a third of the
// claims explained, sealed as an official file (CP437, CR LF line ends, checksum trailer).
#pragma once

#include <string>

struct MaxBankFacts {
    int groups = 0;
    int stems = 0;
    int claims = 0;
    int explanations = 0;
    int lines = 0;        // lines of the file, the title line included
    long content = 0;     // bytes before the end marker
};

// The sealed file's bytes; the same every time (a fixed pseudo-random sequence picks the words).
std::string make_max_bank(MaxBankFacts* facts = nullptr);
