#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace platformtest {

using TempDir = ::TempDir;

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game binary with a shell prefix (environment settings) and arguments.
inline ProcessResult RunGame(const std::string& env, const std::string& args) {
    const std::string command = env + " '" LASTSIP_BINARY "' " + args + " 2>&1";
    ProcessResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace platformtest
