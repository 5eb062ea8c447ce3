// The DOS device names that Windows keeps in every directory.
#pragma once

#include <string>

// Whether the path's last component names a DOS device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with
// any extension) or the console's CONIN$ and CONOUT$: Windows opens the device for such a name,
// so no file of that name can exist.
bool is_device_name(const std::string& path);
