// Replay: a text script of touches, keys, waits, screenshots and checks that drives the real game.
//
// One command per line, '#' starts a comment:
//   wait S            let S seconds of game time pass
//   frames N          let N frames pass
//   tap T             finger down on T, up one frame later
//   down T / move T / up
//   drag T1 T2 S      down on T1, glide to T2 over S seconds, up on T2
//   hold T S          down on T for S seconds, then up
//   pinch T D1 D2 S   two fingers around T, from D1 to D2 apart (canvas units) over S seconds
//   key NAME          a key ("Escape", "Back", ...)
//   screenshot FILE   save the next frame as PNG
//   expect WHAT ...   check the live state; see Expect()
// A target T is "x,y" in canvas units of the 1080x1920 reference (origin top left), or "@Path/To/Object"
// (the centre of that object on screen). Every number is checked when the script is read: seconds from 0 to
// 3600, frames a whole number from 0 to 216000, so that playing a script that was read never fails on one.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vector.h"

namespace lb {

class Engine;
class GameObject;

/// Where a touch goes: an object's centre (`path`, without the '@') or a canvas point.
struct ReplayTarget {
    std::string path;
    Vec2 point;  // canvas units of the 1080x1920 reference, origin top left; used when `path` is empty
};

struct ReplayCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    /// The command's targets and numbers, read from `args` in order.
    std::vector<ReplayTarget> targets;
    std::vector<double> numbers;
};

class Replay {
public:
    static constexpr double kMaxSeconds = 3600;
    static constexpr double kMaxFrames = kMaxSeconds * 60;

    /// Reads a script; on a malformed line gives nothing and says why in `error` ("file:line: ...").
    static std::optional<Replay> Parse(const std::string& text, const std::string& name, std::string& error);
    static std::optional<Replay> Load(const std::string& path, std::string& error);

    /// The live state that `expect` checks (the same JSON as --dump-state).
    using StateFn = std::function<nlohmann::json()>;
    using ScreenshotFn = std::function<void(const std::string&)>;
    void SetState(StateFn state) { state_ = std::move(state); }
    void SetScreenshot(ScreenshotFn shot) { screenshot_ = std::move(shot); }

    /// Runs the commands due before the next frame. False once a check failed (see `failure`).
    bool BeforeFrame(Engine& engine);
    /// Every command has run to its end, a final wait included.
    bool finished() const {
        return next_ >= commands_.size() && pending_.empty() && waitFrames_ == 0 && waitUntil_ < 0;
    }
    bool failed() const { return !failure_.empty(); }
    /// "file:line: expect brains 10: got 0".
    const std::string& failure() const { return failure_; }
    const std::vector<ReplayCommand>& commands() const { return commands_; }

    /// Checks one `expect` against a state; empty when it holds, else what was found.
    static std::string Expect(const std::vector<std::string>& args, const nlohmann::json& state,
                              Engine& engine);
    /// The window pixel (origin top left) of a target; nothing when the target cannot be found.
    static std::optional<Vec2> TargetPixel(const ReplayTarget& target, Engine& engine);
    /// The window pixel of an object's centre; nothing when it is drawn by no canvas and no camera.
    static std::optional<Vec2> ObjectPixel(GameObject& object, Engine& engine);

private:
    /// Events of `count` frames in a row; `events` gets the step's index from 0 (a drag's moves).
    struct Step {
        int frames = 1;  // frames to wait after each step's events
        int count = 1;
        std::function<void(Engine&, int)> events;
        int done = 0;
    };
    bool Run(const ReplayCommand& c, Engine& engine);
    void Fail(const ReplayCommand& c, const std::string& what);

    std::string name_;
    std::vector<ReplayCommand> commands_;
    std::size_t next_ = 0;
    std::deque<Step> pending_;  // the frames of a gesture still to play
    int waitFrames_ = 0;
    double waitUntil_ = -1;
    StateFn state_;
    ScreenshotFn screenshot_;
    std::string failure_;
};

}  // namespace lb
