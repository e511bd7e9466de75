// Asset loading by path, with a cache and a guard against templates that refer to themselves.
#include "platform/content/AssetDatabase.h"

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TemplateIO.h"
#include "platform/store/Files.h"

namespace lb {
namespace fs = std::filesystem;

// Loads assets by content path, caches them under that path and records which asset asked for
// which. The record comes from a stack of the paths being read: a Load made during another is
// noted as a reference of the path on top. Reload uses it to widen a set of paths to the assets
// that refer to them, then puts all the new assets in place or restores the old ones. Replaced
// objects are retired, not destroyed, because others may still point to them.
AssetDatabase::AssetDatabase(std::string contentDir, const TypeRegistry& types)
    : contentDir_(std::move(contentDir)), types_(types) {}

AssetDatabase::~AssetDatabase() = default;

bool AssetDatabase::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The loop also runs when start equals the size, so "a/" yields an empty last segment and is
    // refused. For "a/b" start ends at 4, past the size of 3, and the path passes.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

Asset* AssetDatabase::Load(std::string_view path, std::vector<std::string>* errors) {
    // Noted before the cache lookup, so that a reference to an asset already loaded counts too;
    // without it Reload would miss this dependent.
    if (!loadingStack_.empty()) refersTo_[loadingStack_.back()].insert(std::string(path));
    if (auto it = assets_.find(path); it != assets_.end()) return it->second.get();
    std::vector<std::string> local;
    std::vector<std::string>& out = errors ? *errors : local;
    const std::string key(path);
    // Errors are logged just when the caller gave no list; otherwise reporting them is the
    // caller's task.
    auto report = [&]() -> Asset* {
        if (!errors)
            for (const auto& e : local) Log::Error(e);
        return nullptr;
    };
    // "emoji:🍎" and the like: assets made from a name rather than read from a file.
    if (const auto colon = path.find(':'); colon != std::string_view::npos) {
        // The scheme is looked up with its colon, and its loader gets the text after it. A path
        // whose scheme is not registered goes on as a file path.
        if (auto scheme = loaders_.find(std::string(path.substr(0, colon + 1))); scheme != loaders_.end()) {
            std::unique_ptr<Asset> made = scheme->second(std::string(path.substr(colon + 1)), out);
            if (!made) return report();
            made->SetAssetPath(key);
            return assets_.emplace(key, std::move(made)).first->second.get();
        }
    }
    if (!IsSafePath(path)) {
        out.push_back("\"" + key + "\": an asset path must stay inside the content folder");
        return report();
    }
    // An asset enters the cache only once it is read, so in a cycle a -> b -> a the second request
    // for a arrives here instead of recursing without end.
    if (loading_.count(key)) {
        out.push_back(key + ": refers to itself through its references");
        return report();
    }
    const std::string full = FileOf(key);
    const std::string ext = fs::path(key).extension().string();

    std::unique_ptr<Asset> asset;
    loading_.insert(key);
    loadingStack_.push_back(key);
    // This read collects the references anew; those of an earlier read may no longer hold.
    refersTo_.erase(key);
    if (ext == ".json") {
        if (std::optional<std::string> text = ReadWholeFile(full))
            asset = ReadContentJson(*text, key, ContentEnv{&types_, this}, out);
        else
            out.push_back(key + ": cannot read the file");
    } else if (auto loader = loaders_.find(ext); loader != loaders_.end()) {
        asset = loader->second(full, out);
    } else {
        out.push_back(key + ": no loader for files of type \"" + ext + "\"");
    }
    // Undone before the result is tested, so a path that failed can be tried again and later loads
    // are not noted as its references.
    loading_.erase(key);
    loadingStack_.pop_back();
    if (!asset) return report();
    asset->SetAssetPath(key);
    return assets_.emplace(key, std::move(asset)).first->second.get();
}

// A regular file in the overlay folder wins over the same path in the content folder. A failed
// check counts as no file there.
std::string AssetDatabase::FileOf(std::string_view path) const {
    if (!overlayDir_.empty()) {
        std::error_code ec;
        if (const fs::path over = fs::path(overlayDir_) / path; fs::is_regular_file(over, ec))
            return over.string();
    }
    return (fs::path(contentDir_) / path).string();
}

// Copies the folders and loaders but no assets or references, so everything is read again on
// demand.
std::unique_ptr<AssetDatabase> AssetDatabase::Fresh() const {
    auto fresh = std::make_unique<AssetDatabase>(contentDir_, types_);
    fresh->overlayDir_ = overlayDir_;
    fresh->loaders_ = loaders_;
    return fresh;
}

std::set<std::string> AssetDatabase::WithReferences(const std::set<std::string>& paths) const {
    std::set<std::string> out;
    std::vector<std::string> todo(paths.begin(), paths.end());
    while (!todo.empty()) {
        std::string path = std::move(todo.back());
        todo.pop_back();
        // A path already in the result is skipped, which ends cycles and visits shared references
        // once.
        if (!out.insert(path).second) continue;
        if (auto it = refersTo_.find(path); it != refersTo_.end())
            todo.insert(todo.end(), it->second.begin(), it->second.end());
    }
    return out;
}

bool AssetDatabase::Reload(const std::set<std::string>& paths, const std::set<std::string>& within,
                           std::vector<std::string>& errors) {
    // The assets to read again: those asked for, and every one of `within` that refers to one of them.
    std::set<std::string> stale;
    for (const std::string& path : paths)
        if (assets_.count(path)) stale.insert(path);
    // Repeats until a pass adds nothing, since the set's order is not the order of references. If
    // a refers to b, b to c, and c is stale, the first pass passes over a and adds b; the second
    // adds a.
    for (bool grew = true; grew;) {
        grew = false;
        for (const std::string& path : within) {
            if (stale.count(path) || !assets_.count(path)) continue;
            auto refs = refersTo_.find(path);
            if (refs == refersTo_.end()) continue;
            for (const std::string& ref : refs->second)
                if (stale.count(ref)) {
                    stale.insert(path);
                    grew = true;
                    break;
                }
        }
    }
    struct Old {
        std::unique_ptr<Asset> asset;
        std::set<std::string> refersTo;
    };
    std::map<std::string, Old> old;
    // All stale assets leave the cache before the first is read, so references among them find the
    // new objects and not the old.
    for (const std::string& path : stale) {
        Old& o = old[path];
        o.asset = std::move(assets_[path]);
        assets_.erase(path);
        if (auto r = refersTo_.find(path); r != refersTo_.end()) o.refersTo = std::move(r->second);
    }
    bool ok = true;
    // An earlier Load in this loop may have read this path already as a reference, hence the cache
    // test.
    for (const std::string& path : stale)
        if (!assets_.count(path) && !Load(path, &errors)) ok = false;
    for (auto& [path, o] : old) {
        auto fresh = assets_.find(path);
        if (!ok || fresh == assets_.end()) {
            // All or nothing: the old assets come back as they were; what was read meanwhile is dropped.
            if (fresh != assets_.end()) retired_.push_back(std::move(fresh->second));
            assets_[path] = std::move(o.asset);
            refersTo_[path] = std::move(o.refersTo);
            continue;
        }
        // A data asset keeps its object, so whatever holds it sees the new fields; other kinds are new
        // objects, and the old ones stay alive for the copies still drawing them.
        const TypeInfo* type = o.asset->Type();
        if (dynamic_cast<ScriptableAsset*>(o.asset.get()) && type && fresh->second->Type() == type) {
            // The new fields go into the old object, and the swap puts that object back in the
            // cache; the newly read one is then retired in its place.
            type->CopyFields(o.asset.get(), fresh->second.get());
            std::swap(o.asset, fresh->second);
        }
        retired_.push_back(std::move(o.asset));
    }
    return ok;
}

// When Load returns null it has reported the reason itself, so only an asset of the wrong kind is
// reported here.
Prefab* AssetDatabase::LoadPrefab(std::string_view path, std::vector<std::string>* errors) {
    Asset* a = Load(path, errors);
    auto* p = dynamic_cast<Prefab*>(a);
    if (a && !p) {
        const std::string why = std::string(path) + ": is a data asset, not a template";
        if (errors)
            errors->push_back(why);
        else
            Log::Error(why);
    }
    return p;
}

// Looks in the cache alone: null means not loaded, not that the file is absent.
Asset* AssetDatabase::Find(std::string_view path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second.get();
}

Asset* AssetDatabase::Add(std::string path, std::unique_ptr<Asset> asset) {
    asset->SetAssetPath(path);
    Asset* a = asset.get();
    assets_[std::move(path)] = std::move(asset);
    return a;
}

void AssetDatabase::RegisterLoader(std::string extension, Loader loader) {
    loaders_[std::move(extension)] = std::move(loader);
}

// Searches the cached templates one by one, comparing addresses of their roots; a child of a root,
// or an object from elsewhere, gives an empty path.
std::string AssetDatabase::PathOfTemplateRoot(const GameObject* object) const {
    for (const auto& [path, asset] : assets_)
        if (auto* p = dynamic_cast<const Prefab*>(asset.get()))
            for (const auto& r : p->roots)
                if (r.get() == object) return path;
    return {};
}

}  // namespace lb
