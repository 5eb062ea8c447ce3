// Official data files as bytes: the conversion of a UTF-8 source into CP437 with CR LF line ends,
// sealing (the content, a Ctrl-Z and the checksum, high byte first) and the official check, as the
// program's reader decides it. No file access here, so the fuzz target runs this same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// UTF-8 text into CP437 with CR LF line ends. A leading byte-order mark is skipped; LF, CR LF and
// a lone CR each end a line. False, with `problem` naming the line and the byte within it, at the
// first sequence that is not UTF-8 or whose character has no CP437 code.
bool convert_from_utf8(const Bytes& in, Bytes& out, std::string& problem);

// The sealed file of the content. False, with `problem`, when the content holds a Ctrl-Z: the
// program's reader would stop there.
bool seal_content(const Bytes& content, Bytes& sealed, std::string& problem);

// Bytes before the first Ctrl-Z: what the program's reader delivers.
size_t content_length(const Bytes& file);

// Why the file is not official, or nullptr when it is.
const char* official_problem(const Bytes& file);

// 1-based line and byte within that line of a position in text with LF line ends.
struct TextPosition {
    int line;
    int byte;
};
TextPosition position_of(const Bytes& text, size_t offset);
