// The directory that holds the running executable.
#pragma once

#include <string>

std::string ProgramDirectory();
