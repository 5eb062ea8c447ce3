// The parts of the output devices that are the same on every system.
#include "platform/device_text.h"

#include <cstdint>

#include "codec/cp437.h"
#include "platform/console.h"
#include "platform/pc_keys.h"

void device_write_console(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (bytes[i] != '\f') con_putc(static_cast<uint8_t>(bytes[i]));
}

void device_append_utf8(std::string& out, const char* bytes, size_t count) {
    cp437::append_utf8(out, std::string_view(bytes, count), cp437::Controls::kKept);
}

bool device_escape_typed() {
    while (con_key_waiting()) {
        int key = con_read_key();
        if (key == kKeyEsc) return true;
        if (key == kKeyExtended) con_read_key();  // the scan code of an extended key
        con_tone();
    }
    return false;
}
