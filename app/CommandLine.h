#pragma once
#include <string>
#include <vector>

#include "engine/runtime/AppConfig.h"

namespace app {

/// Parses the command line; false with a message naming the bad argument (exit code 2).
bool ParseCommandLine(const std::vector<std::string>& args, engine::AppConfig& config, std::string& error);
/// The text of --help; the manual page is made from it, so keep its layout: a usage line, then
/// one line per option ("  --option ARG", spaces, what it does).
const char* Usage();
/// The line --version prints: "riddlebox X.Y.Z".
const char* Version();

}  // namespace app
