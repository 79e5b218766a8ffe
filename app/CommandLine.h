#pragma once
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"

namespace app {

/// Parses the command line; false with a message naming the bad argument (exit code 2).
bool ParseCommandLine(const std::vector<std::string>& args, engine::AppConfig& config, std::string& error);
const char* Usage();

}  // namespace app
