// Assets: content objects that live outside the scene (data assets, templates), loaded once by path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

class Asset : public Object {
public:
    LB_OBJECT(Asset, Object)

    /// Path inside the content folder it was loaded from ("config/tips.json"); empty when made in code.
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

private:
    std::string assetPath_;
};

/// A data asset whose class and fields come from content: {"class": "TipsConfig", ...fields}.
class ScriptableAsset : public Asset {
public:
    LB_OBJECT(ScriptableAsset, Asset)
};

/// A template file: one or more detached object trees. Its objects never receive lifecycle calls; the scene
/// gets copies (Instantiate).
class Prefab : public Asset {
public:
    LB_OBJECT(Prefab, Asset)

    std::vector<std::unique_ptr<GameObject>> roots;
    GameObject* root() const { return roots.empty() ? nullptr : roots.front().get(); }
};

}  // namespace lb
