// Bundle files: checked reading of the header, checksum and index, templates by name, and atomic writing.
#include "platform/content/ContentBundle.h"

#include <cstring>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TemplateIO.h"
#include "platform/store/Files.h"

namespace lb {
namespace fs = std::filesystem;

namespace {

// Reads and writes bundle files around one byte layout, which Encode and OpenBytes must keep in
// step. OpenBytes checks the header, the checksum and then the index before it opens the bundle,
// and any failure goes through Fail, which closes it. Text hands out views into the bytes held,
// while LoadTemplate parses such a view and gives the result to the asset database, which owns it
// from then on. The integer readers below test no bounds, so a caller must first know that the
// bytes are there.
std::uint32_t ReadU32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    // Starts at the highest byte so that the first one ends up lowest: 01 02 00 00 gives 513. The
    // cast to an unsigned byte matters where char is signed, since a byte of 0xFF would otherwise
    // spread ones over all the higher bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

std::uint64_t ReadU64(const std::string& b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

void PutU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& b, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}

// Smallest index entry: a name of one byte.
constexpr std::uint64_t kMinEntrySize = 4 + 1 + 8 + 8;

}  // namespace

std::uint64_t ContentBundle::Checksum(std::string_view bytes) {
    // Unsigned arithmetic wraps at 64 bits, as the hash needs, and reading bytes as unsigned char
    // gives the same result whether or not char is signed. Writer and reader share this function,
    // so changing it makes existing bundles fail the checksum test.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// The message is built before Close, which clears path_. Returning false lets callers pass the
// result straight on.
bool ContentBundle::Fail(std::string& error, const std::string& what) {
    error = path_ + ": " + what;
    Close();
    return false;
}

bool ContentBundle::Open(const std::string& path, std::string& error) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        // A bundle opened earlier is dropped even when the new file cannot be read; path_ is then
        // set so that Fail can name that file.
        Close();
        path_ = path;
        return Fail(error, "cannot read the file");
    }
    return OpenBytes(std::move(*bytes), path, error);
}

bool ContentBundle::OpenBytes(std::string bytes, const std::string& path, std::string& error) {
    Close();
    path_ = path;  // for the error lines; cleared again when the file is refused
    bytes_ = std::move(bytes);
    const std::uint64_t size = bytes_.size();
    if (size == 0) return Fail(error, "the file is empty");
    if (size < kHeaderSize || std::string_view(bytes_).substr(0, kMagic.size()) != kMagic)
        return Fail(error, "not a content bundle");
    // With at least 32 bytes known to be present, the fixed header reads stay in range. The
    // version goes first, so a file of another version is reported as such and not as a size or
    // checksum fault.
    const std::uint32_t version = ReadU32(bytes_, 8);
    if (version != kVersion)
        return Fail(error, "bundle version " + std::to_string(version) + " cannot be read (this game reads " +
                               std::to_string(kVersion) + ")");
    const std::uint32_t count = ReadU32(bytes_, 12);
    const std::uint64_t bodySize = ReadU64(bytes_, 16);
    if (bodySize != size - kHeaderSize)
        return Fail(error, "truncated or padded: the header gives " + std::to_string(bodySize) +
                               " bytes after it, the file has " + std::to_string(size - kHeaderSize));
    // The checksum covers the body alone, so the entry count, which sits in the header, still
    // needs the test that follows.
    if (Checksum(std::string_view(bytes_).substr(kHeaderSize)) != ReadU64(bytes_, 24))
        return Fail(error, "checksum mismatch: the file is corrupted");
    // Bounds the count before it sizes an allocation. With 21 bytes as the smallest entry, a
    // 100-byte body can hold 4 entries (84 bytes), and a count of 5 (105) is refused.
    if (std::uint64_t(count) * kMinEntrySize > bodySize)
        return Fail(error, "the index of " + std::to_string(count) + " entries does not fit in the file");

    std::uint64_t at = kHeaderSize;
    // Entries wait here because their offsets can be judged only once the end of the whole index
    // is known.
    std::vector<std::pair<std::string, Entry>> read;
    read.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string which = "index entry " + std::to_string(i);
        if (size - at < 4) return Fail(error, which + " lies past the end of the file");
        const std::uint32_t nameLength = ReadU32(bytes_, at);
        at += 4;
        if (nameLength == 0) return Fail(error, which + " has an empty name");
        // The name length is widened to 64 bits so that adding the 16 bytes of offset and length
        // cannot wrap. Comparing with what is left, size - at, works because at never passes size.
        if (size - at < std::uint64_t(nameLength) + 16)
            return Fail(error, which + " lies past the end of the file");
        std::string name = bytes_.substr(at, nameLength);
        at += nameLength;
        Entry e{ReadU64(bytes_, at), ReadU64(bytes_, at + 8)};
        at += 16;
        read.emplace_back(std::move(name), e);
    }
    const std::uint64_t indexEnd = at;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto& [name, e] = read[i];
        // The offset is tested first so that size - e.offset cannot wrap, and offset plus length
        // is never added up, as that sum could overflow. In a 100-byte file, offset 90 allows a
        // length of 10 but not 11.
        if (e.offset < indexEnd || e.offset > size || e.length > size - e.offset)
            return Fail(error, "the text of \"" + name + "\" (index entry " + std::to_string(i) +
                                   ") lies outside the file's data");
        if (!entries_.emplace(name, e).second) return Fail(error, "\"" + name + "\" is stored twice");
    }
    open_ = true;
    return true;
}

// Closes first, so a refusal at any of the tests leaves no earlier bundle open. The name is
// checked before it is joined to the folder.
bool ContentBundle::OpenPackaged(std::string_view name, std::string& error) {
    Close();
    const std::string& dir = Engine::Current().options().packagedDir;
    if (dir.empty()) {
        error = std::string(name) + ": there is no packaged data folder (\"data\" next to the game)";
        return false;
    }
    if (!AssetDatabase::IsSafePath(name)) {
        error = "\"" + std::string(name) + "\": a bundle name must stay inside the packaged data folder";
        return false;
    }
    return Open((fs::path(dir) / std::string(name)).string(), error);
}

std::vector<std::string> ContentBundle::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : entries_) out.push_back(name);
    return out;
}

bool ContentBundle::Contains(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

// The view points into bytes_ and is invalid after Close or another open. A missing name and an
// entry with an empty text look alike here; Contains tells them apart.
std::string_view ContentBundle::Text(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return {};
    return std::string_view(bytes_).substr(it->second.offset, it->second.length);
}

Prefab* ContentBundle::LoadTemplate(std::string_view name, AssetDatabase& assets,
                                    std::vector<std::string>& errors) {
    const std::string label = fs::path(path_).filename().string() + ":" + std::string(name);
    if (!open_) {
        errors.push_back(label + ": the bundle is not open");
        return nullptr;
    }
    if (!Contains(name)) {
        errors.push_back(path_ + ": holds no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    // The key carries the bundle's whole path, so equal names in bundles at different paths are
    // kept apart. It depends on the path as given: the same file opened under another spelling
    // gets its own template.
    const std::string key = "bundle:" + path_ + "/" + std::string(name);
    if (auto* kept = dynamic_cast<Prefab*>(assets.Find(key))) return kept;
    std::unique_ptr<Prefab> prefab =
        ReadTemplate(Text(name), label, ContentEnv{&assets.types(), &assets}, errors);
    if (!prefab) return nullptr;
    // Refused before Add, so nothing is kept and a later call parses the entry again.
    if (!prefab->root()) {
        errors.push_back(label + ": the template holds no object");
        return nullptr;
    }
    return static_cast<Prefab*>(assets.Add(key, std::move(prefab)));
}

void ContentBundle::Close() {
    open_ = false;
    path_.clear();
    bytes_.clear();
    // Clearing a string may keep its capacity; this asks for the memory of the whole file to be
    // given back.
    bytes_.shrink_to_fit();
    entries_.clear();
}

bool ContentBundleWriter::Add(std::string name, std::string text, std::string& error) {
    if (name.empty()) {
        error = "a bundle entry needs a name";
        return false;
    }
    if (entries_.count(name)) {
        error = "\"" + name + "\" is in the bundle already";
        return false;
    }
    entries_.emplace(std::move(name), std::move(text));
    return true;
}

std::string ContentBundleWriter::Encode() const {
    std::string index;
    // The first text starts after the complete index, so the index size is summed before any
    // offset is written. Entries "a" and "bc" with two-byte texts take 21 and 22 index bytes,
    // which puts their texts at 32 + 43 = 75 and at 77.
    std::uint64_t offset = ContentBundle::kHeaderSize;
    for (const auto& [name, text] : entries_) offset += 4 + name.size() + 16;
    for (const auto& [name, text] : entries_) {
        PutU32(index, std::uint32_t(name.size()));
        index += name;
        PutU64(index, offset);
        PutU64(index, text.size());
        offset += text.size();
    }
    std::string body = std::move(index);
    // Must walk the map in the same order as the offset loop, or the offsets would point at other
    // texts.
    for (const auto& [name, text] : entries_) body += text;

    std::string out(ContentBundle::kMagic);
    PutU32(out, ContentBundle::kVersion);
    PutU32(out, std::uint32_t(entries_.size()));
    PutU64(out, body.size());
    PutU64(out, ContentBundle::Checksum(body));
    return out + body;
}

bool ContentBundleWriter::Write(const std::string& path, std::string& error) const {
    std::string reason;
    if (WriteFileAtomically(path, Encode(), reason)) return true;
    error = path + ": cannot write the bundle (" + reason + ")";
    return false;
}

}  // namespace lb
