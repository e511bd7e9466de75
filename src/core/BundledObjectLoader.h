// BundledObjectLoader: reads level templates by name from the level bundle, and the next level ahead of
// time while one is played.
#pragma once

#include <optional>
#include <string>

#include "core/GameMode.h"
#include "platform/scene/Component.h"

namespace lb {

class LevelItem;

/// Each bundle read opens the whole file, asks it for one template and closes it, one step per frame, so
/// a read always takes the same three frames. Only one read runs at a time. Templates read are kept for
/// the whole run: itemCache and itemRequire never go stale.
class BundledObjectLoader : public Component {
public:
    LB_OBJECT(BundledObjectLoader, Component)
    static void Reflect(FieldsOf<BundledObjectLoader>& f);

    /// Not read by the loader.
    std::string assetName = "BundledSpriteObject";
    /// File name of the level bundle in the packaged read-only data folder.
    std::string bundleName = "levelBundle";
    /// False while a requested level is being read; true when itemRequire holds the result.
    bool isLoadDone = false;
    /// The root of the template of the last bundle read; none when that read failed.
    Ref<GameObject> dataAssetLoad;
    /// The template read ahead for the next level.
    Ref<LevelItem> itemCache;
    /// The template of the requested level; none when its read failed.
    Ref<LevelItem> itemRequire;

    /// Requests a level: wait for isLoadDone, then read itemRequire. Stops any read still running; a
    /// read-ahead of the same level is used at once.
    void LoadLevel(GameMode gameMode, int level);
    /// Reads the level ahead into itemCache, when the mode has it.
    void CacheLevel(GameMode gameMode, int level);

    Coroutine ILoadCurrentLevel(GameMode gameMode, int level);
    Coroutine ILoadCacheLevel(std::optional<std::string> name);
    /// One bundle read into dataAssetLoad. Without a name nothing is read.
    Coroutine ILoad(std::optional<std::string> name);
};

}  // namespace lb
