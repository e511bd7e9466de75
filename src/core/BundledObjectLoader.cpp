// Level templates from the bundle: the requested level, the read-ahead, and the frame-by-frame bundle read.
#include "core/BundledObjectLoader.h"

#include <vector>

#include "core/DataGame.h"
#include "core/DataManager.h"
#include "core/LevelBundleConfig.h"
#include "core/LevelItem.h"
#include "platform/Engine.h"
#include "platform/content/ContentBundle.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Reads level templates in coroutines spread over frames and keeps the next level ready. LoadLevel
// either takes the template read ahead or starts a read, and both ways then go on to CacheLevel
// for the level after. Every read passes its result through dataAssetLoad, so two must not run at
// once; LoadLevel stops what is running before it starts anything.
void BundledObjectLoader::Reflect(FieldsOf<BundledObjectLoader>& f) {
    f.Field("assetName", &BundledObjectLoader::assetName)
        .Field("bundleName", &BundledObjectLoader::bundleName)
        .Field("isLoadDone", &BundledObjectLoader::isLoadDone)
        .Field("dataAssetLoad", &BundledObjectLoader::dataAssetLoad)
        .Field("itemCache", &BundledObjectLoader::itemCache)
        .Field("itemRequire", &BundledObjectLoader::itemRequire);
}

namespace {
LevelBundleConfig* BundleCatalogue() {
    DataManager* data = DataManager::Instance();
    return data ? data->GetDataConfig<LevelBundleConfig>() : nullptr;
}
}  // namespace

void BundledObjectLoader::LoadLevel(GameMode gameMode, int level) {
    isLoadDone = false;
    // Without this an older read could finish later and overwrite dataAssetLoad and itemRequire
    // with another level.
    StopAllCoroutines();
    // While level 3 is played, the cache holds 4: asking for 4 is answered at once and 5 is read
    // next, whereas asking for 3 again reads the bundle anew.
    if (LevelItem* cached = itemCache.Get(); cached && cached->CheckLevel(gameMode, level)) {
        isLoadDone = true;
        itemRequire = cached;
        CacheLevel(gameMode, level + 1);
        return;
    }
    StartCoroutine(ILoadCurrentLevel(gameMode, level));
}

void BundledObjectLoader::CacheLevel(GameMode gameMode, int level) {
    DataGame* game = DataGame::Current();
    // Past the mode's last level nothing is read, and itemCache keeps what it had.
    if (!game || !game->CheckLevel(gameMode, level)) return;
    LevelBundleConfig* names = BundleCatalogue();
    StartCoroutine(ILoadCacheLevel(names ? names->GetLevelName(gameMode, level) : std::nullopt));
}

Coroutine BundledObjectLoader::ILoadCurrentLevel(GameMode gameMode, int level) {
    LevelBundleConfig* names = BundleCatalogue();
    std::optional<std::string> name = names ? names->GetLevelName(gameMode, level) : std::nullopt;
    Coroutine read = ILoad(std::move(name));
    co_await read;
    if (GameObject* root = dataAssetLoad.Get()) {
        itemRequire = root->GetComponent<LevelItem>();
        CacheLevel(gameMode, level + 1);
    } else {
        itemRequire = nullptr;
    }
    // Set last, on success and failure alike, so that whoever waits for it finds itemRequire
    // settled.
    isLoadDone = true;
}

Coroutine BundledObjectLoader::ILoadCacheLevel(std::optional<std::string> name) {
    Coroutine read = ILoad(std::move(name));
    co_await read;
    // A failed read keeps the older template; that does no harm, as LoadLevel checks the level
    // before using it.
    if (GameObject* root = dataAssetLoad.Get()) itemCache = root->GetComponent<LevelItem>();
}

Coroutine BundledObjectLoader::ILoad(std::optional<std::string> name) {
    if (!name) {
        // Cleared so that the waiting coroutine does not take the previous read's root for its
        // own.
        dataAssetLoad = nullptr;
        co_return;
    }
    Log::Error("ILoad:", *name);
    // The bundle is a local of the read, so a read stopped half-way drops the file's bytes with it.
    ContentBundle bundle;
    std::string error;
    co_await NextFrame();
    if (!bundle.OpenPackaged(bundleName, error)) {
        Log::Error("Failed to load the level bundle: ", error);
        dataAssetLoad = nullptr;
        co_return;
    }
    co_await NextFrame();
    std::vector<std::string> errors;
    Prefab* prefab = bundle.LoadTemplate(*name, Engine::Current().assets(), errors);
    for (const std::string& e : errors) Log::Error(e);
    dataAssetLoad = prefab ? prefab->root() : nullptr;
    co_await NextFrame();
    bundle.Close();
    Log::Error("done ILoad:", *name);
}

}  // namespace lb
