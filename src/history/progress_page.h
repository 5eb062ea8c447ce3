// The main menu's weak-claims command and its progress page: per group the claims seen, right
// and due again, the exam runs on screen, and the pass forecast.
#pragma once

// Without a history of the loaded bank: random browsing, said so. With one: the progress page,
// from which Enter runs the weak claims (and comes back), T clears the history (asked twice)
// and Esc returns to the menu.
void run_weak_claims_command();
