// Starts another program, in a normal window that takes the focus, and does not wait for it.
#pragma once

#include <string>
#include <vector>

// The program is found on PATH; each argument reaches it as one argument,
// never through a shell. Returns false when it could not be started.
// Real: platform/detached_launcher.h. Fake: tests/fakes/recording_launcher.h.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool LaunchProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;
};
