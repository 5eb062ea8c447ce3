// What the data-file reader meets, shown on the screen: the prompt for the diskette that holds a
// file, and the message for a file that is not official.
#pragma once

#include "bank/data_file.h"

// Asks for the diskette in the drive that holds the file, on the row of the last prompt when it
// is asked again; false when the user gives up (Esc, the screen then cleared).
bool ask_for_diskette(char letter, const char* name);
// The file is not official: in strict mode with the advice to obtain a new copy (the program is
// then to end), otherwise followed by a pause of 3 seconds.
void show_not_official(const char* name, bool strict);

// The observer for the readers that show nothing but these (the guidance, reference files).
DataFileObserver& screen_file_messages();
