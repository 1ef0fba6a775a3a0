#pragma once
#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Log lines go to every attached sink; the game's own text is written exactly as given.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // Formatted on the stack (a line up to 500 bytes allocates nothing).
    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Formatted(LogLevel::Info, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Formatted(LogLevel::Warning, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Formatted(LogLevel::Error, f, std::forward<A>(a)...);
    }

    static void Write(LogLevel level, std::string_view message);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The plain stderr sink; on by default.
    static void SetStderr(bool on);

private:
    template <class... A>
    static void Formatted(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
        Write(level, std::string_view(line.data(), line.size()));
    }
};

// Collects log lines while alive (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // The attached sink holds this object's address and the destructor detaches by id, so a copy
    // would share one registration.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    bool ContainsSubstring(std::string_view part) const;
    int Count(std::string_view line) const;
    // Drops the collected lines but stays attached, so later lines are still collected.
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
