// Content JSON: templates (trees of objects with components) and data assets, read and written through the
// reflection registry.
//
// Template file:
//   {"objects": [{"name": "Level1", "active": true, "tag": "Untagged", "layer": 0,
//                 "components": [{"class": "Transform", "localPosition": [0, 1, 0]},
//                                {"class": "Level1Handle", "enabled": true, "target": "Level1/Moon"}],
//                 "children": [ ...objects... ]}]}
// Data asset file:
//   {"class": "TipsConfig", "tipsConfigList": [ ... ]}
// Every key but "class" and "enabled" in a component is a field of its class. References name objects by
// their path from a root of the same file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace lb {

class Asset;
class AssetDatabase;
class GameObject;
class Prefab;
class ScriptableAsset;
class TypeRegistry;

struct ContentEnv {
    const TypeRegistry* types = nullptr;
    AssetDatabase* assets = nullptr;  // may be null: asset references are then errors
};

/// Reads a template or data asset. Every problem is appended to `errors` as one line naming the file, the
/// object path, the class and the field; the result is null when there was any.
std::unique_ptr<Asset> ReadContentJson(std::string_view text, const std::string& file, const ContentEnv& env,
                                       std::vector<std::string>& errors);
std::unique_ptr<Prefab> ReadTemplate(std::string_view text, const std::string& file, const ContentEnv& env,
                                     std::vector<std::string>& errors);

/// Writes objects (with everything under them) in the template format; every field is written.
nlohmann::json WriteTemplate(const std::vector<const GameObject*>& roots, AssetDatabase* assets,
                             std::vector<std::string>* errors = nullptr);
nlohmann::json WriteDataAsset(const ScriptableAsset& asset, AssetDatabase* assets,
                              std::vector<std::string>* errors = nullptr);

}  // namespace lb
