// ContentValidator: checks a content folder through the class registry before it ships, and packs its
// level templates into the level bundle.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameMode.h"

namespace lb {

class Asset;
class AssetDatabase;
class BaseDataConfig;
class GameObject;
class Prefab;

struct ContentReport {
    /// One line each, naming the file, the object, the class and the field.
    std::vector<std::string> errors;
    /// Suspicious but playable content (a level listed twice: the first record wins).
    std::vector<std::string> warnings;
    int files = 0;

    bool ok() const { return errors.empty(); }
    /// "content/: 9 files checked, 0 errors, 1 warning".
    std::string Summary(const std::string& contentDir) const;
};

/// Checks startup.json, every template levels/*.json and every data asset config/*.json: what the content
/// reader refuses (unknown classes and keys, wrong kinds, references that lead nowhere, "asset:" files that
/// are missing), and what the catalogues need: level records whose template is missing or has no LevelItem
/// at its root, bundle names that are not templates in levels/, a LevelIdentify that names another mode or
/// level than its record, text keys (of localisers, text tips and congratulations) that are not in
/// localization.csv, components without the components their class needs on the same object. A level number
/// listed twice in one list is a warning.
class ContentValidator {
public:
    /// Loads through `assets`, whose content folder is the one checked.
    explicit ContentValidator(AssetDatabase& assets) : assets_(assets) {}

    /// Without `catalogueChecks`, the catalogues are not checked against one another (CrossCheckCatalogues):
    /// a level being authored may lack its tip or replay for now.
    ContentReport Validate(bool catalogueChecks = true);
    /// The texts of levels/*.json by file stem, as read by Validate: what the bundle holds.
    const std::map<std::string, std::string>& levelTemplates() const { return levelTexts_; }

private:
    void CheckConfig(const std::string& file, const Asset& asset, ContentReport& report);
    /// Checks the template at a catalogue record against the record's mode and level.
    void CheckTemplate(GameObject* root, GameMode mode, int level, const std::string& file,
                       const std::string& cls, const std::string& field, ContentReport& report);

    /// Every component of a template or the start-up scene: the components its class needs beside it, and
    /// a localiser's key.
    void CheckObjects(const std::string& file, const Prefab& prefab, ContentReport& report) const;

    AssetDatabase& assets_;
    std::map<std::string, std::string> levelTexts_;
    std::set<std::string> keys_;
};

/// `lightbulb --validate [DIR]`: prints every problem, then the summary. 0 without errors, else 1.
int RunValidate(const std::string& contentDir);
/// `lightbulb --pack-bundle OUT`: validates, then writes every template of levels/ under its file stem.
/// On any error nothing is written (an older bundle stays as it was) and the result is 1.
int RunPackBundle(const std::string& contentDir, const std::string& outPath);

}  // namespace lb
