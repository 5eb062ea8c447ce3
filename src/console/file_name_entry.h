// File-name entry: the prompt, upper-casing, refusing names that cannot be meant, recognising the
// device names, and protecting existing files when writing.
#pragma once

#include "platform/output_device.h"

// What enter_file_name returns when the entry is cancelled; otherwise an OutputKind.
inline constexpr int kOutputCancelled = 27;

inline constexpr int kFileNameMax = 65;

// Asks for a name until one is accepted. output_path (kFileNameMax + 1 bytes) receives it
// upper-cased; typed_path, when given, the same name in the case the user typed it, which is the
// name a new file gets. Both stay unchanged when the entry is cancelled.
int enter_file_name(const char* what, const char* what_suffix, char* output_path, int for_output,
                    char* typed_path = nullptr);
// The kind of an upper-cased name: 0 file, 1 port, 2 printer, 3 console, or -1 invalid (a
// wildcard anywhere; a name in Windows's device namespace, \\.\ or //./ first, or a server's pipes
// or mailslots, \\SERVER\PIPE\ or \\SERVER\MAILSLOT\; an extension, read in the last part of a
// path, that has a dot, is longer than 3 characters or is EXE, COM or BAT). Device names are
// whole names without a path.
int classify_file_name(const char* name);
