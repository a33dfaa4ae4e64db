#pragma once
// Plain-text log lines (info, warning, error) through spdlog, plus a capture for tests
// that must assert the exact lines the game writes.
#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace qm::log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) {
    Write(Level::Info, text);
}
inline void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
inline void Error(std::string_view text) {
    Write(Level::Error, text);
}

// Formatted into a buffer on the stack: a line of a few hundred characters allocates nothing.
template <class... Args>
void Writef(Level level, fmt::format_string<Args...> f, Args&&... args) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), f, std::forward<Args>(args)...);
    Write(level, std::string_view(line.data(), line.size()));
}
template <class... Args>
void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Writef(Level::Info, f, std::forward<Args>(args)...);
}
template <class... Args>
void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Writef(Level::Warning, f, std::forward<Args>(args)...);
}
template <class... Args>
void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Writef(Level::Error, f, std::forward<Args>(args)...);
}

// While alive, records every line written (they still reach the normal sinks).
// Captures nest; each sees the lines written during its own lifetime.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Has(Level level, std::string_view exactText) const;
    int Count(Level level) const;
    void Clear() { lines_.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> lines_;
};

// Routes the log to a file as well as the console (called once at start).
void AddFileSink(const std::string& path);
// Silences console output below the given level (tests keep the console quiet).
void SetConsoleLevel(Level minimum);

}  // namespace qm::log
