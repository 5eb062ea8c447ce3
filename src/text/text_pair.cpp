// Picking a TextPair's member by the program's language settings.

#include "text/text_pair.h"

#include "state/program_state.h"

const char* tr(const TextPair& pair) { return pair.text[program.language == kSwedish ? 1 : 0]; }

const char* tr_print(const TextPair& pair) { return pair.text[program.print_language == kSwedish ? 1 : 0]; }
