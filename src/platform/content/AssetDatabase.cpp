// Asset loading by path, with a cache and a guard against templates that refer to themselves.
#include "platform/content/AssetDatabase.h"

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TemplateIO.h"
#include "platform/store/Files.h"

namespace lb {
namespace fs = std::filesystem;

AssetDatabase::AssetDatabase(std::string contentDir, const TypeRegistry& types)
    : contentDir_(std::move(contentDir)), types_(types) {}

AssetDatabase::~AssetDatabase() = default;

bool AssetDatabase::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

Asset* AssetDatabase::Load(std::string_view path, std::vector<std::string>* errors) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second.get();
    std::vector<std::string> local;
    std::vector<std::string>& out = errors ? *errors : local;
    const std::string key(path);
    auto report = [&]() -> Asset* {
        if (!errors)
            for (const auto& e : local) Log::Error(e);
        return nullptr;
    };
    // "emoji:🍎" and the like: assets made from a name rather than read from a file.
    if (const auto colon = path.find(':'); colon != std::string_view::npos) {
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
    if (loading_.count(key)) {
        out.push_back(key + ": refers to itself through its references");
        return report();
    }
    std::string full = (fs::path(contentDir_) / key).string();
    if (!overlayDir_.empty()) {
        std::error_code ec;
        if (const fs::path over = fs::path(overlayDir_) / key; fs::is_regular_file(over, ec))
            full = over.string();
    }
    const std::string ext = fs::path(key).extension().string();

    std::unique_ptr<Asset> asset;
    loading_.insert(key);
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
    loading_.erase(key);
    if (!asset) return report();
    asset->SetAssetPath(key);
    return assets_.emplace(key, std::move(asset)).first->second.get();
}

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

std::string AssetDatabase::PathOfTemplateRoot(const GameObject* object) const {
    for (const auto& [path, asset] : assets_)
        if (auto* p = dynamic_cast<const Prefab*>(asset.get()))
            for (const auto& r : p->roots)
                if (r.get() == object) return path;
    return {};
}

}  // namespace lb
