// Data-file fixtures of the unit tests: a temporary program directory that the reader searches
// first, and files sealed with the checksum the reader expects.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "bank/checksum.h"
#include "platform/screen.h"
#include "state/program_state.h"

// The content followed by Ctrl-Z and its checksum: an official data file.
inline std::string sealed(const std::string& content) {
    uint16_t sum = checksum_of(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    return content + static_cast<char>(kEndOfData) + static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF);
}

struct DataDir {
    std::string path;
    DataDir() {
        // A new directory of our own under the system's temporary directory; its name is short so
        // that messages with the path fit on a row.
        namespace fs = std::filesystem;
        std::random_device random;
        fs::path dir;
        std::error_code error;
        do {
            char name[16];
            std::snprintf(name, sizeof name, "ratko-%06x", random() & 0xFFFFFF);
            dir = fs::temp_directory_path() / name;
        } while (!fs::create_directory(dir, error) && !error);
        path = dir.generic_string();
        program.search_drive[0] = program.search_drive[1] = "";
        program.search_dir[0] = path;
        program.search_dir[1] = path;  // not the current directory, which may hold other banks
        program.program_dir_is_current = 0;
    }
    ~DataDir() {
        // Files the program made read-only are made writable again so that they can go.
        namespace fs = std::filesystem;
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(path, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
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
