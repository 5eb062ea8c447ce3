// The one ProgramState of the program.

#include "state/program_state.h"

ProgramState program;
