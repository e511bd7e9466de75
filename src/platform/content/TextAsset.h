// TextAsset: a text file of the content folder, kept whole as one string.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Asset.h"

namespace lb {

class AssetDatabase;

/// The file's bytes exactly as they are: no line-end conversion, nothing trimmed.
class TextAsset : public Asset {
public:
    LB_OBJECT(TextAsset, Asset)

    std::string text;

    /// Reads the file; null and a reason in `errors` when it cannot.
    static std::unique_ptr<TextAsset> FromFile(const std::string& fullPath, std::vector<std::string>& errors);
};

/// Registers the ".csv" and ".txt" loaders with the content database.
void RegisterTextLoaders(AssetDatabase& assets);

}  // namespace lb
