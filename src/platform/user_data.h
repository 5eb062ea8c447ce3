// The user's own data folder, where the practice history lives, and the setting aside of a file
// there that cannot be used any more.
#pragma once

#include <string>

// The folder of ratko's data for this user, made when missing: $XDG_DATA_HOME/ratko, else
// ~/.local/share/ratko on POSIX, %APPDATA%\ratko on Windows. "" when the system names no such
// place or it cannot be made.
std::string user_data_directory();
// Gives the file the first free name of path.1, path.2, ... without replacing anything; the
// name taken is stored in *taken. False when no name could be given.
bool file_set_aside(const std::string& path, std::string* taken);
