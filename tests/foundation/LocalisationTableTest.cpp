// The shipped localisation table: its shape, and a text in every language for every key the code and the
// content ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "foundation/CSVLoader.h"
#include "foundation/CountryCode.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/LocalisationSystem.h"
#include "platform/scene/Scene.h"
#include "support/TestSupport.h"

namespace lb {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

/// Keys that content files ask for: the key of every localised label, and in the catalogues under
/// config/ every tip and congratulation key. `where` says which file asked.
void CollectContentKeys(const json& node, bool catalogue, const std::string& file,
                        std::map<std::string, std::string>& where) {
    if (node.is_object()) {
        // An object without a class reads as an empty string here, which matches neither label
        // type.
        const std::string cls = node.value("class", "");
        if ((cls == "TextLocaliserUI" || cls == "TextLocaloserBase") && node.contains("key") &&
            node["key"].is_string())
            where.emplace(node["key"].get<std::string>(), file);
        // These two fields count only in catalogue files, and an empty one asks for no text. As
        // emplace keeps the first entry of a key, the report names the first file that asked for
        // it.
        for (const char* field : {"strTip", "strContent"})
            if (catalogue && node.contains(field) && node[field].is_string() &&
                !node[field].get<std::string>().empty())
                where.emplace(node[field].get<std::string>(), file);
    }
    // Arrays and objects are both walked, an object by its values, so a label is found at any
    // depth. Plain values end the recursion.
    if (node.is_structured())
        for (const auto& child : node) CollectContentKeys(child, catalogue, file, where);
}

class LocalisationTableTest : public test::EngineTest {};

TEST_F(LocalisationTableTest, EveryLineHasOneFieldPerHeaderCell) {
    const std::string table = test::ReadFile(fs::path(test::ContentDir()) / "localization.csv");
    // An ASSERT and not an EXPECT, since back() below has no defined result on an empty string.
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.find('\r'), std::string::npos) << "line feeds only";
    EXPECT_EQ(table.back(), '\n');

    CSVLoader loader;
    loader.LoadCSV();
    ASSERT_GE(loader.lines.size(), 2u);
    const std::vector<std::string> header = loader.SplitHeader(loader.lines[0]);
    // A language whose name is in no header cell gives an empty map, so this finds a missing
    // column as well as an empty one.
    for (const auto& [code, name] : EnumInfo<CountryCode>::values)
        EXPECT_FALSE(loader.GetDictionaryValues(std::string(name)).empty()) << name;

    std::set<std::string> keys;
    // Skips the header at index 0 and the empty entry after the final line feed. A header and two
    // data lines give four entries, and i takes the values 1 and 2. The empty entry would
    // otherwise fail the field count.
    for (std::size_t i = 1; i + 1 < loader.lines.size(); ++i) {
        const std::vector<std::string> fields = CSVLoader::SplitLine(loader.lines[i]);
        EXPECT_EQ(fields.size(), header.size()) << "line " << i + 1 << ": " << loader.lines[i];
        // The loader keeps the first line of a repeated key, so the text of a second one would
        // never be seen in the game. The message adds one to the index to give the line as an
        // editor counts it.
        EXPECT_TRUE(keys.insert(fields[0]).second) << "line " << i + 1 << ": key " << fields[0] << " again";
    }
    EXPECT_EQ(loader.lines.back(), "") << "the table ends with a line feed";
}

TEST_F(LocalisationTableTest, EveryKeyAskedForHasATextInEveryLanguage) {
    std::map<std::string, std::string> where;
    for (const char* key : LocalisationKeys::all) where.emplace(key, "foundation/LocalisationKeys.h");
    for (const auto& [code, name] : EnumInfo<CountryCode>::values)
        where.emplace(LocalisationKeys::LanguageKey(code), "the language picker");
    // The numbers are padded to two digits: 1 gives congrats_01 and 12 gives congrats_12.
    for (int i = 1; i <= 12; ++i)
        where.emplace((i < 10 ? "congrats_0" : "congrats_") + std::to_string(i), "the congratulation lines");

    const fs::path content = test::ContentDir();
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        // The generic form uses forward slashes on every platform, which the "config/" prefix test
        // below relies on.
        const std::string file = fs::relative(entry.path(), content).generic_string();
        // With exceptions turned off, a malformed file gives a discarded value, so the assertion
        // can name the file.
        const json doc = json::parse(test::ReadFile(entry.path()), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << file;
        CollectContentKeys(doc, file.starts_with("config/"), file, where);
    }

    auto* system =
        engine().scene().CreateGameObject("LocalisationSystem")->AddComponent<LocalisationSystem>();
    Step();
    // The loop below indexes the maps by language number, so it must not run with fewer than four.
    ASSERT_EQ(system->allCountriesTrans.size(), 4u);
    for (const auto& [key, asker] : where) {
        for (const auto& [code, name] : EnumInfo<CountryCode>::values) {
            const auto& texts = system->allCountriesTrans[std::size_t(code)];
            const auto it = texts.find(key);
            // The order matters: the iterator may be read only once it is known not to be the end.
            // An empty text counts as missing.
            EXPECT_TRUE(it != texts.end() && !it->second.empty())
                << "\"" << key << "\" (asked for by " << asker << ") has no " << name << " text";
        }
    }
    EXPECT_TRUE(log_.Errors().empty());
}

}  // namespace
}  // namespace lb
