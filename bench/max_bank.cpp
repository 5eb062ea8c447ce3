// The largest statement file: made of invented sentences over a small vocabulary of radio words,
// so that line lengths, word lengths and the share of CP437 letters resemble a real bank.

#include "max_bank.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bank/bank_loader.h"
#include "bank/checksum.h"
#include "codec/cp437.h"

namespace {

// Both sizes are the loader's own limits. kGroupTitles has kGroups slots: a lower limit stops the
// build with too many initialisers, and a higher one leaves null titles that to_cp437 cannot take,
// so titles have to be added with it.
constexpr int kGroups = kMaxGroups;
constexpr int kRecords = kMaxStatements;
// 490 stems: 440 with four claims and 50 with five give 440 * 5 + 50 * 6 = 2500 records.
constexpr int kStems = 490;
constexpr int kStemsWithFive = 50;

const char* const kGroupTitles[kGroups] = {
    "Sähkön perussuureet ja Ohmin laki",
    "Vastukset, kondensaattorit ja kelat",
    "Vaihtovirta ja resonanssipiirit",
    "Puolijohteet ja vahvistimet",
    "Oskillaattorit ja taajuuden muodostus",
    "Modulaatiot ja ilmaisu",
    "Lähettimen rakenne ja säätö",
    "Vastaanottimen rakenne ja ominaisuudet",
    "Antennit ja syöttöjohdot",
    "Radioaaltojen eteneminen",
    "Mittaukset ja mittalaitteet",
    "Virtalähteet ja akut",
    "Häiriöt ja niiden torjunta",
    "Sähköturvallisuus ja maadoitus",
    "Digitaaliset lähetysmuodot",
};

// The draws pick words by index, so adding, removing or moving an entry changes the generated
// text. An entry with a space, such as "12 V", counts as one word and is not split over two lines.
const char* const kWords[] = {
    "antenni", "taajuus", "vastus", "kondensaattori", "kela", "jännite", "virta", "teho",
    "lähetin", "vastaanotin", "aallonpituus", "impedanssi", "resonanssi", "syöttöjohto",
    "modulaatio", "kantoaalto", "sivukaista", "suodatin", "vahvistin", "transistori", "diodi",
    "muuntaja", "käämi", "kytkentä", "piiri", "häiriö", "signaali", "kohina", "herkkyys",
    "selektiivisyys", "oskillaattori", "sekoitin", "välitaajuus", "ilmaisin", "tasasuuntaaja",
    "akku", "paristo", "sulake", "maadoitus", "eriste", "johdin", "säteily", "kenttä",
    "polarisaatio", "heijastus", "seisovan", "aallon", "suhde", "mittari", "vaihe", "kulma",
    "jakso", "ohmia", "volttia", "ampeeria", "wattia", "hertsiä", "kilohertsiä", "megahertsiä",
    "desibeliä", "on", "ja", "tai", "kun", "jos", "sen", "kuin", "ei", "se", "joka", "myös",
    "aina", "noin", "kaksi", "kolme", "kertaa", "suurempi", "pienempi", "kasvaa", "pienenee",
    "pysyy", "samana", "välillä", "kautta", "mukaan", "vuoksi", "yhteensä", "tavallisesti",
    "rinnan", "sarjaan", "kytketty", "mitataan", "lasketaan", "riippuu", "vaikuttaa", "nousee",
    "laskee", "lähes", "täsmälleen", "puolet", "neljännes", "12 V", "470 Ω", "3,5 MHz",
    "50 Ω", "100 W", "2,2 kΩ", "10 dB", "145 MHz", "7 MHz", "0,5 A",
};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// A fixed pseudo-random sequence (64-bit linear congruential generator, upper bits).
struct Sequence {
    uint64_t state = 0x2545F4914F6CDD1DULL;
    int below(int n) {
        // The unsigned product wraps at 2^64, which is the generator's modulus. The low bits of
        // such a generator repeat soon, so the shift keeps the upper 31, and the remainder fits an
        // int. n must be above zero; below(14) gives 0 to 13.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
    }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
};

std::string to_cp437(const char* utf8) {
    std::string in(utf8), out;
    size_t i = 0;
    while (i < in.size()) {
        // decode_utf8 has to move i forward, as the loop has no other step. Each decoded character
        // becomes one byte, '?' where the code is negative, so size() of the result counts
        // characters.
        int code = cp437::from_unicode(cp437::decode_utf8(in.data(), in.size(), i));
        out += static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

struct Writer {
    Sequence random;
    std::vector<std::string> words;
    std::string bytes;
    MaxBankFacts facts;
    bool sentence_start = true;
    int sentence_words = 0;

    Writer() {
        for (const char* w : kWords) words.push_back(to_cp437(w));
    }

    void line(const std::string& text) {
        bytes += text;
        bytes += "\r\n";
        ++facts.lines;
    }

    std::string next_word() {
        std::string w = words[static_cast<size_t>(random.below(kWordCount))];
        if (sentence_start && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
        sentence_start = false;
        ++sentence_words;
        // A number is drawn for each word, even where it has no effect. From the fourth word of a
        // sentence on a 0 ends it, and from the second a 1 adds a comma; a 0 on the third word
        // leaves it plain.
        int r = random.below(14);
        if (r == 0 && sentence_words >= 4) {
            w += '.';
            sentence_start = true;
            sentence_words = 0;
        } else if (r == 1 && sentence_words >= 2) {
            w += ',';
        }
        return w;
    }

    // Words up to about `length` characters.
    std::string words_line(int length) {
        std::string text;
        for (;;) {
            std::string w = next_word();
            // The 1 is the space. With length 48, a text of 40 and a word of 7 make 48 and go on;
            // a word of 8 makes 49 and ends the line. The first word is taken whatever its length,
            // so no line is empty.
            if (!text.empty() && static_cast<int>(text.size() + 1 + w.size()) > length) return text;
            if (!text.empty()) text += ' ';
            text += w;
        }
    }

    // A marker line and its continuation lines; the last line ends the text with `end`.
    void record(const std::string& prefix, int continuation_lines, char end) {
        sentence_start = true;
        sentence_words = 0;
        std::vector<std::string> lines;
        lines.push_back(prefix + words_line(random.between(48, 58)));
        for (int i = 0; i < continuation_lines; ++i) lines.push_back(words_line(random.between(60, 74)));
        // The lines wait in a vector because the last one is still changed: "antenni," becomes
        // "antenni?". The reference is taken after the last push_back, which could have moved the
        // strings.
        std::string& last = lines.back();
        while (!last.empty() && (last.back() == '.' || last.back() == ',')) last.pop_back();
        last += end;
        for (const std::string& l : lines) line(l);
    }
};

}  // namespace

std::string make_max_bank(MaxBankFacts* facts) {
    Writer w;
    w.line("Suurin testipankki\"2026-12");
    int stem = 0;
    for (int g = 0; g < kGroups; ++g) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d000 * ", g + 1);
        w.line(prefix + to_cp437(kGroupTitles[g]));
        ++w.facts.groups;
        // 490 stems over 15 groups: the first ten groups take 33, the rest 32.
        int stems_here = kStems / kGroups + (g < kStems % kGroups ? 1 : 0);
        for (int n = 1; n <= stems_here; ++n, ++stem) {
            std::snprintf(prefix, sizeof prefix, "%02d%03d %% ", g + 1, n);
            w.record(prefix, w.random.between(3, 4), '?');
            ++w.facts.stems;
            // The stems with five claims are spread evenly over the file.
            bool five = (stem + 1) * kStemsWithFive / kStems > stem * kStemsWithFive / kStems;
            // The quotient (stem + 1) * 50 / 490 steps up 50 times over the file. Stem 8 gives 0
            // against 0 and keeps four claims; stem 9 gives 1 against 0 and gets the fifth.
            for (int c = 0; c < (five ? 5 : 4); ++c) {
                char letter = static_cast<char>('A' + c);
                char kind = w.random.below(2) ? '+' : '-';
                std::snprintf(prefix, sizeof prefix, "%02d%03d%c%c ", g + 1, n, letter, kind);
                w.record(prefix, w.random.between(2, 3), '.');
                ++w.facts.claims;
                if (w.random.below(3) == 0) {
                    std::snprintf(prefix, sizeof prefix, "%02d%03d%c! ", g + 1, n, letter);
                    w.record(prefix, w.random.between(1, 2), '.');
                    ++w.facts.explanations;
                }
            }
        }
    }
    // A stem and its four claims are five records: 490 * 5 = 2450, and the 50 fifth claims bring
    // 2500. Explanations are not counted here.
    static_assert(kStems * 5 + kStemsWithFive == kRecords, "the records fill the statement table");
    std::string content = w.bytes;
    uint16_t sum = checksum_of(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    w.facts.content = static_cast<long>(content.size());
    if (facts) *facts = w.facts;
    // The checksum covers the bytes before the end marker and follows the marker high byte first:
    // 0xABCD goes out as 0xAB, 0xCD. The file is thus 3 bytes longer than facts.content.
    return content + static_cast<char>(kEndOfData) + static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF);
}
