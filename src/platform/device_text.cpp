// The parts of the output devices that are the same on every system.
#include "platform/device_text.h"

#include <cstdint>

#include "codec/cp437.h"
#include "platform/console.h"

void device_write_console(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (bytes[i] != '\f') con_putc(static_cast<uint8_t>(bytes[i]));
}

void device_append_utf8(std::string& out, const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        char utf8[4];
        char32_t cp = c < 0x20 || c == 0x7F ? c : cp437::kToUnicode[c];
        out.append(utf8, static_cast<size_t>(cp437::encode_utf8(cp, utf8)));
    }
}

bool device_escape_typed() {
    while (con_key_waiting()) {
        int key = con_read_key();
        if (key == 27) return true;
        if (key == 0) con_read_key();  // the scan code of an extended key
        con_tone();
    }
    return false;
}
