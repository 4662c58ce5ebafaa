#pragma once
// The game as a child process that reads its script from a pipe
// (`--script -`) and stands still while a test reads a report and decides
// the next move, as a player looking at the screen would.
#include "game/ui/StagedAssets.h" // tests/game/ui

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class LiveGame {
public:
    LiveGame(const std::string& args, const std::string& errorFile) {
        // A game that has stopped makes writes fail rather than end the test process.
        std::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            if (FILE* err = std::fopen(errorFile.c_str(), "w")) dup2(fileno(err), STDERR_FILENO);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            std::string cmd = std::string(BULWARK_APP_PATH) + " --headless --assets " + StagedAssets::Root() +
                              " " + args + " --script -";
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = fdopen(in[1], "w");
        fromGame_ = fdopen(out[0], "r");
    }
    ~LiveGame() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            End();
        }
    }
    bool Running() const { return pid_ > 0 && toGame_ && fromGame_ && !ended_; }

    // Sends script lines and then "report"; the report line, or null when the
    // game has stopped (a script error, a crash).
    nlohmann::json Do(const std::string& lines) {
        if (!Running()) return nullptr;
        if (std::fputs((lines + "\nreport\n").c_str(), toGame_) < 0 || std::fflush(toGame_) != 0) return nullptr;
        char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, fromGame_)) {
            if (buf[0] != '{') continue;
            auto j = nlohmann::json::parse(buf, nullptr, false);
            if (!j.is_discarded()) return j;
        }
        return nullptr;
    }
    // Ends the script; the game saves and exits. Its exit code.
    int End() {
        if (toGame_) std::fclose(toGame_), toGame_ = nullptr;
        if (fromGame_) std::fclose(fromGame_), fromGame_ = nullptr;
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
    bool ended_ = false;
};

