#pragma once
// Runs the game executable headless over the staged assets with the given
// arguments and collects what it printed: the exit code, the whole output
// and every report line, in order.
//
//   Played r = Play("--memory-save --script " + path);
//   EXPECT_TRUE(Shows(r.reports.back(), "UISpin"));
#include "game/ui/StagedAssets.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct Played {
    int code = -1;
    std::string out;
    std::vector<nlohmann::json> reports; // every report line, in order
};

inline Played Play(const std::string& args) {
    std::string cmd =
        std::string(BULWARK_APP_PATH) + " --headless --assets " + StagedAssets::Root() + " " + args + " 2>&1";
    Played r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{')
            r.reports.push_back(nlohmann::json::parse(line, nullptr, false));
    return r;
}

// Whether the report lists the window among those shown.
inline bool Shows(const nlohmann::json& report, const std::string& window) {
    for (const auto& w : report["shownWindows"])
        if (w == window) return true;
    return false;
}
