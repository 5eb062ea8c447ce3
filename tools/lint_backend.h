// The backend of ratko-seal --lint: the program's console without a device. Nothing is shown;
// every key wait is answered with Enter, pauses return at once, and the program's fatal end (a
// bank with numbering errors ends the program after its load report) throws ProgramEnded, so
// that the lint goes on with the bank the loader left.
#pragma once

// Thrown by backend_exit in place of ending the process.
struct ProgramEnded {
    int code;
};
