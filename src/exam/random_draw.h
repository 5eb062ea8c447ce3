// The program's pseudo-random generator (values 0 to 32767), seeded once at start-up.
#pragma once

void seed_random(unsigned seed);
// Next value 0..32767.
int next_random();
// A value in 0..bound-1, for bound >= 1.
int random_index(int bound);
