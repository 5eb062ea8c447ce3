// pane-cells: turns `tmux capture-pane -p -e` of an 80 x 25 pane into the cells it shows, in the
// form of the script backend's dumps (25 text rows, "--", 25 rows of attributes in hex), so that
// two programs' screens can be compared cell by cell whatever escape sequences drew them. The
// terminal's default colours count as light grey on black; bold makes the foreground bright.

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kCols = 80, kRows = 25;

struct Cell {
    std::string glyph = " ";
    int fg = 7, bg = 0;
};

// ANSI colour order (black red green yellow blue magenta cyan white) to the PC's.
constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Pen {
    int fg = 7, bg = 0;
    bool bold = false, reverse = false;
};

void apply_sgr(Pen& pen, const std::vector<int>& codes) {
    for (size_t i = 0; i < codes.size(); ++i) {
        int c = codes[i];
        if (c == 0) pen = Pen {};
        else if (c == 1) pen.bold = true;
        else if (c == 22) pen.bold = false;
        else if (c == 7) pen.reverse = true;
        else if (c == 27) pen.reverse = false;
        else if (c >= 30 && c <= 37) pen.fg = kPcColour[c - 30];
        else if (c >= 90 && c <= 97) pen.fg = kPcColour[c - 90] + 8;
        else if (c == 39) pen.fg = 7;
        else if (c >= 40 && c <= 47) pen.bg = kPcColour[c - 40];
        else if (c >= 100 && c <= 107) pen.bg = kPcColour[c - 100] + 8;
        else if (c == 49) pen.bg = 0;
        else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
            int n = codes[i + 2];
            int pc = n < 8 ? kPcColour[n] : n < 16 ? kPcColour[n - 8] + 8 : 7;
            (c == 38 ? pen.fg : pen.bg) = pc;
            i += 2;
        }
    }
}

Cell cell_of(const Pen& pen, const std::string& glyph) {
    Cell cell;
    cell.glyph = glyph;
    int fg = pen.fg, bg = pen.bg;
    if (pen.bold && fg < 8) fg += 8;
    if (pen.reverse) std::swap(fg, bg);
    cell.fg = fg;
    cell.bg = bg & 7;
    return cell;
}

}  // namespace

int main() {
    std::vector<std::vector<Cell>> screen(kRows, std::vector<Cell>(kCols));
    Pen pen;
    std::string line;
    for (int y = 0; y < kRows && std::getline(std::cin, line); ++y) {
        int x = 0;
        for (size_t i = 0; i < line.size();) {
            unsigned char b = static_cast<unsigned char>(line[i]);
            if (b == 0x1B && i + 1 < line.size() && line[i + 1] == '[') {
                size_t j = i + 2;
                std::vector<int> codes;
                int value = 0;
                bool any = false;
                while (j < line.size() && ((line[j] >= '0' && line[j] <= '9') || line[j] == ';')) {
                    if (line[j] == ';') {
                        codes.push_back(any ? value : 0);
                        value = 0;
                        any = false;
                    } else {
                        value = value * 10 + (line[j] - '0');
                        any = true;
                    }
                    ++j;
                }
                codes.push_back(any ? value : 0);
                if (j < line.size() && line[j] == 'm') apply_sgr(pen, codes);
                i = j + 1;
                continue;
            }
            size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
            if (x < kCols) screen[y][x++] = cell_of(pen, line.substr(i, n));
            i += n;
        }
    }
    for (const auto& row : screen) {
        for (const Cell& c : row) std::cout << c.glyph;
        std::cout << "\n";
    }
    std::cout << "--\n";
    const char kHex[] = "0123456789abcdef";
    for (const auto& row : screen) {
        for (const Cell& c : row) std::cout << kHex[c.bg] << kHex[c.fg];
        std::cout << "\n";
    }
    return 0;
}
