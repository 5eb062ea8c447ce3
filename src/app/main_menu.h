// The main menu: the hub that dispatches every command until the user quits.
#pragma once

// Runs until the user chooses X.
void run_main_menu();
// Asks for the module in the language: 0 T1 (key 1), 1 T2 (key 2).
int ask_module(int language);
// Byte-wise comparison of two item texts, the order of the shown menu.
int compare_menu_items(const void* a, const void* b);
