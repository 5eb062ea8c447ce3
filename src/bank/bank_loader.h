// The statement bank loader.
#pragma once

// Loads the statement file of the module in the language; returns 0 when no bank was loaded.
int load_bank(int module, int language);
// Empties the bank and frees its text store.
void release_bank();
