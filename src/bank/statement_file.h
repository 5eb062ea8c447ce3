// The statement file format: raw lines, line markers and re-wrapping into display lines.
#pragma once

// Display width of stored texts: 67 on screen, 62 for paper.
extern int wrap_width;
// Set once a text line was too long and cut; never cleared.
extern int long_lines_lost;
