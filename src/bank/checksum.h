// The checksum of official data files: the seed plus every content byte, modulo 65536. Shared by
// the program's reader and the tool that seals the files, so both use the same build setting.
#pragma once

#include <cstddef>
#include <cstdint>

#ifndef RATKO_CHECKSUM_SEED
#error "RATKO_CHECKSUM_SEED is a build setting"
#endif

inline constexpr uint16_t checksum_seed = RATKO_CHECKSUM_SEED;
inline constexpr uint8_t kEndOfData = 0x1A;  // Ctrl-Z, followed by the checksum high byte first

// The sum so far with count more content bytes added.
inline uint16_t checksum_add(uint16_t sum, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) sum = static_cast<uint16_t>(sum + bytes[i]);
    return sum;
}

inline uint16_t checksum_of(const uint8_t* bytes, size_t count) { return checksum_add(checksum_seed, bytes, count); }
