// Test helpers.
#include "support/TestSupport.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace lb::test {

// Helpers shared by the tests: log capture, temporary directories, shell commands, files, and
// small pieces of interface and input. LogCapture registers a listener that holds a pointer to the
// object, so it must stay at one address until its destructor removes the listener. Messages may
// come from other threads, so the mutex guards each use of the lines.
LogCapture::LogCapture() {
    id_ = Log::AddListener([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(level, message);
    });
}

// The listener is removed before the members are destroyed, since it uses both the mutex and the
// list.
LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

// Hands out a copy made under the lock, so a caller can loop over it while logging continues.
std::vector<std::pair<LogLevel, std::string>> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// The level must match exactly, and a line counts once even if the text occurs in it twice.
int LogCapture::Count(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [l, line] : lines_)
        if (l == level && line.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [l, line] : lines_)
        if (l == LogLevel::Error) out.push_back(line);
    return out;
}

TempDir::TempDir() {
    std::random_device rd;
    // Two random draws in the name keep test processes running side by side out of each other's
    // directories.
    path_ = std::filesystem::temp_directory_path() /
            ("lightbulb-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which would end the program if it
    // left a destructor.
    std::filesystem::remove_all(path_, ec);
}

CommandResult RunCommand(const std::string& command) {
    CommandResult r;
    // Error output is merged into the same pipe, so the result holds both streams.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    // The wait status is not the exit code itself: exit 3 arrives as 768 on Linux. An end by
    // signal gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ContentDir() {
    return LB_TEST_CONTENT_DIR;
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened yields an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteWav(const std::filesystem::path& path, float seconds, float frequency) {
    constexpr std::uint32_t rate = 8000;
    const auto frames = std::uint32_t(seconds * rate);
    std::string data;
    // Writes the lowest byte first, as WAV requires: 8000 in four bytes is 40 1F 00 00.
    auto put = [&data](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) data.push_back(char((v >> (8 * i)) & 0xFF));
    };
    data += "RIFF";
    // Counts the bytes after this field: 36 of header plus two per frame. Half a second is 4000
    // frames, giving 8036.
    put(36 + frames * 2, 4);
    data += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    data += "data";
    put(frames * 2, 4);
    // The casts keep the bit pattern of negative samples, so -3000 is written as F448.
    for (std::uint32_t i = 0; i < frames; ++i)
        put(std::uint16_t(std::int16_t(3000 * std::sin(6.2831853 * frequency * i / rate))), 2);
    WriteFile(path, data);
}

GameObject* MakeCanvas(Scene& scene, const std::string& name) {
    auto g = std::make_unique<GameObject>(name);
    // Replaces the default transform before the canvas is added. The scene then takes ownership,
    // and the returned pointer only refers to the object.
    g->ReplaceTransform(std::make_unique<RectTransform>());
    g->AddComponent<Canvas>();
    return scene.AddRoot(std::move(g));
}

GameObject* MakeWidget(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    auto g = std::make_unique<GameObject>(name);
    auto rt = std::make_unique<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    g->ReplaceTransform(std::move(rt));
    g->AddComponent<Image>();
    GameObject* added = parent->AddChild(std::move(g));
    // Runs once the widget has its parent, because anchored layout depends on the parent's
    // rectangle.
    static_cast<RectTransform*>(added->transform())->ApplyLayout();
    return added;
}

void Feed(Engine& engine, InputEvent::Kind kind, Vec2 pixel, int id) {
    engine.input().Push({kind, id, pixel, {}});
}

}  // namespace lb::test
