// Test helpers: a running engine with a hand-stepped clock, log capture and temporary folders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Vector.h"

namespace lb {
class GameObject;
class Scene;
}  // namespace lb

namespace lb::test {

/// Collects every log line while it lives, from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<LogLevel, std::string>> lines() const;
    /// Lines at `level` that contain `text`.
    int Count(std::string_view text, LogLevel level = LogLevel::Error) const;
    bool Has(std::string_view text, LogLevel level = LogLevel::Error) const { return Count(text, level) > 0; }
    std::vector<std::string> Errors() const;
    void Clear();

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

/// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

/// The content folder of the source tree.
std::string ContentDir();
void WriteFile(const std::filesystem::path& path, std::string_view text);
std::string ReadFile(const std::filesystem::path& path);
/// A mono 16-bit WAV file of a quiet sine tone lasting `seconds`.
void WriteWav(const std::filesystem::path& path, float seconds, float frequency = 440);

struct CommandResult {
    int code = -1;       // the exit code; -1 when the command did not exit normally
    std::string output;  // standard output and standard error together
};
/// Runs a shell command and collects what it prints.
CommandResult RunCommand(const std::string& command);

/// A root canvas object (layout rectangle and canvas) added to `scene`.
GameObject* MakeCanvas(Scene& scene, const std::string& name = "Canvas");
/// A widget under `parent`: a layout rectangle anchored at the parent's centre at `position` with `size`
/// (canvas units), with an image that takes rays.
GameObject* MakeWidget(GameObject* parent, const std::string& name, Vec2 position, Vec2 size);
/// Queues a raw input event at window pixel `pixel` (origin top left).
void Feed(Engine& engine, InputEvent::Kind kind, Vec2 pixel = {}, int id = 0);

/// A test with a running engine (preferences in memory unless a data folder is given, sound on the silent
/// dummy driver) and a log capture.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    void StartEngine(EngineOptions options = {}) {
        if (options.contentDir.empty()) options.contentDir = ContentDir();
        if (options.audioDriver.empty()) options.audioDriver = "dummy";
        engine_ = std::make_unique<Engine>(std::move(options));
    }
    void StopEngine() { engine_.reset(); }
    /// One frame of `seconds` (60 frames per second by default).
    void Step(float seconds = 1.0f / 60.0f) { engine_->Step(seconds); }
    void Steps(int frames, float seconds = 1.0f / 60.0f) { engine_->Run(frames, seconds); }
    Engine& engine() { return *engine_; }

    LogCapture log_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace lb::test
