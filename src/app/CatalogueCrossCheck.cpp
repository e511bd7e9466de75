// The catalogues against one another: every level's bundle name, tip, congratulation and winning replay.
#include "app/CatalogueCrossCheck.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "app/ContentValidator.h"
#include "core/CongratsConfig.h"
#include "core/DataGame.h"
#include "core/LevelBundleConfig.h"
#include "core/LevelConfig.h"
#include "core/TipsConfig.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Asset.h"
#include "platform/scene/ContentContext.h"

namespace lb {
namespace fs = std::filesystem;

namespace {

// Takes LevelConfig as the reference and compares the other catalogues, the replays, the templates
// and the art folder with it. Find picks each catalogue out of the loaded configs, and the Lists
// tables turn a catalogue and a mode into one List to search. For each mode the listed levels are
// gathered first, because the reverse check for unlisted records needs the whole set. Template
// paths add up over the modes, so unlisted templates are looked for only after the loop.
constexpr GameMode kModes[] = {GameMode::main, GameMode::save, GameMode::erase};

/// The first asset of class T among `configs`, with its file; without one, says so once in `errors`.
template <class T>
std::pair<const T*, std::string> Find(const std::vector<std::pair<std::string, Asset*>>& configs,
                                      std::vector<std::string>& errors, const char* what) {
    // The cast gives null for an asset of another class, so the order of `configs` decides only
    // between two assets of the same class.
    for (const auto& [file, asset] : configs)
        if (auto* found = dynamic_cast<const T*>(asset)) return {found, file};
    // With `what` as "a tip" the line ends "so no level has a tip".
    errors.push_back(std::string("config/: no ") + T::StaticTypeName() + " was read, so no level has " +
                     what);
    return {nullptr, {}};
}

/// One catalogue's list of a mode, with its field name.
template <class Record>
struct List {
    // Null when the catalogue was not found. Otherwise it points into the config, which must
    // outlive this List.
    const std::vector<Record>* records = nullptr;
    const char* name = "";
    const Record* Of(int level) const {
        // The first match wins, so a repeated level resolves to its earliest record. A null list
        // gives null for each level, so a caller must also ask whether the catalogue exists before
        // it reports a gap.
        if (records)
            for (const Record& r : *records)
                if (r.level == level) return &r;
        return nullptr;
    }
};

/// A catalogue's three lists, main, save and erase, and their field names.
template <class Config, class Record>
struct Lists {
    // Pointers to data members, not to vectors: one constant table serves whichever Config object
    // is passed to Of.
    std::vector<Record> Config::*members[3];
    const char* names[3];
    List<Record> Of(const Config* config, GameMode mode) const {
        // The mode's numeric value is the index, so the three entries of each table must keep the
        // order main, save, erase of the enum.
        const auto i = std::size_t(mode);
        if (!config || i > 2) return {};
        return {&(config->*members[i]), names[i]};
    }
};

constexpr Lists<LevelConfig, LevelConfigData> kLevels{
    {&LevelConfig::configList, &LevelConfig::sg_configList, &LevelConfig::erase_configList},
    {"configList", "sg_configList", "erase_configList"}};
constexpr Lists<LevelBundleConfig, LevelBundleData> kNames{
    {&LevelBundleConfig::configList, &LevelBundleConfig::sg_configList, &LevelBundleConfig::erase_configList},
    {"configList", "sg_configList", "erase_configList"}};
constexpr Lists<TipsConfig, TipConfigData> kTips{
    {&TipsConfig::tipsConfigList, &TipsConfig::saveTipsList, &TipsConfig::eraseTipsList},
    {"tipsConfigList", "saveTipsList", "eraseTipsList"}};
constexpr Lists<CongratsConfig, CongratConfigData> kCongrats{
    {&CongratsConfig::congratConfigDatas, &CongratsConfig::saveCongratConfigDatas,
     &CongratsConfig::eraseCongratConfigDatas},
    {"congratConfigDatas", "saveCongratConfigDatas", "eraseCongratConfigDatas"}};

/// "main level 9".
std::string Named(GameMode mode, int level) {
    return GameModeName(mode) + " level " + std::to_string(level);
}

/// "solutions/main-09.replay".
std::string ReplayOf(GameMode mode, int level) {
    char name[64];
    // Pads to two digits: level 9 gives "09", while level 120 keeps its three digits.
    std::snprintf(name, sizeof name, "solutions/%s-%02d.replay", GameModeName(mode).c_str(), level);
    return name;
}

void Say(std::vector<std::string>& out, const std::string& file, const std::string& cls,
         const std::string& field, const std::string& what) {
    // Goes through LoadContext so that the line has the same form as other content errors. The
    // object passed to At is empty, because a catalogue record belongs to no scene object.
    LoadContext ctx;
    ctx.file = file;
    ctx.errors = &out;
    ctx.At({}, cls, field);
    ctx.Error(what);
}

}  // namespace

void CrossCheckCatalogues(const AssetDatabase& assets, const Prefab* startup,
                          const std::vector<std::pair<std::string, Asset*>>& configs,
                          const std::vector<std::string>& templates, ContentReport& report) {
    auto& errors = report.errors;
    const auto [levels, levelsFile] = Find<LevelConfig>(configs, errors, "a template");
    // Without the reference nothing can be compared. Past this point `levels` is set, which is why
    // list.records is used below without a null test.
    if (!levels) return;
    const auto [bundle, bundleFile] = Find<LevelBundleConfig>(configs, errors, "a bundle name");
    const auto [tips, tipsFile] = Find<TipsConfig>(configs, errors, "a tip");
    const auto [congrats, congratsFile] = Find<CongratsConfig>(configs, errors, "a congratulation");
    // Stays null without a start-up scene or a DataGame in it, and the congratulation range check
    // is then skipped.
    const DataGame* progress = nullptr;
    if (startup)
        for (const auto& root : startup->roots)
            if (!progress) progress = root->GetComponentInChildren<DataGame>(true);
    const fs::path dir = assets.contentDir();
    std::set<std::string> listedTemplates;

    for (GameMode mode : kModes) {
        const List<LevelConfigData> list = kLevels.Of(levels, mode);
        const List<LevelBundleData> names = kNames.Of(bundle, mode);
        const List<TipConfigData> tipList = kTips.Of(tips, mode);
        const List<CongratConfigData> congratList = kCongrats.Of(congrats, mode);
        // Starts empty for each mode, since main, save and erase number their levels
        // independently.
        std::set<int> listed;
        for (std::size_t i = 0; i < list.records->size(); ++i) {
            const LevelConfigData& record = (*list.records)[i];
            const std::string path = assets.PathOfTemplateRoot(record.LevelItem.Get());
            // Done before the duplicate test, so a template that only a repeated record refers to
            // still counts as listed.
            if (!path.empty()) listedTemplates.insert(path);
            if (!listed.insert(record.level).second) continue;  // the first record of a level is the one used
            const std::string field = std::string(list.name) + "[" + std::to_string(i) + "]";
            const std::string level = Named(mode, record.level);
            // A levelName "main-07" must match the path "levels/main-07.json". With no record, the
            // error is given only if the catalogue itself was found.
            if (const LevelBundleData* name = names.Of(record.level)) {
                if (!path.empty() && "levels/" + name->levelName + ".json" != path)
                    Say(errors, levelsFile, "LevelConfig", field + ".LevelItem",
                        level + " is " + path + " here but \"" + name->levelName + "\" in " + bundleFile);
            } else if (bundle) {
                Say(errors, levelsFile, "LevelConfig", field, level + " has no record in " + bundleFile);
            }
            // The catalogue is tested first; otherwise its absence, already reported by Find,
            // would be repeated for each level.
            if (tips && !tipList.Of(record.level))
                Say(errors, levelsFile, "LevelConfig", field, level + " has no tip in " + tipsFile);
            if (congrats && !congratList.Of(record.level))
                Say(errors, levelsFile, "LevelConfig", field,
                    level + " has no congratulation in " + congratsFile);
            // The error_code overload returns false instead of throwing, so a path that cannot be
            // examined is reported as having no replay.
            std::error_code ec;
            if (!fs::is_regular_file(dir / ReplayOf(mode, record.level), ec))
                Say(errors, levelsFile, "LevelConfig", field,
                    level + " has no winning replay " + ReplayOf(mode, record.level));
        }
        const std::string& listFile = levelsFile;  // clang 14 lets no lambda name a structured binding
        // Generic because the bundle and tip lists hold different record types. It reads `listed`,
        // so it may run only after the loop above has filled it.
        const auto unlisted = [&](const auto& records, const std::string& file, const char* cls) {
            if (!records.records) return;
            for (std::size_t i = 0; i < records.records->size(); ++i) {
                const int n = (*records.records)[i].level;
                if (!listed.count(n))
                    Say(errors, file, cls, std::string(records.name) + "[" + std::to_string(i) + "].level",
                        Named(mode, n) + " is not listed in " + listFile);
            }
        };
        unlisted(names, bundleFile, "LevelBundleConfig");
        unlisted(tipList, tipsFile, "TipsConfig");
        // The content keeps a congratulation for every level a mode will have, built or not.
        if (congratList.records && progress) {
            // These are held against the mode's number of levels, not against `listed`. A level
            // below 1 is refused before CheckLevel is asked.
            for (std::size_t i = 0; i < congratList.records->size(); ++i) {
                const int n = (*congratList.records)[i].level;
                if (n < 1 || !progress->CheckLevel(mode, n))
                    Say(errors, congratsFile, "CongratsConfig",
                        std::string(congratList.name) + "[" + std::to_string(i) + "].level",
                        Named(mode, n) + " is not a level of the mode (the DataGame of startup.json)");
            }
        }
    }

    // Plain string comparison: `templates` must spell its paths as PathOfTemplateRoot does, such
    // as "levels/main-07.json".
    for (const std::string& file : templates)
        if (!listedTemplates.count(file))
            errors.push_back(file + ": a template that " + levelsFile + " does not list");

    std::error_code ec;
    // If art/ cannot be opened, `ec` is set and the walk ends at once without a warning.
    for (fs::recursive_directory_iterator it(dir / "art", ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Relative to the content folder and with forward slashes, the form in which assets are
        // looked up. The answer depends on what was loaded before, so this runs after the
        // templates and configs have been read.
        const std::string art = fs::relative(it->path(), dir, ec).generic_string();
        if (!assets.Find(art))
            report.warnings.push_back(art +
                                      ": nothing refers to it (no template, start-up scene or catalogue)");
    }
}

}  // namespace lb
