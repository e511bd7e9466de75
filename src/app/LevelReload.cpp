// Reloading the level being played, for level designers.
#include "app/LevelReload.h"

#include <filesystem>

#include "app/ContentValidator.h"
#include "core/DataManager.h"
#include "core/LevelConfig.h"
#include "core/LevelItem.h"
#include "core/LevelManager.h"
#include "foundation/LocalisationSystem.h"
#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Asset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextStyle.h"
#include "platform/time/Clock.h"
#include "ui/ScreenGame.h"

namespace lb {
namespace fs = std::filesystem;

namespace {

// Reads the played level's files again from disk, at once on a key press or when polling finds a
// change. Both ways end in Apply, which validates a fresh view of the content, then reloads assets
// and texts and restarts the level through the game screen. Polling compares each file with its
// state at the last look, and a failed attempt leaves its paths pending for the next change to
// take along. Error lines go to the log and to an overlay made on first use.
constexpr float kLookSeconds = 0.5f;
constexpr const char* kTexts = "localization.csv";

/// The lines of a content error, across the top of the screen over a dark band.
class ContentErrorsOverlay : public Component, public IOverlayDrawer {
public:
    LB_OBJECT(ContentErrorsOverlay, Component)

    std::string text;

    // Sizes follow the screen height: at 1920 pixels the font and margin are 34 and the band
    // covers the upper 1152.
    void OnOverlay(RenderContext& rc) override {
        const Vec2 screen = rc.screenSize();
        TextStyle style;
        style.fontSize = std::max(10, int(screen.y * 0.018f));
        style.color = {1, 0.85f, 0.85f, 1};
        const float margin = float(style.fontSize);
        const Vec2 band[4] = {{0, screen.y * 0.6f}, {0, 0}, {screen.x, 0}, {screen.x, screen.y * 0.6f}};
        rc.FillQuad(band, {0.1f, 0.02f, 0.02f, 0.85f});
        rc.DrawText(text, style, {margin, margin}, {screen.x - 2 * margin, screen.y * 0.6f - 2 * margin});
    }
};

}  // namespace

LevelReload::LevelReload(AssetDatabase& assets, bool watch) : assets_(assets), watch_(watch) {}

LevelReload::~LevelReload() = default;

void LevelReload::Update(bool reloadPressed) {
    if (reloadPressed) {
        Reload();
        return;
    }
    if (!watch_) return;
    sinceLook_ += Time::UnscaledDeltaTime();
    if (sinceLook_ < kLookSeconds) return;
    sinceLook_ = 0;
    const std::set<std::string> files = LevelFiles();
    std::map<std::string, std::string> now = FileStates(files);
    // The first look only records a baseline. With nothing to compare against, every file would
    // count as changed and the level would restart by itself. The set always holds the text table,
    // so seen_ is not empty after a look.
    if (seen_.empty()) {
        seen_ = std::move(now);
        return;
    }
    std::set<std::string> changed;
    for (const auto& [path, state] : now)
        if (auto it = seen_.find(path); it == seen_.end() || it->second != state) changed.insert(path);
    seen_ = std::move(now);
    // Nothing new written: a content with errors is not checked again until it is.
    if (changed.empty()) return;
    Log::Info("Content changed: ", *changed.begin(), changed.size() > 1 ? " and more" : "");
    // Files of a failed attempt join the new changes: seen_ already holds their present state, so
    // they would not show up as changed again. Those the current level no longer uses are dropped.
    for (const std::string& path : pending_)
        if (files.count(path)) changed.insert(path);
    pending_ = Apply(changed) ? std::set<std::string>{} : changed;
}

bool LevelReload::Reload() {
    const std::set<std::string> files = LevelFiles();
    // Taking the states now keeps the watcher's next look from counting these same edits as new.
    seen_ = FileStates(files);
    pending_.clear();
    return Apply(files);
}

bool LevelReload::ShowsErrors() const {
    // The overlay does not exist before the first error, and a later success hides it instead of
    // destroying it, so both are tested.
    return overlay_ && overlay_->gameObject()->activeInHierarchy();
}

bool LevelReload::Apply(const std::set<std::string>& paths) {
    // The whole folder is checked first, as the build checks it, so that what is read in below cannot fail
    // halfway through a level's files.
    const std::unique_ptr<AssetDatabase> disk = assets_.Fresh();
    ContentReport report = ContentValidator(*disk).Validate(false);
    if (!report.ok()) {
        Show(std::move(report.errors));
        return false;
    }
    std::vector<std::string> errors;
    if (!assets_.Reload(paths, LevelFiles(), errors)) {
        Show(std::move(errors));
        return false;
    }
    // Texts come before the restart, so that the restarted level meets the new strings.
    if (LocalisationSystem* texts = LocalisationSystem::Instance()) texts->Reload();
    LevelManager* flow = LevelManager::Instance();
    ScreenGame* screen = ScreenGame::Current();
    // Away from a running level there is nothing to restart; the assets and texts have still been
    // read again.
    if (flow && flow->isInGame && screen && screen->gameObject()->activeInHierarchy()) {
        // Looked up anew so that the restart does not work from the template reference taken
        // before the reload.
        flow->currentLevelPf =
            flow->levelConfig ? flow->levelConfig->GetLevelItem(flow->gameMode, flow->currentLevel) : nullptr;
        screen->OnBtnResetClick();
        Log::Info("Reloaded ", GameModeName(flow->gameMode), " level ", flow->currentLevel,
                  " from the content folder");
    }
    Show({});
    return true;
}

std::set<std::string> LevelReload::LevelFiles() const {
    std::set<std::string> roots{kTexts};
    if (const LevelManager* flow = LevelManager::Instance()) {
        if (flow->levelConfig) roots.insert(flow->levelConfig->assetPath());
        if (const LevelItem* level = flow->currentLevelPf.Get()) {
            const std::string path = assets_.PathOfTemplateRoot(level->gameObject());
            if (!path.empty()) roots.insert(path);
        }
    }
    if (const DataManager* data = DataManager::Instance())
        for (const auto& config : data->dataConfigList)
            if (config && !config->assetPath().empty()) roots.insert(config->assetPath());
    // A catalogue refers to every level's template: only the played level's own files are followed.
    std::set<std::string> files = roots;
    // The files set is a copy of the roots, so merging into it does not disturb this loop.
    for (const std::string& root : roots)
        if (root.starts_with("levels/")) files.merge(assets_.WithReferences({root}));
    return files;
}

std::map<std::string, std::string> LevelReload::FileStates(const std::set<std::string>& paths) const {
    std::map<std::string, std::string> states;
    for (const std::string& path : paths) {
        const std::string file = assets_.FileOf(path);
        std::error_code ec;
        // A 64-bit count: some libraries keep file times in 128 bits, which to_string does not take.
        const auto time = static_cast<long long>(fs::last_write_time(file, ec).time_since_epoch().count());
        const auto size = ec ? 0 : fs::file_size(file, ec);
        // The resolved file name is part of the state, so a path that starts to resolve elsewhere
        // counts as changed even with equal time and size. A failure of either query gives
        // "missing", which makes a deletion, and the file's return, a change as well.
        states[path] = ec ? "missing" : file + " " + std::to_string(time) + " " + std::to_string(size);
    }
    return states;
}

void LevelReload::Show(std::vector<std::string> errors) {
    errors_ = std::move(errors);
    for (const std::string& e : errors_) Log::Error(e);
    if (errors_.empty()) {
        if (overlay_) overlay_->gameObject()->SetActive(false);
        return;
    }
    if (!overlay_) {
        GameObject* holder = Engine::Current().scene().CreateGameObject("ContentErrors");
        overlay_ = holder->AddComponent<ContentErrorsOverlay>();
    }
    // The member is a Ref to the base class because the overlay type is local to this file. It is
    // filled only just above, so the cast holds.
    auto* overlay = static_cast<ContentErrorsOverlay*>(overlay_.Get());
    overlay->text = "The content has errors; the level plays on as it was. Mend them, then press F5:\n";
    constexpr std::size_t kShown = 12;
    for (std::size_t i = 0; i < errors_.size() && i < kShown; ++i) overlay->text += "\n" + errors_[i];
    // With 15 errors, 12 are drawn and this line says 3 more; all 15 were logged above.
    if (errors_.size() > kShown)
        overlay->text += "\n... and " + std::to_string(errors_.size() - kShown) + " more lines in the log";
    overlay->gameObject()->SetActive(true);
}

}  // namespace lb
