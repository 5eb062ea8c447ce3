// The pseudo-random generator: the classic 32-bit linear congruential one, values 0..32767.

#include "exam/random_draw.h"

#include <cstdint>

// Steps a 32-bit state that wraps on overflow and returns 15 of its upper bits, which random_index
// scales to a range.
static uint32_t random_state = 1;

void seed_random(unsigned seed) { random_state = seed; }

unsigned random_state_now() { return random_state; }

int next_random() {
    random_state = random_state * 22695477u + 1u;
    return static_cast<int>((random_state >> 16) & 0x7FFF);
}

int random_index(int bound) {
    for (;;) {
        // For bound 10, 16383 gives 4; 32767 gives 10 and is drawn again.
        int value = static_cast<int>(static_cast<int32_t>(bound) * next_random() / 32767);
        if (value < bound) return value;
    }
}
