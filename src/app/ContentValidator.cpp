// Content checks before shipping: the content reader's own errors, then what the catalogues rely on.
#include "app/ContentValidator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "app/CatalogueCrossCheck.h"
#include "app/GameTypes.h"
#include "core/CongratsConfig.h"
#include "core/LevelBundleConfig.h"
#include "core/LevelConfig.h"
#include "core/LevelIdentify.h"
#include "core/LevelItem.h"
#include "core/TipsConfig.h"
#include "foundation/CSVLoader.h"
#include "foundation/TextLocaloserBase.h"
#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentBundle.h"
#include "platform/content/TextAsset.h"
#include "platform/scene/Asset.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/TypeInfo.h"
#include "platform/store/Files.h"

namespace lb {
namespace fs = std::filesystem;

namespace {

// Loads the start-up scene, the level templates and the config assets, and collects what is wrong
// with them in a ContentReport. Validate drives the checks in a fixed order: the localisation keys
// come first, since objects and catalogues are checked against them, and the templates come before
// the configs, since bundle names are looked up among the template texts. RunValidate and
// RunPackBundle run it on an engine of their own and turn the report into an exit code. Packing
// reuses the texts that Validate kept.
constexpr const char* kStartup = "startup.json";
constexpr const char* kLocalisation = "localization.csv";

/// "levels/a.json", ... for the JSON files directly inside `sub` of the content folder or of the folder laid
/// over it, sorted.
std::vector<std::string> JsonFiles(const AssetDatabase& assets, const std::string& sub) {
    // The set both sorts the names and merges a file found in both folders into one entry.
    std::set<std::string> out;
    std::error_code ec;
    for (const std::string& dir : {assets.contentDir(), assets.overlayDir()}) {
        // An empty folder name would turn the path into `sub` relative to the working directory.
        if (dir.empty()) continue;
        // With `ec`, a folder that does not exist yields no entries instead of an exception.
        for (const auto& entry : fs::directory_iterator(fs::path(dir) / sub, ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
                out.insert(sub + "/" + entry.path().filename().string());
    }
    return {out.begin(), out.end()};
}

std::string Plural(std::size_t n, const char* word) {
    // Only adds an "s": 1 gives "1 file", 0 gives "0 files".
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

/// Where a catalogue line is: the file, the class and the record's field (and the object, in a template).
struct Place {
    // All three members are references, so the strings and the list must outlive the Place.
    // Callers keep `cls` in a named local for this reason.
    const std::string& file;
    const std::string& cls;
    std::vector<std::string>& out;
    void Say(const std::string& field, const std::string& what, const std::string& object = {}) const {
        LoadContext ctx;
        ctx.file = file;
        ctx.errors = &out;
        ctx.At(object, cls, field);
        ctx.Error(what);
    }
};

/// The keys of the localisation table (its first column, from the second line on), read as the game reads it.
std::set<std::string> LocalisationKeys(AssetDatabase& assets) {
    CSVLoader table;
    // What the load reports is dropped here. A table that cannot be loaded leaves the set empty,
    // and each key checked later is then reported as having no text.
    std::vector<std::string> unread;
    if (const auto* text = assets.Load<TextAsset>(kLocalisation, &unread)) table.SplitLines(text->text);
    std::set<std::string> keys;
    // Starts at 1 to pass over the header line. Empty lines are skipped before they are split, so
    // they add no empty key.
    for (std::size_t i = 1; i < table.lines.size(); ++i)
        if (!table.lines[i].empty()) keys.insert(CSVLoader::SplitLine(table.lines[i]).front());
    return keys;
}

/// A key that is set but missing from the localisation table is an error at `field`.
void CheckKey(const std::set<std::string>& keys, const std::string& key, const std::string& field,
              const Place& error, const std::string& object = {}) {
    if (!key.empty() && !keys.count(key))
        error.Say(field, "no text \"" + key + "\" in " + kLocalisation, object);
}

bool HasComponentOfType(const GameObject& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        if (c->Type() && c->Type()->IsA(type)) return true;
    return false;
}

std::string ObjectPath(const GameObject* object) {
    std::string path = object->name();
    // Each parent is put in front, so a Title under Panel under Canvas becomes
    // "Canvas/Panel/Title".
    for (const GameObject* p = object->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

template <class Record>
void CheckDuplicates(const std::vector<Record>& list, const std::string& name, const Place& warn) {
    std::map<int, std::size_t> first;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // emplace leaves an existing entry alone, so `it` still holds the first index. For levels
        // 4, 5, 4 the warning is placed at index 2 and names index 0 as the record used.
        auto [it, fresh] = first.emplace(list[i].level, i);
        if (!fresh)
            warn.Say(name + "[" + std::to_string(i) + "].level",
                     "level " + std::to_string(list[i].level) + " is listed again; " + name + "[" +
                         std::to_string(it->second) + "] is the record used");
    }
}

}  // namespace

std::string ContentReport::Summary(const std::string& contentDir) const {
    // For example "content: 12 files checked, 1 error, 0 warnings".
    return contentDir + ": " + Plural(std::size_t(files), "file") + " checked, " +
           Plural(errors.size(), "error") + ", " + Plural(warnings.size(), "warning");
}

ContentReport ContentValidator::Validate(bool catalogueChecks) {
    ContentReport report;
    // Drops the texts of an earlier call, so the map holds only templates read in this run.
    levelTexts_.clear();
    const fs::path dir = assets_.contentDir();
    std::error_code ec;
    if (dir.empty()) {
        report.errors.push_back(
            "No content folder: put \"content\" next to the executable (or in ../share/lightbulb) or "
            "pass --content-dir");
        return report;
    }
    if (!fs::is_directory(dir, ec)) {
        report.errors.push_back(dir.string() + ": not a folder");
        return report;
    }
    // Messages of the loader, kept apart from the errors of the checks until the end, where
    // repeats are removed.
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, Asset*>> configs;

    // Counts startup.json, even when it is not there. The localisation table is not counted.
    ++report.files;
    // Must precede each CheckObjects and CheckConfig call: both look keys up in keys_.
    keys_ = LocalisationKeys(assets_);
    Prefab* startup = nullptr;
    if (!fs::is_regular_file(dir / kStartup, ec))
        lines.push_back(std::string(kStartup) + ": missing (the start-up scene)");
    else if ((startup = assets_.LoadPrefab(kStartup, &lines)))
        CheckObjects(kStartup, *startup, report);

    std::vector<std::string> templates;
    for (const std::string& file : JsonFiles(assets_, "levels")) {
        ++report.files;
        // A file that does not load is counted but enters neither `templates` nor levelTexts_, so
        // a bundle record that names it is reported too.
        if (Prefab* level = assets_.LoadPrefab(file, &lines)) {
            templates.push_back(file);
            // Keyed by the bare name: "levels/main-07.json" is stored under "main-07", the form
            // that LevelBundleConfig uses. A file that cannot be read is kept as an empty text.
            levelTexts_[fs::path(file).stem().string()] = ReadWholeFile(assets_.FileOf(file)).value_or("");
            CheckObjects(file, *level, report);
        }
    }
    for (const std::string& file : JsonFiles(assets_, "config")) {
        ++report.files;
        if (Asset* a = assets_.Load(file, &lines)) configs.emplace_back(file, a);
    }
    for (const auto& [file, asset] : configs) CheckConfig(file, *asset, report);
    // Runs last because it needs the complete lists of templates and configs.
    if (catalogueChecks) CrossCheckCatalogues(assets_, startup, configs, templates, report);

    // A file that several others refer to reports its problems once.
    std::set<std::string> seen;
    std::vector<std::string> errors;
    // insert copies the line into `seen` before the move, so the moved string is still whole when
    // it is compared.
    for (std::string& line : lines)
        if (seen.insert(line).second) errors.push_back(std::move(line));
    // The loader's messages go first, followed by those of the checks in the order they were made.
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    report.errors = std::move(errors);
    return report;
}

// Checks that a template carries the mode and level of the record that led to it. Both LevelConfig
// and LevelBundleConfig records come through here, so `file`, `cls` and `field` say which
// catalogue the line is about. It stops at the first problem, because each later step needs what
// the earlier one found.
void ContentValidator::CheckTemplate(GameObject* root, GameMode mode, int level, const std::string& file,
                                     const std::string& cls, const std::string& field,
                                     ContentReport& report) {
    const Place error{file, cls, report.errors};
    const Place warn{file, cls, report.warnings};
    // The path is empty for a root the database has no path for; the message then falls back on
    // the object's name.
    std::string where = assets_.PathOfTemplateRoot(root);
    where = where.empty() ? "the template \"" + root->name() + "\"" : "template \"" + where + "\"";
    auto* item = root->GetComponent<LevelItem>();
    if (!item) return error.Say(field, where + " has no LevelItem at its root \"" + root->name() + "\"");
    // The reference set on the LevelItem takes precedence; a LevelIdentify on the root is used
    // only when that is unset.
    LevelIdentify* identify = item->identify.Get();
    if (!identify) identify = root->GetComponent<LevelIdentify>();
    if (!identify)
        return warn.Say(field, where + " has no LevelIdentify, so a read-ahead of it is never used");
    // Either difference is enough. A template tagged main 7 under a record for main 8 gives "is
    // tagged main 7 by its LevelIdentify, but the record is main 8".
    if (identify->gameMode != mode || identify->level != level)
        error.Say(field, where + " is tagged " + GameModeName(identify->gameMode) + " " +
                             std::to_string(identify->level) + " by its LevelIdentify, but the record is " +
                             GameModeName(mode) + " " + std::to_string(level));
}

// Chooses the checks by the asset's class. An asset that is none of the four catalogues passes
// through without a message. Repeated levels are warnings, while broken references and absent
// texts are errors.
void ContentValidator::CheckConfig(const std::string& file, const Asset& asset, ContentReport& report) {
    const TypeInfo* type = asset.Type();
    const std::string cls = type ? type->name : "";
    const Place error{file, cls, report.errors};
    const Place warn{file, cls, report.warnings};

    if (auto* levels = dynamic_cast<const LevelConfig*>(&asset)) {
        // Ties each list to its field name for the messages and to the mode its templates must be
        // tagged with.
        const std::pair<const std::vector<LevelConfigData>*, std::pair<const char*, GameMode>> lists[] = {
            {&levels->configList, {"configList", GameMode::main}},
            {&levels->sg_configList, {"sg_configList", GameMode::save}},
            {&levels->erase_configList, {"erase_configList", GameMode::erase}}};
        for (const auto& [list, named] : lists) {
            const auto& [name, mode] = named;
            CheckDuplicates(*list, name, warn);
            // Visits the repeated records too, so a record that is never used must still have a
            // matching template.
            for (std::size_t i = 0; i < list->size(); ++i) {
                const LevelConfigData& record = (*list)[i];
                const std::string field = std::string(name) + "[" + std::to_string(i) + "].LevelItem";
                if (GameObject* root = record.LevelItem.Get())
                    CheckTemplate(root, mode, record.level, file, cls, field, report);
                else
                    error.Say(field, "level " + std::to_string(record.level) + " has no template");
            }
        }
    } else if (auto* names = dynamic_cast<const LevelBundleConfig*>(&asset)) {
        const std::pair<const std::vector<LevelBundleData>*, std::pair<const char*, GameMode>> lists[] = {
            {&names->configList, {"configList", GameMode::main}},
            {&names->sg_configList, {"sg_configList", GameMode::save}},
            {&names->erase_configList, {"erase_configList", GameMode::erase}}};
        for (const auto& [list, named] : lists) {
            const auto& [name, mode] = named;
            CheckDuplicates(*list, name, warn);
            for (std::size_t i = 0; i < list->size(); ++i) {
                const LevelBundleData& record = (*list)[i];
                const std::string field = std::string(name) + "[" + std::to_string(i) + "].levelName";
                // levelTexts_ holds only the templates that loaded, so this catches both a
                // misspelt name and a file that failed to load. The record is then skipped, as
                // there is no root to check.
                if (!levelTexts_.count(record.levelName)) {
                    error.Say(field, "\"" + record.levelName + "\" is not a template in levels/ (levels/" +
                                         record.levelName + ".json)");
                    continue;
                }
                // No error list is passed: Validate has already collected this file's messages.
                Prefab* prefab = assets_.LoadPrefab("levels/" + record.levelName + ".json");
                if (prefab && prefab->root())
                    CheckTemplate(prefab->root(), mode, record.level, file, cls, field, report);
            }
        }
    } else if (auto* tips = dynamic_cast<const TipsConfig*>(&asset)) {
        const std::pair<const std::vector<TipConfigData>*, const char*> lists[] = {
            {&tips->tipsConfigList, "tipsConfigList"},
            {&tips->saveTipsList, "saveTipsList"},
            {&tips->eraseTipsList, "eraseTipsList"}};
        for (const auto& [list, name] : lists) {
            CheckDuplicates(*list, name, warn);
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].tipType == TipType::Text)
                    CheckKey(keys_, (*list)[i].strTip,
                             std::string(name) + "[" + std::to_string(i) + "].strTip", error);
        }
    } else if (auto* congrats = dynamic_cast<const CongratsConfig*>(&asset)) {
        const std::pair<const std::vector<CongratConfigData>*, const char*> lists[] = {
            {&congrats->congratConfigDatas, "congratConfigDatas"},
            {&congrats->saveCongratConfigDatas, "saveCongratConfigDatas"},
            {&congrats->eraseCongratConfigDatas, "eraseCongratConfigDatas"}};
        for (const auto& [list, name] : lists) {
            CheckDuplicates(*list, name, warn);
            for (std::size_t i = 0; i < list->size(); ++i)
                CheckKey(keys_, (*list)[i].strContent,
                         std::string(name) + "[" + std::to_string(i) + "].strContent", error);
        }
    }
}

// Checks each component under each root for the components its class requires and, if it shows
// localised text, for its key. Used for the start-up scene as well as for the level templates.
void ContentValidator::CheckObjects(const std::string& file, const Prefab& prefab,
                                    ContentReport& report) const {
    for (const auto& root : prefab.roots) {
        for (const Component* component : root->GetComponentsInChildren<Component>(true)) {
            const TypeInfo* type = component->Type();
            // Without type information there is neither a class to name nor a list of
            // requirements.
            if (!type) continue;
            const std::string cls(type->name);
            const std::string object = ObjectPath(component->gameObject());
            const Place error{file, cls, report.errors};
            // Climbs the base classes, so a requirement declared on a base also binds the classes
            // derived from it. The needed component must sit on the same object; one on a child or
            // parent does not count.
            for (const TypeInfo* t = type; t; t = t->base)
                for (const TypeInfo* needed : t->required)
                    if (!HasComponentOfType(*component->gameObject(), *needed))
                        error.Say("", "needs a " + needed->name + " on the same object", object);
            // The cast also accepts classes derived from TextLocaloserBase, and an empty key
            // passes CheckKey as unset.
            if (const auto* localiser = dynamic_cast<const TextLocaloserBase*>(component))
                CheckKey(keys_, localiser->key, "key", error, object);
        }
    }
}

namespace {

/// Validates with an engine of its own over `contentDir` (no display, preferences in memory) and prints
/// the problems to standard error.
ContentReport ValidateAndPrint(const std::string& contentDir, std::map<std::string, std::string>* levels) {
    // The game's classes must be registered before content is read, since the reader creates
    // components by their type.
    RegisterGameTypes(TypeRegistry::Game());
    EngineOptions options;
    options.contentDir = contentDir;
    options.audioDriver = "dummy";  // clips are decoded to check them, never played
    Engine engine(options);
    ContentValidator validator(engine.assets());
    ContentReport report = validator.Validate();
    for (const std::string& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
    for (const std::string& w : report.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    // Copied out because the validator and its engine end with this function. The report consists
    // of values of its own and can be returned.
    if (levels) *levels = validator.levelTemplates();
    return report;
}

}  // namespace

// Problems go to standard error and the summary to standard output, so the two can be separated.
// Returns 0 when the report is ok and 1 otherwise.
int RunValidate(const std::string& contentDir) {
    const ContentReport report = ValidateAndPrint(contentDir, nullptr);
    std::printf("%s\n", report.Summary(contentDir).c_str());
    return report.ok() ? 0 : 1;
}

// Validates first and packs the very texts that were read for validation, so the files are not
// read a second time. Returns 0 only after the bundle has been written.
int RunPackBundle(const std::string& contentDir, const std::string& outPath) {
    std::map<std::string, std::string> levels;
    const ContentReport report = ValidateAndPrint(contentDir, &levels);
    std::printf("%s\n", report.Summary(contentDir).c_str());
    // The problems are already printed; this adds that `outPath` was left untouched.
    if (!report.ok()) {
        std::fprintf(stderr, "%s: not written, the content has errors\n", outPath.c_str());
        return 1;
    }
    ContentBundleWriter writer;
    std::string error;
    // The map is ordered by name, so templates are added in the same order whatever the order of
    // the folder. The first one refused ends the run before Write is reached.
    for (auto& [name, text] : levels)
        if (!writer.Add(name, text, error)) {
            std::fprintf(stderr, "%s: %s\n", outPath.c_str(), error.c_str());
            return 1;
        }
    if (!writer.Write(outPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %s packed\n", outPath.c_str(), Plural(writer.size(), "template").c_str());
    return 0;
}

}  // namespace lb
