// LevelReload: a designer's reload of the level being played from the content folder, on F5 or, watching,
// by itself when one of the level's files changes; the content's errors are drawn over the game.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace lb {

class AssetDatabase;
class Component;

class LevelReload {
public:
    /// `watch`: look at the level's files twice a second and reload when one has changed.
    LevelReload(AssetDatabase& assets, bool watch);
    ~LevelReload();

    /// Once a frame, after the engine's step: reloads when `reloadPressed` (F5), or when watching and one
    /// of the level's files has changed.
    void Update(bool reloadPressed);

    /// Checks the whole content folder as it is on disk (the catalogue cross-checks aside: a level being
    /// authored may lack its tip or replay for now), then reads the level's files again (its template with
    /// everything it refers to, the catalogues of config/ and localization.csv) and restarts the level as
    /// the restart button does. On an error nothing changes, the copy being played goes on, and errors()
    /// holds the lines, shown over the game until a reload succeeds. True when it reloaded.
    bool Reload();
    const std::vector<std::string>& errors() const { return errors_; }
    /// The error lines are on screen.
    bool ShowsErrors() const;

private:
    bool Apply(const std::set<std::string>& paths);
    /// The paths of the files the level being played uses, as loaded.
    std::set<std::string> LevelFiles() const;
    /// A text per file that changes when the file is written (its time and size), by path.
    std::map<std::string, std::string> FileStates(const std::set<std::string>& paths) const;
    void Show(std::vector<std::string> errors);

    AssetDatabase& assets_;
    bool watch_ = false;
    float sinceLook_ = 0;
    std::map<std::string, std::string> seen_;
    /// Files that changed but could not be read in yet: read with the next changes.
    std::set<std::string> pending_;
    std::vector<std::string> errors_;
    Ref<Component> overlay_;
};

}  // namespace lb
