// SPDX-License-Identifier: GPL-3.0-or-later
// A fault put into one program's own system calls, loaded with LD_PRELOAD:
//
//   BUKVOPLET_FAULT=rename:users.dat:kill
//
// kills the process as it is about to rename a file onto one named users.dat
// (the last part of the new name, in whatever folder); "stop" in place of
// "kill" stops it there until it is sent SIGCONT;
//
//   BUKVOPLET_FAULT=rename:test.dat:sleep=12
//
// holds the calling thread there for 12 seconds first, as a machine slowed in
// the middle of its change (its other threads run on);
//
//   BUKVOPLET_FAULT=open:0043.dat:sleep=3
//
// does so as it opens a file of that name, to read it or to write it. The
// fault belongs to the process that loaded the shim and every thread of it: the shim takes
// itself and its setting out of the environment at load, so a child that a
// library starts (a D-Bus launcher, a helper) runs without it, and a forked
// copy that has not exec'd is passed through.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string_view>
#include <time.h>
#include <unistd.h>

namespace {

// Plain buffers: the constructor below may run before the C++ objects of this file are made.
pid_t g_owner = 0;
char g_call[32];
char g_target[256];
char g_action[32];

bool endsWithName(const char *path, const char *name)
{
    if (!path)
        return false;
    const char *slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, name) == 0;
}

// Copies the part of text up to the next ':' (or its end) into field; false when it does not fit.
bool takeField(const char *&text, char *field, size_t size)
{
    const char *end = std::strchr(text, ':');
    const size_t length = end ? size_t(end - text) : std::strlen(text);
    if (length == 0 || length >= size)
        return false;
    std::memcpy(field, text, length);
    field[length] = '\0';
    text += length + (end ? 1 : 0);
    return true;
}

void dropFromPreload()
{
    const char *preload = std::getenv("LD_PRELOAD");
    if (!preload)
        return;
    // Keeps whatever else is preloaded (a sanitizer's runtime): only the shim goes.
    char kept[4096] = "";
    size_t used = 0;
    for (const char *entry = preload; *entry;) {
        const size_t length = std::strcspn(entry, ": ");
        const bool shim = std::string_view(entry, length).find("faultshim") != std::string_view::npos;
        if (length > 0 && !shim && used + length + 2 < sizeof kept) {
            if (used > 0)
                kept[used++] = ':';
            std::memcpy(kept + used, entry, length);
            used += length;
            kept[used] = '\0';
        }
        entry += length;
        if (*entry)
            ++entry;
    }
    if (used == 0)
        unsetenv("LD_PRELOAD");
    else
        setenv("LD_PRELOAD", kept, 1);
}

__attribute__((constructor)) void load()
{
    if (const char *setting = std::getenv("BUKVOPLET_FAULT")) {
        const char *rest = setting;
        if (!takeField(rest, g_call, sizeof g_call) || !takeField(rest, g_target, sizeof g_target)
            || !takeField(rest, g_action, sizeof g_action)) {
            std::fprintf(stderr, "faultshim: BUKVOPLET_FAULT must be CALL:NAME:ACTION, not %s\n", setting);
            std::_Exit(99);
        }
        g_owner = getpid();
    }
    unsetenv("BUKVOPLET_FAULT");
    dropFromPreload();
}

// Carries out the fault when this call of the owning process means the target.
void strike(const char *call, const char *path)
{
    if (g_owner == 0 || getpid() != g_owner || std::strcmp(g_call, call) != 0 || !endsWithName(path, g_target))
        return;
    if (std::strcmp(g_action, "kill") == 0)
        raise(SIGKILL);
    // Stands still, as a machine whose share went away under it, until the test lets it go on.
    if (std::strcmp(g_action, "stop") == 0) {
        raise(SIGSTOP);
        return;
    }
    if (std::strncmp(g_action, "sleep=", 6) == 0) {
        timespec left = {std::atoi(g_action + 6), 0};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
        return;
    }
    std::fprintf(stderr, "faultshim: unknown action %s\n", g_action);
    std::_Exit(99);
}

template<typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int rename(const char *from, const char *to)
{
    strike("rename", to);
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    return real(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    strike("rename", to);
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    strike("rename", to);
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return real(fromDir, from, toDir, to, flags);
}

// The mode argument is there only where a file may be made.
#define BUKVOPLET_OPEN_MODE(flags)                                                                                     \
    mode_t mode = 0;                                                                                                   \
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {                                                       \
        va_list rest;                                                                                                  \
        va_start(rest, flags);                                                                                         \
        mode = mode_t(va_arg(rest, int));                                                                              \
        va_end(rest);                                                                                                  \
    }

int open(const char *path, int flags, ...)
{
    BUKVOPLET_OPEN_MODE(flags)
    strike("open", path);
    static const auto real = next<int (*)(const char *, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    BUKVOPLET_OPEN_MODE(flags)
    strike("open", path);
    static const auto real = next<int (*)(const char *, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int dir, const char *path, int flags, ...)
{
    BUKVOPLET_OPEN_MODE(flags)
    strike("open", path);
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    return real(dir, path, flags, mode);
}

int openat64(int dir, const char *path, int flags, ...)
{
    BUKVOPLET_OPEN_MODE(flags)
    strike("open", path);
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat64");
    return real(dir, path, flags, mode);
}

} // extern "C"
