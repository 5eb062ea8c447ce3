// Printing through the Windows spooler: the document laid out as pages of text lines, each page
// drawn with TextOut-style calls in Courier New sized so that 80 columns and 66 lines fill the
// printable area, as a line printer would put them on paper.

#include "platform/windows/printer.h"

#include <windows.h>

#include "codec/cp437.h"

// Turns a CP437 document into pages of text lines and draws them on a Windows printer as one GDI
// job. print_document hands the whole document to layout_pages, which moves a line and column
// position over the bytes and fills a page that grows as needed, then draws each returned page on
// a grid of equal cells. printer_exists stands apart: it opens the printer and closes it again,
// without starting a job.
std::vector<std::vector<std::wstring>> layout_pages(const std::string& document) {
    std::vector<std::vector<std::wstring>> pages;
    std::vector<std::wstring> page;
    bool page_open = false;
    size_t line = 0, column = 0;
    auto put = [&](wchar_t ch) {
        while (line >= kPrintLines) {
            pages.push_back(page);
            page.clear();
            line -= kPrintLines;
        }
        if (page.size() <= line) page.resize(line + 1);
        std::wstring& text = page[line];
        if (text.size() <= column) text.resize(column + 1, L' ');
        // A space moves on without erasing, so "AB", CR, " C" leaves "AC".
        if (ch != L' ') text[column] = ch;
        ++column;
    };
    for (unsigned char c : document) {
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
            page_open = false;
            line = column = 0;
            continue;
        }
        page_open = true;
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            // The column stays: only CR or a form feed takes it back to 0.
            ++line;
        } else if (c == '\t') {
            column = (column / 8 + 1) * 8;
        } else if (c >= 0x20 || c == 0) {
            put(static_cast<wchar_t>(cp437::kToUnicode[c]));
        }
    }
    if (page_open) pages.push_back(page);
    return pages;
}

bool printer_exists(const std::wstring& printer) {
    HANDLE h = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), &h, nullptr)) return false;
    ClosePrinter(h);
    return true;
}

bool print_document(const std::wstring& printer, const std::string& document) {
    HDC dc = CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr);
    if (!dc) return false;
    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    // Whole device units per cell: a width of 4960 gives 62, and any remainder stays unused at the
    // right or bottom edge.
    const int cell_width = width / kPrintColumns, cell_height = height / kPrintLines;
    HFONT font = CreateFontW(cell_height, cell_width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                             L"Courier New");
    DOCINFOW info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = L"ratko";
    bool ok = font != nullptr && StartDocW(dc, &info) > 0;
    if (ok) {
        HGDIOBJ previous = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        // Every glyph advances one cell, whatever the font's own widths.
        INT advances[256];
        for (INT& a : advances) a = cell_width;
        for (const std::vector<std::wstring>& page : layout_pages(document)) {
            if (StartPage(dc) <= 0) {
                ok = false;
                break;
            }
            for (size_t y = 0; y < page.size(); ++y) {
                const std::wstring& text = page[y];
                // The advances table covers 256 characters, so a 300-character line is drawn as
                // 256 and then 44, the second piece starting 256 cells to the right.
                for (size_t from = 0; from < text.size(); from += 256) {
                    UINT n = static_cast<UINT>(text.size() - from < 256 ? text.size() - from : 256);
                    ExtTextOutW(dc, static_cast<int>(from) * cell_width, static_cast<int>(y) * cell_height, 0,
                                nullptr, text.c_str() + from, n, advances);
                }
            }
            if (EndPage(dc) <= 0) {
                ok = false;
                break;
            }
        }
        // GDI cannot delete a font that is still selected, so the previous one goes back first.
        SelectObject(dc, previous);
        // A failed page abandons the whole job instead of ending it as complete.
        if (ok)
            ok = EndDoc(dc) > 0;
        else
            AbortDoc(dc);
    }
    if (font) DeleteObject(font);
    DeleteDC(dc);
    return ok;
}
