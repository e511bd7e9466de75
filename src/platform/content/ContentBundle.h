// ContentBundle: one file holding many templates by name, packed at build time and read back by name.
//
// Layout (integers little-endian):
//   header, 32 bytes:  "LBBUNDLE", u32 version (1), u32 entry count, u64 body size (the bytes after the
//                      header), u64 checksum (64-bit FNV-1a of the body)
//   body:              the index, one entry per template: u32 name length, the name (UTF-8), u64 offset of
//                      the text from the start of the file, u64 length of the text; then the texts, each
//                      a template's JSON as it stands in the content folder.
// A file whose size, checksum, version or index does not add up is refused whole with one error line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

class AssetDatabase;
class Prefab;

class ContentBundle {
public:
    static constexpr std::string_view kMagic = "LBBUNDLE";
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 32;

    ContentBundle() = default;
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    /// Reads and checks the whole file. False, with one line naming the file and the fault in `error`, when
    /// it is missing, unreadable, truncated, corrupted or not a bundle; the bundle is then closed.
    bool Open(const std::string& path, std::string& error);
    /// Open for a file's bytes already read; `path` names the file in the error lines.
    bool OpenBytes(std::string bytes, const std::string& path, std::string& error);
    /// Opens `name` in the engine's packaged read-only data folder (EngineOptions::packagedDir). The name
    /// must stay inside that folder.
    bool OpenPackaged(std::string_view name, std::string& error);
    bool IsOpen() const { return open_; }
    /// The file as opened ("…/data/levelBundle"); empty when closed.
    const std::string& path() const { return path_; }

    /// Names of the entries, sorted.
    std::vector<std::string> Names() const;
    bool Contains(std::string_view name) const;
    /// The text stored under `name`; empty when there is none.
    std::string_view Text(std::string_view name) const;

    /// The template stored under `name`, read through the content reader so that its "asset:" references
    /// resolve in `assets`' content folder. The template is kept by `assets` and outlives Close; a name
    /// read before from the same file gives back the template already kept, so a reference to it never
    /// goes stale. Null, with lines in `errors`, when the bundle is closed, has no such name, or the entry
    /// is not a template holding an object.
    Prefab* LoadTemplate(std::string_view name, AssetDatabase& assets, std::vector<std::string>& errors);

    /// Drops the file's bytes; templates already read stay where LoadTemplate put them.
    void Close();

    /// 64-bit FNV-1a, the checksum of the body.
    static std::uint64_t Checksum(std::string_view bytes);

private:
    struct Entry {
        std::uint64_t offset;
        std::uint64_t length;
    };
    bool Fail(std::string& error, const std::string& what);

    bool open_ = false;
    std::string path_;
    std::string bytes_;
    std::map<std::string, Entry, std::less<>> entries_;
};

/// Builds a bundle file from named texts.
class ContentBundleWriter {
public:
    /// False, with the reason, for an empty name or one added before.
    bool Add(std::string name, std::string text, std::string& error);
    std::size_t size() const { return entries_.size(); }

    /// The whole file, entries in name order.
    std::string Encode() const;
    /// Writes the file through a temporary file beside it and a rename, so that `path` holds either its old
    /// content or the complete new bundle, never a part. Creates the folder when needed.
    bool Write(const std::string& path, std::string& error) const;

private:
    std::map<std::string, std::string> entries_;
};

}  // namespace lb
