// Preference store: loading, atomic write-through, and what happens to unreadable files.
#include "platform/store/PrefStore.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"

namespace lb {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kFormat = "lightbulb-prefs";
constexpr int kVersion = 1;

/// Reads a store file into `out`; returns the reason when the file is not a store.
std::string Parse(const std::string& text,
                  std::map<std::string, std::variant<int, float, std::string>, std::less<>>& out) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not valid JSON";
    if (!doc.is_object() || doc.value("format", "") != kFormat) return "not a preference file";
    if (doc.value("version", 0) != kVersion) return "unknown version";
    auto section = [&](const char* name) -> const json* {
        auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    };
    if (const json* ints = section("ints")) {
        if (!ints->is_object()) return "\"ints\" is not an object";
        for (auto& [k, v] : ints->items()) {
            if (!v.is_number_integer()) return "\"ints\"." + k + " is not an integer";
            out[k] = v.get<int>();
        }
    }
    if (const json* floats = section("floats")) {
        if (!floats->is_object()) return "\"floats\" is not an object";
        for (auto& [k, v] : floats->items()) {
            if (!v.is_number()) return "\"floats\"." + k + " is not a number";
            out[k] = v.get<float>();
        }
    }
    if (const json* strings = section("strings")) {
        if (!strings->is_object()) return "\"strings\" is not an object";
        for (auto& [k, v] : strings->items()) {
            if (!v.is_string()) return "\"strings\"." + k + " is not text";
            out[k] = v.get<std::string>();
        }
    }
    return {};
}

std::string AsideName(const std::string& path) {
    std::string aside = path + ".corrupt";
    for (int n = 1; fs::exists(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    return aside;
}
}  // namespace

PrefStore::PrefStore(std::string directory) : directory_(std::move(directory)) {
    if (directory_.empty()) return;
    path_ = (fs::path(directory_) / kFileName).string();
    Load();
}

void PrefStore::Load() {
    std::error_code ec;
    // A temporary file left by a write that never reached its rename holds nothing the store needs.
    fs::remove(path_ + ".tmp", ec);
    if (!fs::exists(path_, ec)) return;
    const std::optional<std::string> text = ReadWholeFile(path_);
    std::string reason = text ? Parse(*text, values_) : "cannot be read";
    if (reason.empty()) return;
    values_.clear();
    const std::string aside = AsideName(path_);
    fs::rename(path_, aside, ec);
    Log::Error("Preferences file ", path_, " is unreadable (", reason, "); ",
               ec ? "it could not be moved aside (" + ec.message() + ")" : "it was kept as " + aside,
               " and the defaults are used");
}

bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                          : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : fallback;
}

std::string PrefStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : fallback;
}

void PrefStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Set(key, std::isfinite(value) ? value : 0.0f);
}
void PrefStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void PrefStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !lastWriteFailed_) return;  // nothing new to write
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    Write();
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Write();
}

void PrefStore::DeleteAll() {
    values_.clear();
    Write();
}

bool PrefStore::Save() {
    return lastWriteFailed_ ? Write() : true;
}

json PrefStore::ToJson() const {
    json out = json::object();
    for (const auto& [k, v] : values_) std::visit([&, key = k](const auto& x) { out[key] = x; }, v);
    return out;
}

bool PrefStore::Write() {
    if (path_.empty()) return true;
    json doc = {{"format", kFormat}, {"version", kVersion}};
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [k, v] : values_) {
        if (std::holds_alternative<int>(v))
            ints[k] = std::get<int>(v);
        else if (std::holds_alternative<float>(v))
            floats[k] = std::get<float>(v);
        else
            strings[k] = std::get<std::string>(v);
    }
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    doc["strings"] = std::move(strings);
    const std::string text = doc.dump(1) + "\n";

    std::string reason;
    if (!WriteFileAtomically(path_, text, reason)) {
        if (!lastWriteFailed_) Log::Error("Preferences could not be saved to ", path_, " (", reason, ")");
        lastWriteFailed_ = true;
        return false;
    }
    if (lastWriteFailed_) Log::Info("Preferences are saved to ", path_, " again");
    lastWriteFailed_ = false;
    return true;
}

// ---- PlayerPrefs ----

namespace {
PrefStore& Store() {
    return Engine::Current().prefs();
}
}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& fallback) {
    return Store().GetString(key, fallback);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string value) {
    Store().SetString(key, std::move(value));
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Save();
}

}  // namespace lb
