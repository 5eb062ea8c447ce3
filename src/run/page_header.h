// The header of a statement page: the group's title (or its number) and the page. Nothing here is
// shown: ratko-seal --lint measures group titles with it too.
#pragma once

#include <cstddef>

#include "bank/bank_loader.h"

// The header of a page that shows the statement's group: "     *** title, sivu 3 ***", and the
// title within it ("title, sivu 3").
void format_page_header(char* out, size_t size, const Statement& s, int page);
void format_page_title(char* out, size_t size, const Statement& s, int page);
