// Data-file fixtures of the unit tests: a temporary program directory that the reader searches
// first, and files sealed with the checksum the reader expects.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program_state.h"
#include "bank/checksum.h"
#include "platform/screen.h"

// The content followed by Ctrl-Z and its checksum: an official data file.
inline std::string sealed(const std::string& content) {
    uint16_t sum = checksum_of(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    return content + static_cast<char>(kEndOfData) + static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF);
}

struct DataDir {
    std::string path;
    DataDir() {
        char name[] = "/tmp/ratko-unit-XXXXXX";
        path = mkdtemp(name);
        program.search_drive[0] = program.search_drive[1] = "";
        program.search_dir[0] = path;
        program.search_dir[1] = path;  // not the current directory, which may hold other banks
        program.program_dir_is_current = 0;
    }
    ~DataDir() {
        std::string cmd = "chmod -R u+w '" + path + "' && rm -rf '" + path + "'";
        if (std::system(cmd.c_str()) != 0) return;
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int mode(const std::string& name) const {
        struct stat st;
        return stat(file(name).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    }
};

// Whether the screen shows the text somewhere (CP437 bytes).
inline bool screen_shows(const std::string& text) {
    for (int y = 0; y < kScreenRows; ++y) {
        std::string row;
        for (int x = 0; x < kScreenCols; ++x) row += static_cast<char>(screen.cells[y][x].ch);
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}
