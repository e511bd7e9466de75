// Replay parsing and playing.
#include "app/Replay.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/Files.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace lb {
namespace {
// Turns a text script into commands and plays them by pushing finger and key events into the
// engine's input. Parse checks the arguments against a table of shapes, so Run can index targets
// and numbers without testing them. BeforeFrame, called once ahead of each frame, first serves a
// running wait, then plays one queued gesture step, and only then starts the next command. Finger
// events use pixels from the top left, while canvas, camera and touch positions count from the
// bottom, so conversions flip y by the screen height.
constexpr Vec2 kReference{1080, 1920};
constexpr float kFrameRate = 60;

/// Splits a line into words; "double quoted" words may hold spaces.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A '#' starts a comment only where a word would begin; inside a word, as in a#b, it is
        // kept.
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            // Steps over the closing quote. When the quote is missing, the index ends one past the
            // line's size, which the loop tests take as the end.
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        // An empty pair of quotes still gives a word, so a check can expect an empty text.
        out.push_back(w);
    }
    return out;
}

/// A whole word read as a number; nothing for text that is not one (a NUL or a letter inside included).
std::optional<double> Number(const std::string& s) {
    double out = 0;
    const auto [end, failed] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must use up the whole word: "10px" stops at the p and is refused. The finite test
    // is needed because from_chars also accepts "inf" and "nan".
    if (failed != std::errc() || end != s.data() + s.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

/// Canvas points far outside the screen are still points; beyond this they are typing mistakes.
constexpr double kMaxCoordinate = 1e6;

std::optional<ReplayTarget> Target(const std::string& s) {
    if (s.size() > 1 && s[0] == '@') return ReplayTarget{s.substr(1), {}};
    // Splitting at the first comma makes "1,2,3" fail, as "2,3" is not a number. A lone "@" comes
    // here too and fails for want of a comma.
    const auto comma = s.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto x = Number(s.substr(0, comma)), y = Number(s.substr(comma + 1));
    if (!x || !y || std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate) return std::nullopt;
    return ReplayTarget{"", {float(*x), float(*y)}};
}

/// Argument shapes: 's' seconds, 'f' frames, 'd' a distance in canvas units, 't' a target, 'w' any word,
/// '*' any number of words more.
const std::map<std::string, std::string>& Shapes() {
    // The letters also fix the order in which Run finds its values: "tdds" for pinch gives
    // targets[0], the two distances in numbers[0] and numbers[1], and the seconds in numbers[2].
    static const std::map<std::string, std::string> shapes{
        {"wait", "s"},     {"frames", "f"}, {"tap", "t"},        {"down", "t"},
        {"move", "t"},     {"up", ""},      {"drag", "tts"},     {"hold", "ts"},
        {"pinch", "tdds"}, {"key", "w"},    {"screenshot", "w"}, {"expect", "w*"}};
    return shapes;
}

/// Reads one argument of shape `kind` into the command; the reason when it is not one.
std::string ReadArgument(char kind, const std::string& word, ReplayCommand& c) {
    if (kind == 't') {
        auto t = Target(word);
        if (!t) return "\"" + word + "\" is not x,y in canvas units or @Path/To/Object";
        c.targets.push_back(std::move(*t));
        return {};
    }
    // A plain word stays in args alone, so numbers holds nothing but the numeric arguments.
    if (kind == 'w') return {};
    const auto n = Number(word);
    if (kind == 's') {
        if (!n || *n < 0 || *n > Replay::kMaxSeconds)
            return "\"" + word + "\" is not a number of seconds from 0 to " +
                   std::to_string(int(Replay::kMaxSeconds));
    } else if (kind == 'f') {
        // The digits test refuses spellings that are whole in value but not in form, such as 1e2,
        // 5.0 or -0.
        if (!n || *n < 0 || *n > Replay::kMaxFrames || *n != std::floor(*n) ||
            word.find_first_not_of("0123456789") != std::string::npos)
            return "\"" + word + "\" is not a whole number of frames from 0 to " +
                   std::to_string(int(Replay::kMaxFrames));
    } else if (!n || *n < 0 || *n > kMaxCoordinate) {
        return "\"" + word + "\" is not a distance from 0 to " + std::to_string(int(kMaxCoordinate)) +
               " canvas units";
    }
    c.numbers.push_back(*n);
    return {};
}

/// The canvas that "x,y" targets are read on: the first root canvas (the game's); none before it exists.
const Canvas* TargetCanvas() {
    const auto roots = Canvas::RootsInDrawOrder();
    return roots.empty() ? nullptr : roots.front();
}

float CanvasScale(Engine& engine) {
    const Canvas* canvas = TargetCanvas();
    // The fallback lets a script touch points before any canvas exists.
    return canvas ? canvas->scaleFactor() : Canvas::ScaleFor(engine.screenSize(), kReference, 0);
}

/// Window pixel (origin top left) of "x,y" in reference units from the top left of the canvas's rectangle,
/// which is the portrait area in the middle of a wide screen.
Vec2 ReferencePixel(Engine& engine, Vec2 xy) {
    const Canvas* canvas = TargetCanvas();
    if (!canvas) return xy * CanvasScale(engine);
    const Vec2 size = canvas->size();
    // The canvas counts from its centre with y upwards. On a canvas of 1080x1920, the script's 0,0
    // becomes -540,960 and 540,960 becomes 0,0.
    const Vec2 s = canvas->CanvasToScreen({xy.x - size.x / 2, size.y / 2 - xy.y});
    return {s.x, engine.screenSize().y - s.y};
}

InputEvent Finger(InputEvent::Kind kind, int id, Vec2 pixel) {
    return {kind, id, pixel, {}};
}

/// The value of the first content field named `key` on any component of `g`; null when none has it.
nlohmann::json FieldOf(const GameObject& g, std::string_view key) {
    for (const auto& c : g.components()) {
        const TypeInfo* type = c->Type();
        const TypeInfo* owner = nullptr;
        // The field may be declared by a base class, and save needs a pointer to the declaring
        // type, so FindField reports that owner and the component is upcast through it.
        const FieldInfo* field = type ? type->FindField(key, &owner) : nullptr;
        if (!field) continue;
        nlohmann::json value;
        SaveContext ctx;
        field->save(owner->upcastConst(c.get()), value, ctx);
        return value;
    }
    return nullptr;
}

std::string Text(const nlohmann::json& j) {
    // A dumped string would carry quotes and never equal the script's word. Other values keep
    // their JSON spelling, such as 10 or true.
    return j.is_string() ? j.get<std::string>() : j.dump();
}
}  // namespace

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& name, std::string& error) {
    Replay r;
    r.name_ = name;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so that an error names the line as an editor
        // shows it.
        ++n;
        // Scripts with Windows line endings leave a carriage return, which would otherwise show up
        // in the quoted line of an error.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto words = Words(line);
        if (words.empty()) continue;
        ReplayCommand c{n, words[0], {words.begin() + 1, words.end()}};
        const auto shape = Shapes().find(c.verb);
        if (shape == Shapes().end()) {
            error = name + ":" + std::to_string(n) + ": unknown command \"" + c.verb + "\"";
            return std::nullopt;
        }
        const std::string& s = shape->second;
        const bool rest = !s.empty() && s.back() == '*';
        const std::size_t need = rest ? s.size() - 1 : s.size();
        std::string why;
        // For "w*" the star is not counted, so need is 1: a bare "expect" is refused, and words
        // after the first are accepted unread, for Expect to judge when the command runs.
        if (rest ? c.args.size() < need : c.args.size() != need)
            why = "expected " + std::to_string(need) + (rest ? " or more" : "") + " argument" +
                  (need == 1 && !rest ? "" : "s");
        for (std::size_t i = 0; why.empty() && i < need; ++i) why = ReadArgument(s[i], c.args[i], c);
        if (!why.empty()) {
            error = name + ":" + std::to_string(n) + ": malformed \"" + line + "\": " + why;
            return std::nullopt;
        }
        r.commands_.push_back(std::move(c));
    }
    return r;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        error = path + ": cannot read the replay";
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

std::optional<Vec2> Replay::ObjectPixel(GameObject& g, Engine& engine) {
    Vec2 s;  // screen pixels, origin bottom left
    if (auto* rt = dynamic_cast<RectTransform*>(g.transform())) {
        // Layout is brought up to date first, or the corners could still be those from before the
        // latest changes.
        engine.ui().UpdateLayout();
        Vec3 w[4];
        rt->GetWorldCorners(w);
        // Corners 0 and 2 are opposite, so their mean is the centre.
        const Vec2 centre = (w[0].XY() + w[2].XY()) * 0.5f;
        Canvas* canvas = nullptr;
        // The search starts at the object itself and takes the nearest canvas above it, whose
        // scale and place turn the point into pixels.
        for (GameObject* p = &g; p && !canvas; p = p->parent()) canvas = p->GetComponent<Canvas>();
        if (!canvas) return std::nullopt;
        s = canvas->CanvasToScreen(centre);
    } else if (const Camera* cam = Camera::main()) {
        s = cam->WorldToScreenPoint(g.transform()->position()).XY();
    } else {
        return std::nullopt;
    }
    return Vec2{s.x, engine.screenSize().y - s.y};
}

std::optional<Vec2> Replay::TargetPixel(const ReplayTarget& target, Engine& engine) {
    if (!target.path.empty()) {
        // The path is looked up when the command runs, so a target may be an object that earlier
        // commands brought into being.
        GameObject* g = engine.scene().Find(target.path);
        return g ? ObjectPixel(*g, engine) : std::nullopt;
    }
    return ReferencePixel(engine, target.point);
}

std::string Replay::Expect(const std::vector<std::string>& args, const nlohmann::json& state,
                           Engine& engine) {
    const std::string& what = args[0];
    // args[0] is the check's own name, so need(1) asks for two words in all.
    auto need = [&](std::size_t n) { return args.size() == n + 1; };
    auto compare = [](const nlohmann::json& actual, const std::string& expected) -> std::string {
        // A missing key arrives as null. Returning a non-empty word makes the check fail, even
        // when the script expects an empty text.
        if (actual.is_null()) return "nothing";
        const std::string a = Text(actual);
        return a == expected ? "" : a;
    };
    if (what == "screen" && need(1)) return compare(state.value("screen", nlohmann::json()), args[1]);
    if ((what == "popup" || what == "no-popup") && need(1)) {
        const auto popups = state.value("popups", nlohmann::json::array());
        bool open = false;
        for (const auto& p : popups) open = open || Text(p) == args[1];
        // One test serves both checks: "popup" holds when the name was found, "no-popup" when it
        // was not.
        if (open == (what == "popup")) return "";
        return popups.dump();
    }
    if (what == "mode" && need(1)) return compare(state.value("mode", nlohmann::json()), args[1]);
    if (what == "level" && need(1)) return compare(state.value("level", nlohmann::json()), args[1]);
    if (what == "won" && need(1)) return compare(state.value("levelWon", nlohmann::json()), args[1]);
    if (what == "brains" && need(1)) return compare(state.value("brains", nlohmann::json()), args[1]);
    if (what == "language" && need(1)) return compare(state.value("language", nlohmann::json()), args[1]);
    if ((what == "highest" || what == "current" || what == "unlocked") && need(2)) {
        const auto p = state.value("progress", nlohmann::json::object());
        if (!p.contains(args[1])) return "no mode \"" + args[1] + "\"";
        return compare(p[args[1]].value(what, nlohmann::json()), args[2]);
    }
    if (what == "pref" && need(2)) {
        const auto prefs = state.value("prefs", nlohmann::json::object());
        return compare(prefs.contains(args[1]) ? prefs[args[1]] : nlohmann::json(), args[2]);
    }
    if ((what == "active" || what == "text") && need(2) && args[1].size() > 1 && args[1][0] == '@') {
        GameObject* g = engine.scene().Find(args[1].substr(1));
        if (what == "active") {
            // An object that does not exist counts as inactive, so expecting false holds for a
            // destroyed object as well as a hidden one.
            const std::string actual = g && g->activeInHierarchy() ? "true" : "false";
            return actual == args[2] ? "" : actual;
        }
        if (!g) return "no object " + args[1];
        return compare(FieldOf(*g, "text"), args[2]);
    }
    // A known check with the wrong number of words ends here too, as "expect screen" without a
    // name does.
    return "an unknown check";
}

void Replay::Fail(const ReplayCommand& c, const std::string& what) {
    std::string cmd = c.verb;
    for (const auto& a : c.args) cmd += " " + a;
    // A non-empty failure_ is what failed() tests, so from here on BeforeFrame plays nothing more.
    failure_ = name_ + ":" + std::to_string(c.line) + ": " + cmd + ": " + what;
}

// Starts one command: waits set a counter or a deadline, gestures and keys queue steps,
// screenshots and checks act at once. It returns false only after Fail has recorded the reason.
bool Replay::Run(const ReplayCommand& c, Engine& engine) {
    using K = InputEvent::Kind;
    auto pixel = [&](std::size_t i) -> std::optional<Vec2> {
        auto p = TargetPixel(c.targets[i], engine);
        if (!p) Fail(c, "no such target on screen");
        return p;
    };
    // Gestures are counted in frames at a nominal 60 a second: 0.25 seconds gives 15. The minimum
    // of 1 gives a drag of 0 seconds its one move.
    auto frames = [](double seconds) { return std::max(1, int(std::lround(seconds * kFrameRate))); };
    auto once = [](std::function<void(Engine&)> events) {
        return Step{1, 1, [events = std::move(events)](Engine& e, int) { events(e); }};
    };
    const auto& n = c.numbers;
    if (c.verb == "wait") {
        waitUntil_ = Time::UnscaledTime() + n[0];
    } else if (c.verb == "frames") {
        // With 3, this call of BeforeFrame and the two after it return early, and the next command
        // runs ahead of the fourth frame. With 0 it runs at once.
        waitFrames_ = int(n[0]);
    } else if (c.verb == "tap" || c.verb == "down" || c.verb == "move") {
        auto p = pixel(0);
        if (!p) return false;
        const K kind = c.verb == "move" ? K::FingerMove : K::FingerDown;
        // The pixel is copied into the step, so a tap lifts where it went down even if the object
        // moves in between. Separate steps put the two events in different frames.
        pending_.push_back(once([kind, p](Engine& e) { e.input().Push(Finger(kind, 0, *p)); }));
        if (c.verb == "tap")
            pending_.push_back(once([p](Engine& e) { e.input().Push(Finger(K::FingerUp, 0, *p)); }));
    } else if (c.verb == "up") {
        pending_.push_back(once([](Engine& e) {
            Vec2 p;
            // The place is read when the step plays, so the finger lifts where it then is. Touch
            // positions count from the bottom and are flipped back for the event.
            for (const Touch& touch : e.input().touches())
                if (touch.fingerId == 0) p = {touch.position.x, e.screenSize().y - touch.position.y};
            e.input().Push(Finger(K::FingerUp, 0, p));
        }));
    } else if (c.verb == "drag" || c.verb == "hold") {
        auto p1 = pixel(0);
        if (!p1) return false;
        std::optional<Vec2> p2 = p1;
        // Both ends are found before anything is queued, so a missing second target leaves no
        // finger down.
        if (c.verb == "drag") p2 = pixel(1);
        if (!p2) return false;
        const int count = frames(n[0]);
        pending_.push_back(once([p1](Engine& e) { e.input().Push(Finger(K::FingerDown, 0, *p1)); }));
        if (c.verb == "drag") {
            const Vec2 from = *p1, to = *p2;
            // Counting from i + 1 skips the start, where the finger already is, and lands the last
            // move exactly on the target: with 4 moves the fractions are 0.25, 0.5, 0.75 and 1.
            pending_.push_back({1, count, [from, to, count](Engine& e, int i) {
                                    const Vec2 p = Lerp(from, to, float(i + 1) / float(count));
                                    e.input().Push(Finger(K::FingerMove, 0, p));
                                }});
        } else {
            // A hold has no moves; the down step itself is stretched. For 1 second it lasts 60
            // frames, and the finger lifts ahead of the next one.
            pending_.back().frames = count;
        }
        pending_.push_back(once([p2](Engine& e) { e.input().Push(Finger(K::FingerUp, 0, *p2)); }));
    } else if (c.verb == "pinch") {
        auto centre = pixel(0);
        if (!centre) return false;
        const float k = CanvasScale(engine);
        // Each finger sits half the distance from the centre, in pixels: 400 units at a scale of
        // 0.5 put them 100 pixels to either side.
        const float d1 = float(n[0]) * k / 2, d2 = float(n[1]) * k / 2;
        const int count = frames(n[2]);
        const Vec2 c0 = *centre;
        pending_.push_back(once([c0, d1](Engine& e) {
            e.input().Push(Finger(K::FingerDown, 0, {c0.x - d1, c0.y}));
            e.input().Push(Finger(K::FingerDown, 1, {c0.x + d1, c0.y}));
        }));
        pending_.push_back({1, count, [c0, d1, d2, count](Engine& e, int i) {
                                const float d = Lerp(d1, d2, float(i + 1) / float(count));
                                e.input().Push(Finger(K::FingerMove, 0, {c0.x - d, c0.y}));
                                e.input().Push(Finger(K::FingerMove, 1, {c0.x + d, c0.y}));
                            }});
        pending_.push_back(once([c0, d2](Engine& e) {
            e.input().Push(Finger(K::FingerUp, 0, {c0.x - d2, c0.y}));
            e.input().Push(Finger(K::FingerUp, 1, {c0.x + d2, c0.y}));
        }));
    } else if (c.verb == "key") {
        const std::string key = c.args[0];
        pending_.push_back(once([key](Engine& e) {
            // Press and release go out ahead of the same frame, so a script's key is never held.
            e.input().Push({K::Key, 0, {}, key});
            e.input().Push({K::KeyUp, 0, {}, key});
        }));
    } else if (c.verb == "screenshot") {
        if (screenshot_) screenshot_(c.args[0]);
    } else if (c.verb == "expect") {
        // Without a state source the checks run on an empty object, and those that read the state
        // find nothing there.
        const nlohmann::json state = state_ ? state_() : nlohmann::json::object();
        const std::string actual = Expect(c.args, state, engine);
        if (!actual.empty()) {
            Fail(c, "got " + actual);
            return false;
        }
    }
    return true;
}

bool Replay::BeforeFrame(Engine& engine) {
    if (failed()) return false;
    // Goes round until something needs a frame, so checks and other commands that take no time run
    // back to back before the same frame.
    while (true) {
        if (waitFrames_ > 0) {
            --waitFrames_;
            return true;
        }
        if (waitUntil_ >= 0) {
            // The small allowance keeps a rounding error in the clock from costing a wait one more
            // frame.
            if (Time::UnscaledTime() + kTimeEpsilon < waitUntil_) return true;
            waitUntil_ = -1;
        }
        if (!pending_.empty()) {
            Step& s = pending_.front();
            s.events(engine, s.done);
            // The frame about to run is the step's first, hence one less to wait: a step of 60
            // frames leaves 59.
            waitFrames_ = s.frames - 1;
            // The reference s points into the queue, so its frames are read above, before the pop
            // can destroy the step.
            if (++s.done >= s.count) pending_.pop_front();
            return true;
        }
        // A script that has run out still gives true; finished() is what tells the caller to stop.
        if (next_ >= commands_.size()) return true;
        if (!Run(commands_[next_++], engine)) return false;
    }
}

}  // namespace lb
