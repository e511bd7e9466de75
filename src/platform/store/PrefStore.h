// PrefStore: the key-value preference store (integers, floats, text), kept in one file of the data folder.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace lb {

/// Every change is written through at once (or, inside a batch, when the batch closes): the whole store
/// goes to a temporary file, which is flushed to disk and renamed over the real one, so that a crash or kill
/// at any moment leaves either the old or the new file, never a torn one.
///
/// Loading never fails. A file that is not a store file at all is logged, kept aside under a ".corrupt"
/// name, and the store starts from defaults. A store file with some bad values keeps every good key: a value
/// of the wrong kind (or a float beyond the float range) is dropped and its key reads as absent; an integer
/// beyond the 32-bit range is held to that range. Each is logged by name, and the file as it was is kept
/// aside too. A write that fails is logged once; the values stay in memory and the game goes on.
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
    /// A value that is not finite is stored as 0.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Changes made between the two reach the file together, in one write, when the outermost batch ends;
    /// a kill before then leaves none of them in the file. Use PrefBatch rather than calling these.
    void BeginBatch();
    void EndBatch();

    struct ReadResult {
        /// The text is a store file: its good values were taken.
        bool usable = false;
        /// Why the text is not a store file.
        std::string reason;
        /// Values dropped or held to their range (each one logged).
        int mended = 0;
    };
    /// Replaces the values with those of a store file's text, as loading does (see the class comment).
    /// Nothing is written.
    ReadResult ReadText(std::string_view text);

    /// Writes the file if the last write failed; true when the file holds the store.
    bool Save();
    /// The last write failed: the latest values are in memory only.
    bool writeFailed() const { return lastWriteFailed_; }
    const std::string& path() const { return path_; }
    /// Every key with its value, for state dumps.
    nlohmann::json ToJson() const;
    /// Called with the file's new bytes after each completed write (the kill test follows the saves).
    void SetCommitHook(std::function<void(std::string_view bytes)> hook) { commitHook_ = std::move(hook); }

private:
    using Value = std::variant<int, float, std::string>;
    void Set(std::string_view key, Value value);
    void Load();
    /// Writes now, or when the open batch ends.
    void Changed();
    bool Write();
    std::string Label() const;

    std::string directory_, path_;
    std::map<std::string, Value, std::less<>> values_;
    bool lastWriteFailed_ = false;
    int batchDepth_ = 0;
    bool batchChanged_ = false;
    std::function<void(std::string_view)> commitHook_;
};

/// One event's changes in one write of the running engine's store (a win's reward and pass, a purchase and
/// its spend): `PrefBatch batch;` before the first change. Batches nest; the outermost one writes.
class PrefBatch {
public:
    PrefBatch();
    explicit PrefBatch(PrefStore& store);
    ~PrefBatch();
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

private:
    PrefStore& store_;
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
