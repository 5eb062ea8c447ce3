// The programs this one starts: spawned with the dispositions and the mask a program expects
// (none of this program's ignored or blocked signals), and remembered until waited for, so that
// a signal that ends this program ends them too.

#include "platform/posix/children.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

extern char** environ;

namespace {

// Written by the program, read by a signal handler: plain slots, 0 when free.
constexpr int kMaxChildren = 4;
volatile sig_atomic_t children[kMaxChildren];

}  // namespace

pid_t child_start(char* const argv[], int stdin_fd) {
    int slot = 0;
    while (slot < kMaxChildren && children[slot] != 0) ++slot;
    if (slot == kMaxChildren) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t every, none;
    sigfillset(&every);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &every);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // Signals wait while the child starts: a handler never misses a child that exists.
    sigset_t held, before;
    sigfillset(&held);
    sigprocmask(SIG_BLOCK, &held, &before);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv, environ);
    if (rc == 0) children[slot] = pid;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void child_ended(pid_t pid) {
    for (int slot = 0; slot < kMaxChildren; ++slot)
        if (children[slot] == pid) children[slot] = 0;
}

void children_end() {
    for (int slot = 0; slot < kMaxChildren; ++slot)
        if (children[slot] > 0) kill(children[slot], SIGTERM);
}
