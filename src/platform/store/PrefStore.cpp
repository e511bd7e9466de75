// Preference store: loading what can be used of a file, batched atomic write-through, and what happens to
// files that cannot be used.
#include "platform/store/PrefStore.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"

namespace lb {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Keeps typed values in a map and mirrors the whole map to one JSON file. The constructor loads
// the file; after that each effective change passes through Changed, which writes at once or,
// inside a batch, leaves the write to the outermost EndBatch. A failed write sets
// lastWriteFailed_, which makes Save, or a Set of an unchanged value, try again. PrefBatch ties a
// batch to a scope, and PlayerPrefs forwards to the current engine's store. No lock guards the
// map, so one store must not be used from several threads at once.
constexpr const char* kFormat = "lightbulb-prefs";
constexpr int kVersion = 1;

// A value as log text of at most 40 bytes: 41 or more become the first 37 and "...". The replace
// handler keeps dump from throwing on text that is not UTF-8.
std::string Shown(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

/// An integer held to the 32-bit range; `why` says what was done when it did not fit.
int HeldInt(const json& v, std::string& why) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Large unsigned values are tested before the signed read below, which would turn those above
    // the 64-bit signed range negative. 3000000000 is held to 2147483647 here; -3000000000 is held
    // to -2147483648 further down.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(hi)) {
        why = "is beyond the 32-bit range; " + std::to_string(hi) + " is used";
        return int(hi);
    }
    const std::int64_t n = v.get<std::int64_t>();
    if (n < lo || n > hi) {
        const std::int64_t held = n < lo ? lo : hi;
        why = "is beyond the 32-bit range; " + std::to_string(held) + " is used";
        return int(held);
    }
    return int(n);
}

std::string AsideName(const std::string& path) {
    std::error_code ec;
    std::string aside = path + ".corrupt";
    // Takes the first free name, so earlier kept files are not overwritten: with ".corrupt" and
    // ".corrupt.1" present it gives ".corrupt.2". exists follows links, so the is_symlink test is
    // what makes a dangling link count as taken.
    for (int n = 1; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n)
        aside = path + ".corrupt." + std::to_string(n);
    return aside;
}
}  // namespace

PrefStore::PrefStore(std::string directory) : directory_(std::move(directory)) {
    // path_ stays empty for a memory-only store, and Write takes that as its sign to do nothing.
    if (directory_.empty()) return;
    path_ = (fs::path(directory_) / kFileName).string();
    Load();
}

std::string PrefStore::Label() const {
    return path_.empty() ? std::string("preferences") : path_;
}

PrefStore::ReadResult PrefStore::ReadText(std::string_view text) {
    ReadResult result;
    // The old values go before the text is checked, so a refused text leaves the store empty.
    values_.clear();
    // With exceptions off, bad JSON comes back as a discarded value, tested below.
    const json doc = json::parse(text, nullptr, false);
    auto refuse = [&](std::string reason) {
        result.reason = std::move(reason);
        return result;
    };
    if (doc.is_discarded()) return refuse("not valid JSON");
    if (!doc.is_object()) return refuse("not a preference file");
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || *format != kFormat)
        return refuse("not a preference file");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion)
        return refuse("unknown version");

    // The sections fill one map in the order ints, floats, strings. A key with good values in two
    // of them keeps the later one: 1 in "ints" and "x" in "strings" reads as text.
    decltype(values_) values;
    auto note = [&](const std::string& where, const std::string& what) {
        ++result.mended;
        Log::Error("Preferences file ", Label(), ": ", where, " ", what);
    };
    // Runs `take` on each entry of a section. False drops the key; true with a reason set means
    // the value was changed to fit and kept. Both count as mended, while a missing section counts
    // as nothing. A section that is not an object counts once, however much it held.
    auto section = [&](const char* name, auto&& take) {
        const auto it = doc.find(name);
        if (it == doc.end()) return;
        if (!it->is_object())
            return note(std::string("\"") + name + "\"", "is not an object; its values are dropped");
        for (const auto& [key, value] : it->items()) {
            const std::string where = std::string("\"") + name + "\"." + key;
            std::string why;
            if (!take(key, value, why)) {
                note(where, why + "; the key takes its default");
                continue;
            }
            if (!why.empty()) note(where, why);
        }
    };
    section("ints", [&](const std::string& key, const json& v, std::string& why) {
        // A number written as 5.0 is a float to the parser and is dropped here, not rounded.
        if (!v.is_number_integer()) {
            why = "is " + Shown(v) + ", not an integer";
            return false;
        }
        values[key] = HeldInt(v, why);
        return true;
    });
    section("floats", [&](const std::string& key, const json& v, std::string& why) {
        // Whole numbers are accepted too: 2 is stored as the float 2.
        if (!v.is_number()) {
            why = "is " + Shown(v) + ", not a number";
            return false;
        }
        const double d = v.get<double>();
        // The range is tested on the double, because converting one outside the float range is
        // undefined. 1e39 is therefore dropped, not held to the largest float.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
            why = "is " + Shown(v) + ", beyond the float range";
            return false;
        }
        values[key] = float(d);
        return true;
    });
    section("strings", [&](const std::string& key, const json& v, std::string& why) {
        if (!v.is_string()) {
            why = "is " + Shown(v) + ", not text";
            return false;
        }
        values[key] = v.get<std::string>();
        return true;
    });
    values_ = std::move(values);
    result.usable = true;
    return result;
}

void PrefStore::Load() {
    // What a write cut off before its rename left behind holds nothing the store needs.
    for (const std::string& why : RemoveStaleTemporaries(path_))
        Log::Error("Preferences: a stale temporary file could not be removed (", why, ")");
    std::error_code ec;
    // A dangling link does not exist by the first test but passes the second; it then fails to
    // read and is moved aside like any unreadable file.
    if (!fs::exists(path_, ec) && !fs::is_symlink(path_, ec)) return;
    const std::optional<std::string> text = ReadWholeFile(path_);
    const ReadResult read = text ? ReadText(*text) : ReadResult{false, "cannot be read", 0};
    const std::string aside = AsideName(path_);
    if (read.usable) {
        if (read.mended == 0) return;
        // The good keys are in use; the file as it was stays beside it for whoever wants the rest back, and
        // the file itself is written again with what the store holds, so the next start reads it cleanly.
        fs::copy_file(path_, aside, ec);
        Log::Error("Preferences file ", path_, ": ", read.mended, " value(s) could not be used as stored; ",
                   ec ? "the file could not be copied aside (" + ec.message() + ")"
                      : "the file as it was is kept as " + aside);
        Write();
        return;
    }
    values_.clear();
    // Moving the file away leaves path_ free; no new file appears until the first change is
    // written.
    fs::rename(path_, aside, ec);
    Log::Error("Preferences file ", path_, " is unreadable (", read.reason, "); ",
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
    // JSON has no NaN or infinity, and a NaN never equals itself, so Set would write again on each
    // call.
    Set(key, std::isfinite(value) ? value : 0.0f);
}
void PrefStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void PrefStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    // Variants compare by kind as well as value, so the int 1 and the float 1 differ and the new
    // kind replaces the old. After a failed write even an equal value goes on, which retries the
    // write.
    if (it != values_.end() && it->second == value && !lastWriteFailed_) return;  // nothing new to write
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    Changed();
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key writes nothing, not even to retry a failed write.
    if (it == values_.end()) return;
    values_.erase(it);
    Changed();
}

void PrefStore::DeleteAll() {
    values_.clear();
    Changed();
}

void PrefStore::BeginBatch() {
    ++batchDepth_;
}

void PrefStore::EndBatch() {
    // The order of the tests matters: an unmatched call stops at depth 0 before the decrement.
    // With two batches open, the first call lowers 2 to 1 and returns; the second reaches 0 and
    // writes if something changed.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchChanged_) return;
    // Cleared even if the write below fails; lastWriteFailed_ then carries the need to write.
    batchChanged_ = false;
    Write();
}

void PrefStore::Changed() {
    if (batchDepth_ > 0)
        batchChanged_ = true;
    else
        Write();
}

bool PrefStore::Save() {
    return lastWriteFailed_ ? Write() : true;
}

json PrefStore::ToJson() const {
    json out = json::object();
    // The key is captured by copy under a new name because a structured binding cannot be captured
    // portably by a lambda. All kinds share one flat object here, unlike in the file.
    for (const auto& [k, v] : values_) std::visit([&, key = k](const auto& x) { out[key] = x; }, v);
    return out;
}

bool PrefStore::Write() {
    // Having no file counts as success, so a memory-only store never reports a failed write.
    if (path_.empty()) return true;
    json doc = {{"format", kFormat}, {"version", kVersion}};
    // The section records each value's kind for loading. All three start as objects so that an
    // empty one is written as {} and not null, which loading would count as damage.
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [k, v] : values_) {
        if (std::holds_alternative<int>(v))
            ints[k] = std::get<int>(v);
        else if (std::holds_alternative<float>(v))
            floats[k] = std::get<float>(v);  // finite: SetFloat and loading make sure of it
        else
            strings[k] = std::get<std::string>(v);
    }
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    doc["strings"] = std::move(strings);
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    const std::string text = doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";

    std::string reason;
    if (!WriteFileAtomically(path_, text, reason)) {
        // Only the first failure in a row is logged; the flag also lets the next success log that
        // saving works again.
        if (!lastWriteFailed_) Log::Error("Preferences could not be saved to ", path_, " (", reason, ")");
        lastWriteFailed_ = true;
        return false;
    }
    if (lastWriteFailed_) Log::Info("Preferences are saved to ", path_, " again");
    lastWriteFailed_ = false;
    // The view points into the local text, so the hook must copy what it wants to keep.
    if (commitHook_) commitHook_(text);
    return true;
}

// ---- PrefBatch ----

PrefBatch::PrefBatch() : PrefBatch(Engine::Current().prefs()) {}

PrefBatch::PrefBatch(PrefStore& store) : store_(store) {
    store_.BeginBatch();
}

PrefBatch::~PrefBatch() {
    // Also runs when an exception leaves the scope, so changes made up to then are still written.
    store_.EndBatch();
}

// ---- PlayerPrefs ----

namespace {
PrefStore& Store() {
    // Looked up on each call and not cached, so calls follow whichever engine is current.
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
    // The result is dropped here; the store's writeFailed() still tells it.
    Store().Save();
}

}  // namespace lb
