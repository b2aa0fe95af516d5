// Starts a program found on PATH with an argument list, detached: no shell, no wait.
#pragma once

#include "program_launcher.h"

class DetachedLauncher final : public ProgramLauncher {
public:
    bool LaunchProgram(const std::string& program, const std::vector<std::string>& arguments) override;
};
