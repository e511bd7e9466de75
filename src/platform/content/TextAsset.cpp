// Text files read whole.
#include "platform/content/TextAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/AssetDatabase.h"

namespace lb {

std::unique_ptr<TextAsset> TextAsset::FromFile(const std::string& fullPath,
                                               std::vector<std::string>& errors) {
    std::error_code ec;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in || std::filesystem::is_directory(fullPath, ec)) {
        errors.push_back(std::filesystem::path(fullPath).filename().string() + ": cannot read the file");
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto asset = std::make_unique<TextAsset>();
    asset->text = std::move(bytes).str();
    return asset;
}

void RegisterTextLoaders(AssetDatabase& assets) {
    auto file = [](const std::string& full, std::vector<std::string>& errors) -> std::unique_ptr<Asset> {
        return TextAsset::FromFile(full, errors);
    };
    assets.RegisterLoader(".csv", file);
    assets.RegisterLoader(".txt", file);
}

}  // namespace lb
