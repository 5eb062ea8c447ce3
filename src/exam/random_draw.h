// The program's pseudo-random generator (values 0 to 32767), seeded once at start-up.
#pragma once

void seed_random(unsigned seed);
// The generator's state, which seed_random(state) puts back: a side calculation that draws
// leaves the program's own sequence as it was.
unsigned random_state_now();
// Next value 0..32767.
int next_random();
// A value in 0..bound-1, for bound >= 1.
int random_index(int bound);
