#include "program_directory.h"

#include <filesystem>

std::string ProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();  // no /proc: the working directory
    return exe.parent_path().string();
}
