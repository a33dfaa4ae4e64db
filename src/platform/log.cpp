/*
 * Sends each line to one shared spdlog logger, then copies it into every living Capture. The
 * logger is built on first use with a console sink, and AddFileSink appends further sinks to it. A
 * Capture is listed by address from construction to destruction, so Write reaches it only in that
 * span.
 */
#include "platform/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace qm::log {
namespace {

std::vector<Capture*>& Captures() {
    static std::vector<Capture*> captures;
    return captures;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("quenchmoor", console);
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view text) {
    // The text goes in as an argument, so braces inside it are printed and not read as a format.
    Logger().log(ToSpd(level), "{}", text);
    for (Capture* c : Captures())
        c->lines_.push_back(Line{level, std::string(text)});
}

Capture::Capture() {
    Captures().push_back(this);
}
Capture::~Capture() {
    // Removed by address, so captures need not end in reverse order of their creation.
    std::erase(Captures(), this);
}

bool Capture::Has(Level level, std::string_view exactText) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.level == level && l.text == exactText; });
}

int Capture::Count(Level level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

void AddFileSink(const std::string& path) {
    try {
        // `false` appends to an existing file instead of emptying it.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        Logger().sinks().push_back(sink);
    } catch (const spdlog::spdlog_ex& e) {
        Warningf("Cannot write the log file {}: {}", path, e.what());
    }
}

void SetConsoleLevel(Level minimum) {
    auto& sinks = Logger().sinks();
    // The console sink is at the front because Logger starts with it and AddFileSink adds behind
    // it; file sinks keep their own level.
    if (!sinks.empty()) sinks.front()->set_level(ToSpd(minimum));
}

}  // namespace qm::log
