// Files at the history's path that hold no history and may block whoever opens them (a named pipe,
// devices, a socket), and a child process that runs a step under a deadline, for the writer's and
// the reader's tests on real files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace ovalune::special {

struct SpecialFile {
    const char* label;
    // Puts the file at the path; false with why when this machine cannot make it.
    bool (*make)(const std::filesystem::path& path, std::string& why);
};

// A file of `size` NUL bytes that takes no room on disk (a hole), or false.
inline bool MakeSparseFile(const std::filesystem::path& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0) return false;
    const bool made = ::ftruncate(fd, size) == 0;
    ::close(fd);
    return made;
}

inline bool Failed(std::string& why, const char* what) {
    why = std::string(what) + ": " + std::strerror(errno);
    return false;
}

inline const std::vector<SpecialFile> kSpecialFiles = {
    {"a named pipe with no writer",
     [](const std::filesystem::path& p, std::string& why) {
         return ::mkfifo(p.c_str(), 0600) == 0 || Failed(why, "mkfifo");
     }},
    {"a link to /dev/zero, endless NUL bytes",
     [](const std::filesystem::path& p, std::string& why) {
         return ::symlink("/dev/zero", p.c_str()) == 0 || Failed(why, "symlink");
     }},
    {"a link to /dev/null",
     [](const std::filesystem::path& p, std::string& why) {
         return ::symlink("/dev/null", p.c_str()) == 0 || Failed(why, "symlink");
     }},
    {"a character device made in place (the null device's numbers)",
     [](const std::filesystem::path& p, std::string& why) {
         return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0 || Failed(why, "mknod (needs root)");
     }},
    {"a socket",
     [](const std::filesystem::path& p, std::string& why) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (p.string().size() >= sizeof address.sun_path) return Failed(why, "socket path too long");
         std::strcpy(address.sun_path, p.c_str());
         const bool made =
             ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 1) == 0;
         if (!made) Failed(why, "bind");
         ::close(fd);  // the socket's file stays
         return made;
     }},
};

// Puts each kind at the path in turn, what was there removed, and runs `check(label)` on it; a
// kind this machine cannot make (a device outside a container's rights) is said and skipped.
template <class Check>
void ForEachSpecialFile(const std::filesystem::path& path, Check check) {
    for (const SpecialFile& kind : kSpecialFiles) {
        std::filesystem::remove(path);
        std::string why;
        if (!kind.make(path, why)) {
            std::cout << "not made here: " << kind.label << " (" << why << ")\n";
            continue;
        }
        check(kind.label);
    }
}

// Runs f in a child process that is killed after the given seconds: f's result, or -1 when
// it died or was still running (blocked) at the deadline.
template <typename F>
int InChildWithin(unsigned seconds, F f) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);  // the default action of SIGALRM ends the process
        _exit(f());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ovalune::special
