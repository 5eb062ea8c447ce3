// The Windows print spooler: a document of CP437 text drawn with GDI, 80 columns by 66 lines
// on each page in a monospace font, one page per form feed.
#pragma once

#include <string>
#include <vector>

inline constexpr int kPrintColumns = 80;
inline constexpr int kPrintLines = 66;

// The text of each page, its lines as Unicode: CR returns to the first column (what follows
// overwrites), LF moves down, a tab goes to the next multiple of 8, a form feed ends the page,
// and a page that is full continues on the next. A document ending in a form feed has no empty
// last page.
std::vector<std::vector<std::wstring>> layout_pages(const std::string& document);

bool printer_exists(const std::wstring& printer);
// Prints the document on the printer; false when the job could not be made or finished.
bool print_document(const std::wstring& printer, const std::string& document);
