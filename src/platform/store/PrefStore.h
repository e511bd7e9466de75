// PrefStore: the key-value preference store (integers, floats, text), kept in one file of the data folder.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace lb {

/// Every change is written through at once: the whole store goes to a temporary file, which is flushed to
/// disk and renamed over the real one, so that a crash or kill at any moment leaves either the old or the new
/// file, never a torn one. A file that cannot be read is logged, kept aside under a ".corrupt" name, and the
/// store starts from defaults. A write that fails is logged; the value stays in memory and the game goes on.
class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    /// `directory` empty: a store in memory only (nothing is read or written).
    explicit PrefStore(std::string directory);

    bool HasKey(std::string_view key) const;
    /// The stored value, or `fallback` when the key is absent or holds another kind of value.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, const std::string& fallback = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file if the last write failed; true when the file holds the store.
    bool Save();
    const std::string& path() const { return path_; }
    /// Every key with its value, for state dumps.
    nlohmann::json ToJson() const;

private:
    using Value = std::variant<int, float, std::string>;
    void Set(std::string_view key, Value value);
    void Load();
    bool Write();

    std::string directory_, path_;
    std::map<std::string, Value, std::less<>> values_;
    bool lastWriteFailed_ = false;
};

/// The running engine's store, for game code: PlayerPrefs::GetInt("Brain").
struct PlayerPrefs {
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, const std::string& fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace lb
