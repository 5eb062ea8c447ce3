// The description of the screen as JSON for the page's script.

#include "platform/web/moment_json.h"

#include "codec/cp437.h"

namespace {

// A CP437 text as a JSON string in UTF-8.
std::string json_string(const std::string& cp437_text) {
    static const char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (unsigned char ch : cp437_text) {
        if (ch == '"' || ch == '\\') {
            // The escapes are added before the conversion to UTF-8, which works because they are
            // plain ASCII.
            escaped += {'\\', static_cast<char>(ch)};
        } else if (ch < 0x20 || ch == 0x7F) {
            escaped += "\\u00";
            escaped += {kHex[ch >> 4], kHex[ch & 15]};
        } else {
            escaped += static_cast<char>(ch);
        }
    }
    return "\"" + cp437::to_utf8(escaped, cp437::Controls::kKept) + "\"";
}

// The leading comma relies on a field already standing in the object, so "kind" must be written
// first. The name goes in unescaped.
void add_field(std::string& out, const char* name, const std::string& value) {
    if (value.empty()) return;
    out += ",\"";
    out += name;
    out += "\":" + json_string(value);
}

}  // namespace

std::string moment_json(const Moment& m) {
    static const char* const kLanguages[] = {"", "fi", "sv"};
    // Shifts 0 and 1 to "fi" and "sv"; another value takes entry 0, the empty string, and never
    // indexes outside the table.
    int language = m.language == 0 || m.language == 1 ? m.language + 1 : 0;
    std::string out = std::string("{\"kind\":\"") + moment_kind_name(m.kind) + "\",\"language\":\"" +
                      kLanguages[language] + "\",\"items\":[";
    for (size_t i = 0; i < m.items.size(); ++i) {
        const Said& s = m.items[i];
        if (i > 0) out += ',';
        out += std::string("{\"kind\":\"") + said_kind_name(s.kind) + "\"";
        add_field(out, "text", s.text);
        add_field(out, "detail", s.detail);
        add_field(out, "key", s.key);
        // A mark of 0 means none; another is made a one-character string to be escaped and
        // converted like the texts.
        if (s.mark) add_field(out, "mark", std::string(1, s.mark));
        if (s.current) out += ",\"current\":true";
        out += '}';
    }
    return out + "]}";
}
