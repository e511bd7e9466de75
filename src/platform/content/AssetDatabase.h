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

    const std::string& contentDir() const { return contentDir_; }
    /// A folder whose files take the place of the content folder's files of the same path (test levels and
    /// their catalogue); empty for none.
    void SetOverlayDir(std::string dir) { overlayDir_ = std::move(dir); }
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
};

}  // namespace lb
