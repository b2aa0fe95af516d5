// A launcher that records what it was asked to start.
#pragma once

#include <string>
#include <vector>

#include "program_launcher.h"

class RecordingLauncher final : public ProgramLauncher {
public:
    bool LaunchProgram(const std::string& program, const std::vector<std::string>& arguments) override {
        launched.push_back(arguments);
        launched.back().insert(launched.back().begin(), program);
        return starts;
    }

    std::vector<std::vector<std::string>> launched;  // program first, then its arguments
    bool starts = true;
};
