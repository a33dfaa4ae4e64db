#pragma once
// Scripted play: a text of commands fed to the app as real input, one frame at a time.
//
//   wait SECONDS                  let SECONDS of frames pass
//   tap NODE/PATH                 press and release at the node's centre on screen
//   hold NODE/PATH SECONDS        press there, keep holding, release
//   drag X1 Y1 X2 Y2 [SECONDS]    press at (X1, Y1), move to (X2, Y2), release (canvas units;
//                                 0.25 s when SECONDS is left out)
//   key back                      the back key
//   wheel NOTCHES                 the mouse wheel (positive: away from the player, zooming in)
//   pause / resume                the app goes to the background / comes back
//   screenshot FILE               save the next frame
//   quit                          end the app
//
// '#' starts a comment; blank lines are skipped. Paths are searched in the persistent UI
// first, then the scene's UI. Taps go through the window's input path (window pixels,
// hit testing), so an overlay in the way gets the tap, as it would for a player.
//
// Mistakes stop the run with an error naming the line: an unknown command or bad argument
// when parsing, a path that names no active node when the line runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace qm {

class App;

struct ScriptCommand {
    enum class Kind { Wait, Tap, Hold, Drag, KeyBack, Wheel, Pause, Resume, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;      // the line as written (trimmed), for error messages
    std::string argument;  // node path or file
    float seconds = 0;
    Vec2 from, to;
};

class ScriptRunner {
public:
    static constexpr float kDefaultDragSeconds = 0.25f;

    // nullptr with *error set ("name:LINE: problem: 'text'") when the text does not parse.
    static std::unique_ptr<ScriptRunner> Parse(std::string_view text, std::string sourceName,
                                               std::string* error);
    static std::unique_ptr<ScriptRunner> LoadFile(const std::string& path, std::string* error);

    // Called by the app at the start of each frame with the real seconds of the previous
    // frame (0 the first time): issues this frame's input.
    void Tick(App& app, float sinceLastTick);

    bool Finished() const { return finished_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }
    // Index of the command running now (== Commands().size() when finished).
    std::size_t Position() const { return index_; }

private:
    ScriptRunner(std::vector<ScriptCommand> commands, std::string sourceName)
        : commands_(std::move(commands)), source_(std::move(sourceName)) {}
    // Returns true when the command is done and the next one may run this same frame.
    bool Step(App& app, const ScriptCommand& command);
    bool PointAtNode(App& app, const ScriptCommand& command, Vec2& windowPixel);
    void Fail(const ScriptCommand& command, std::string_view problem);

    std::vector<ScriptCommand> commands_;
    std::string source_;
    std::size_t index_ = 0;
    bool started_ = false;  // the current command has begun
    float elapsed_ = 0;     // seconds since the current command began
    Vec2 pressPoint_;       // window pixels of a tap or hold
    bool pressed_ = false;  // the current command's press has been sent
    bool finished_ = false;
    std::string error_;
};

}  // namespace qm
