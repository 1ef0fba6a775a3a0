#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The game binary run as a child process, its output (stdout and stderr) into a file, so
// a test can signal it at a chosen moment. A child still running at the end is killed.
class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    GameProcess(const std::vector<std::string>& args, std::filesystem::path output) : output_(std::move(output)) {
        std::vector<std::string> all{LASTSIP_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            FILE* out = std::fopen(output_.c_str(), "w");
            if (out) {
                ::dup2(fileno(out), 1);
                ::dup2(fileno(out), 2);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~GameProcess() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(5));
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() const { return pid_ > 0 && !status_; }
    void Signal(int sig) const {
        if (running()) ::kill(pid_, sig);
    }

    std::string Output() const {
        std::ifstream in(output_, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Polls the output until `text` shows in it; false when the time is up or the child
    // ended first. Reads only what was added since the last look.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
        std::ifstream in;
        std::string seen;
        size_t searched = 0;
        char buf[65536];
        const auto found = [&] {
            if (!in.is_open()) in.open(output_, std::ios::binary);
            in.clear();
            while (in.read(buf, sizeof buf), in.gcount() > 0) seen.append(buf, static_cast<size_t>(in.gcount()));
            if (seen.find(text, searched) != std::string::npos) return true;
            searched = seen.size() > text.size() ? seen.size() - text.size() : 0;
            return false;
        };
        for (const auto end = Clock::now() + timeout; Clock::now() < end;) {
            Poll();
            const bool ended = !running();
            if (found()) return true;
            if (ended) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The wait status once the child has ended; -1 if it has not ended in time.
    int Wait(std::chrono::milliseconds timeout) {
        for (const auto end = Clock::now() + timeout; running() && Clock::now() < end;) {
            Poll();
            if (running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status_ ? *status_ : -1;
    }

private:
    void Poll() {
        int status = 0;
        if (running() && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    }

    std::filesystem::path output_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};
