/*
 * Plays a text script of input and waits against the app. Parse turns each non-empty line into a
 * command and refuses the whole script at the first bad one. Tick then walks the commands: Step
 * carries out the current one and tells whether it is done, while elapsed_, started_ and pressed_
 * hold its progress between calls. Input goes in as injected events, and a run-time problem ends
 * the script through Fail.
 */
#include "platform/app/script_runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/app/app.h"
#include "platform/log.h"

namespace qm {
namespace {

// The carriage return is stripped as well, so lines ending in CR LF parse like plain ones. A blank
// line gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The words are views into the given text, so they last only as long as it does. There is no
// quoting: a path with a space in it becomes two words and fails the argument count.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

bool ParseNumber(std::string_view word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be used up, so "1.5s" is refused. from_chars reads "inf" and "nan" as
    // numbers, which only the finite check stops.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseSeconds(std::string_view word, float& out) {
    return ParseNumber(word, out) && out >= 0;
}

// Fills `command` from the words of one line; returns the problem, empty when fine.
std::string ParseLine(const std::vector<std::string_view>& w, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const std::string_view name = w[0];
    const std::size_t args = w.size() - 1;
    auto expect = [&](std::size_t n, std::string_view usage) -> std::string {
        return args == n ? std::string() : "expected " + std::string(usage);
    };
    if (name == "wait") {
        c.kind = Kind::Wait;
        if (auto e = expect(1, "wait SECONDS"); !e.empty()) return e;
        if (!ParseSeconds(w[1], c.seconds)) return "bad number of seconds";
    } else if (name == "tap") {
        c.kind = Kind::Tap;
        if (auto e = expect(1, "tap NODE/PATH"); !e.empty()) return e;
        c.argument = w[1];
    } else if (name == "hold") {
        c.kind = Kind::Hold;
        if (auto e = expect(2, "hold NODE/PATH SECONDS"); !e.empty()) return e;
        c.argument = w[1];
        if (!ParseSeconds(w[2], c.seconds)) return "bad number of seconds";
    } else if (name == "drag") {
        c.kind = Kind::Drag;
        if (args != 4 && args != 5) return "expected drag X1 Y1 X2 Y2 [SECONDS]";
        if (!ParseNumber(w[1], c.from.x) || !ParseNumber(w[2], c.from.y) || !ParseNumber(w[3], c.to.x) ||
            !ParseNumber(w[4], c.to.y))
            return "bad coordinate";
        c.seconds = ScriptRunner::kDefaultDragSeconds;
        if (args == 5 && !ParseSeconds(w[5], c.seconds)) return "bad number of seconds";
    } else if (name == "key") {
        c.kind = Kind::KeyBack;
        if (args != 1 || w[1] != "back") return "expected key back";
    } else if (name == "wheel") {
        c.kind = Kind::Wheel;
        if (auto e = expect(1, "wheel NOTCHES"); !e.empty()) return e;
        // Not ParseSeconds: a wheel can turn either way, so negative notches are allowed.
        if (!ParseNumber(w[1], c.seconds)) return "bad number of notches";
    } else if (name == "pause" || name == "resume" || name == "quit") {
        c.kind = name == "pause" ? Kind::Pause : name == "resume" ? Kind::Resume : Kind::Quit;
        if (args != 0) return "expected no arguments";
    } else if (name == "screenshot") {
        c.kind = Kind::Screenshot;
        if (auto e = expect(1, "screenshot FILE"); !e.empty()) return e;
        c.argument = w[1];
    } else {
        return "unknown command";
    }
    return {};
}

}  // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::Parse(std::string_view text, std::string sourceName,
                                                  std::string* error) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The last line needs no final newline, as pos then jumps past the end to stop the loop. For a
    // three-character text whose second character is a newline, pos goes 0, 2, 4.
    while (pos <= text.size()) {
        const std::size_t newline = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, newline == std::string_view::npos ? text.npos : newline - pos);
        pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++lineNumber;
        // A hash starts a comment anywhere in the line, so no node path or file name can hold one.
        // Cutting before trimming also drops the blanks in front of it.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        command.text = line;
        const std::string problem = ParseLine(Words(line), command);
        if (!problem.empty()) {
            if (error)
                *error = sourceName + ":" + std::to_string(lineNumber) + ": " + problem + ": '" +
                         command.text + "'";
            return nullptr;
        }
        commands.push_back(std::move(command));
    }
    return std::unique_ptr<ScriptRunner>(new ScriptRunner(std::move(commands), std::move(sourceName)));
}

std::unique_ptr<ScriptRunner> ScriptRunner::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read script file '" + path + "'";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

void ScriptRunner::Fail(const ScriptCommand& command, std::string_view problem) {
    error_ = source_ + ":" + std::to_string(command.line) + ": " + std::string(problem) + ": '" +
             command.text + "'";
    // Ends the script here: later ticks return at once.
    finished_ = true;
}

bool ScriptRunner::PointAtNode(App& app, const ScriptCommand& command, Vec2& windowPixel) {
    // An active node on the persistent canvas wins. Otherwise a scene node takes over, even an
    // inactive one; an inactive persistent node with no scene match is kept, so the error says
    // inactive rather than missing.
    Node* node = app.PersistentCanvas().Find(command.argument);
    if (!node || !node->ActiveInHierarchy()) {
        Node* inScene = app.SceneCanvas().Find(command.argument);
        if (inScene) node = inScene;
    }
    if (!node) {
        Fail(command, "no node at this path");
        return false;
    }
    if (!node->ActiveInHierarchy()) {
        Fail(command, "the node is not active");
        return false;
    }
    windowPixel = app.Viewport().CanvasToScreen(node->WorldCenter());
    return true;
}

void ScriptRunner::Tick(App& app, float sinceLastTick) {
    if (finished_) return;
    // A command's first tick sees 0 elapsed, since the time before it began is not its own. At
    // 1/60 s frames, wait 0.05 starts at 0 and is done on the third tick after that.
    if (started_) elapsed_ += sinceLastTick;
    // Commands that take no time run back to back in one frame; a timed one stops the walk.
    while (index_ < commands_.size()) {
        const ScriptCommand& command = commands_[index_];
        if (!started_) {
            started_ = true;
            elapsed_ = 0;
        }
        const bool done = Step(app, command);
        if (Failed()) return;
        if (!done) return;
        ++index_;
        started_ = false;
    }
    finished_ = true;
}

bool ScriptRunner::Step(App& app, const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait:
            // The slack absorbs rounding in the summed frame times, so a wait does not run one
            // frame long.
            return elapsed_ + 1e-4f >= c.seconds;
        case Kind::Tap:
            // Press this frame, release the next: the game sees one frame with the finger down.
            if (!pressed_) {
                if (!PointAtNode(app, c, pressPoint_)) return false;
                app.InjectEvent(PointerEvent{PointerPhase::Down, kMousePointerId, pressPoint_});
                pressed_ = true;
                return false;
            }
            // The release uses the point stored at the press, even if the node has moved or gone
            // since.
            app.InjectEvent(PointerEvent{PointerPhase::Up, kMousePointerId, pressPoint_});
            pressed_ = false;
            return true;
        case Kind::Hold:
            if (!pressed_) {
                if (!PointAtNode(app, c, pressPoint_)) return false;
                app.InjectEvent(PointerEvent{PointerPhase::Down, kMousePointerId, pressPoint_});
                pressed_ = true;
                return false;
            }
            // The clock started in the tick that pressed, so this is time held down; a hold of 0
            // seconds still releases a tick later.
            if (elapsed_ + 1e-4f < c.seconds) return false;
            app.InjectEvent(PointerEvent{PointerPhase::Up, kMousePointerId, pressPoint_});
            pressed_ = false;
            return true;
        case Kind::Drag: {
            const CanvasViewport& view = app.Viewport();
            if (!pressed_) {
                app.InjectEvent(
                    PointerEvent{PointerPhase::Down, kMousePointerId, view.CanvasToScreen(c.from)});
                pressed_ = true;
                return false;
            }
            // Zero seconds would divide by zero, so such a drag jumps to its end on the tick after
            // the press. At 0.05 of 0.1 s, t is 0.5: going from x 100 to 300, the pointer is at
            // 200.
            const float t = c.seconds > 0 ? std::min(1.0f, elapsed_ / c.seconds) : 1.0f;
            const Vec2 at{Lerp(c.from.x, c.to.x, t), Lerp(c.from.y, c.to.y, t)};
            app.InjectEvent(PointerEvent{PointerPhase::Move, kMousePointerId, view.CanvasToScreen(at)});
            if (t < 1.0f) return false;
            // The last move has already reached the end point, so the release happens where the
            // pointer is.
            app.InjectEvent(PointerEvent{PointerPhase::Up, kMousePointerId, view.CanvasToScreen(c.to)});
            pressed_ = false;
            return true;
        }
        case Kind::KeyBack:
            app.InjectEvent(KeyEvent{Key::Back});
            return true;
        case Kind::Wheel:
            app.InjectEvent(WheelEvent{c.seconds});  // the notches ride in the number field
            return true;
        case Kind::Pause:
            app.InjectEvent(WindowEvent{WindowEventType::FocusLost});
            return true;
        case Kind::Resume:
            app.InjectEvent(WindowEvent{WindowEventType::FocusGained});
            return true;
        case Kind::Screenshot:
            app.RequestScreenshot(c.argument);
            return true;
        case Kind::Quit:
            // Counts as done at once, so a command after it still starts in the same tick.
            app.InjectEvent(WindowEvent{WindowEventType::Quit});
            return true;
    }
    return true;
}

}  // namespace qm
