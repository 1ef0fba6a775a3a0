/*
 * Formats and delivers log lines: every call ends in Write, which prints to stderr if that is on
 * and then hands the line to each sink in the order attached. The sink list, id counter and stderr
 * switch are one process-wide state behind sinks(). LogCapture is itself a sink that stores the
 * lines it receives.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct Sinks {
    std::vector<std::pair<int, Log::Sink>> list;
    int next = 1;
    bool toStderr = true;
};

// Built on first use, so code that logs during static initialization finds it ready.
Sinks& sinks() {
    static Sinks s;
    return s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    Sinks& s = sinks();
    if (s.toStderr) {
        // The length is passed explicitly because a string_view need not end in a null byte.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    for (size_t i = 0; i < s.list.size(); ++i) s.list[i].second(level, message);
}

int Log::AddSink(Sink sink) {
    Sinks& s = sinks();
    s.list.emplace_back(s.next, std::move(sink));
    return s.next++;
}

// An id that matches nothing leaves the list unchanged; ids count up from 1 and are not reissued.
void Log::RemoveSink(int id) {
    auto& l = sinks().list;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

void Log::SetStderr(bool on) { sinks().toStderr = on; }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Counts whole-line matches. Sinks get the message without its "warning: " or "error: " prefix, so
// compare against the bare text.
int LogCapture::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
