// AssetDatabase: loads content files by path inside the content folder, once, and keeps them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

class Asset;
class GameObject;
class Prefab;
class TypeRegistry;

/// JSON files are templates ({"objects": [...]}) or data assets ({"class": "...", ...}); other kinds of file
/// get loaders registered by extension. Paths use '/' and may not leave the content folder.
class AssetDatabase {
public:
    using Loader =
        std::function<std::unique_ptr<Asset>(const std::string& fullPath, std::vector<std::string>& errors)>;

    AssetDatabase(std::string contentDir, const TypeRegistry& types);
    ~AssetDatabase();

    /// The asset at `path` ("config/tips.json"), loaded on first use. On failure gives null and appends the
    /// reasons to `errors`, or logs them when `errors` is null. A failed load is tried again next time.
    Asset* Load(std::string_view path, std::vector<std::string>* errors = nullptr);
    template <class T>
    T* Load(std::string_view path, std::vector<std::string>* errors = nullptr) {
        return dynamic_cast<T*>(Load(path, errors));
    }
    Prefab* LoadPrefab(std::string_view path, std::vector<std::string>* errors = nullptr);

    /// The asset kept under `path`, without loading anything; null when there is none.
    Asset* Find(std::string_view path) const;
    /// Keeps an asset made in code under `path`.
    Asset* Add(std::string path, std::unique_ptr<Asset> asset);
    /// A loader for files ending in `extension` (".png"), or for names after a scheme ending in ':'
    /// ("emoji:"), which then gets the name instead of a file path.
    void RegisterLoader(std::string extension, Loader loader);

    /// The path of the template whose root is `object`; empty when it is none.
    std::string PathOfTemplateRoot(const GameObject* object) const;

    /// `paths` and every asset they refer to (a template's pictures, a catalogue's templates), through the
    /// references of each, as they were when they were loaded.
    std::set<std::string> WithReferences(const std::set<std::string>& paths) const;
    /// The file `path` is read from: the overlay folder's when it has one, else the content folder's.
    std::string FileOf(std::string_view path) const;
    /// A database over the same folders with the same loaders, and nothing loaded yet: to read the content
    /// as it is on disk now without touching what the game holds.
    std::unique_ptr<AssetDatabase> Fresh() const;
    /// Reads the loaded assets `paths` again from their files, together with every loaded asset of `within`
    /// that refers to one of them (directly or through others), all or nothing: on an error the old assets
    /// stay and the reasons are in `errors`. A data asset keeps its object and takes the new fields, so
    /// whatever holds it sees them; a template or a picture becomes a new object, and the old one is kept
    /// alive for the copies made from it. For designers' reloads: nothing else in the game changes assets.
    bool Reload(const std::set<std::string>& paths, const std::set<std::string>& within,
                std::vector<std::string>& errors);

    const std::string& contentDir() const { return contentDir_; }
    /// A folder whose files take the place of the content folder's files of the same path (test levels and
    /// their catalogue); empty for none.
    void SetOverlayDir(std::string dir) { overlayDir_ = std::move(dir); }
    const std::string& overlayDir() const { return overlayDir_; }
    const TypeRegistry& types() const { return types_; }
    /// A path that stays inside the content folder: relative, no ".." or empty segments.
    static bool IsSafePath(std::string_view path);

private:
    std::string contentDir_;
    std::string overlayDir_;
    const TypeRegistry& types_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::map<std::string, Loader> loaders_;
    std::set<std::string, std::less<>> loading_;
    /// The paths being loaded, innermost last: a reference is noted for the one on top.
    std::vector<std::string> loadingStack_;
    std::map<std::string, std::set<std::string>, std::less<>> refersTo_;
    /// Assets replaced by a reload, kept alive for whatever still points at them.
    std::vector<std::unique_ptr<Asset>> retired_;
};

}  // namespace lb
