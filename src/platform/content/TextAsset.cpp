// Text files read whole.
#include "platform/content/TextAsset.h"

#include <filesystem>

#include "platform/content/AssetDatabase.h"
#include "platform/store/Files.h"

namespace lb {

// Reads a file whole into a text asset and connects that reader to the asset database.
// RegisterTextLoaders has to run before the database can load these extensions through it.
std::unique_ptr<TextAsset> TextAsset::FromFile(const std::string& fullPath,
                                               std::vector<std::string>& errors) {
    std::optional<std::string> bytes = ReadWholeFile(fullPath);
    if (!bytes) {
        errors.push_back(std::filesystem::path(fullPath).filename().string() + ": cannot read the file");
        return nullptr;
    }
    auto asset = std::make_unique<TextAsset>();
    asset->text = std::move(*bytes);
    return asset;
}

void RegisterTextLoaders(AssetDatabase& assets) {
    // The declared return type turns the TextAsset pointer into the Asset pointer that Loader
    // expects. It captures nothing, so one lambda serves both extensions.
    auto file = [](const std::string& full, std::vector<std::string>& errors) -> std::unique_ptr<Asset> {
        return TextAsset::FromFile(full, errors);
    };
    assets.RegisterLoader(".csv", file);
    assets.RegisterLoader(".txt", file);
}

}  // namespace lb
