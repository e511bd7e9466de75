// The localisation table's reader: line, header and field rules on small tables.
#include <gtest/gtest.h>

#include <optional>
// g++ 12 with the sanitizers warns wrongly inside its own regex compiler.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>

#include "foundation/CSVLoader.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

class CSVLoaderTest : public test::EngineTest {
protected:
    void SetUp() override {}
    /// A fresh engine whose content folder holds only `table` as localization.csv, and a loaded loader.
    CSVLoader Load(std::string_view table) {
        StopEngine();
        test::WriteFile(content_.path() / "localization.csv", table);
        EngineOptions options;
        options.contentDir = content_.str();
        StartEngine(options);
        CSVLoader loader;
        loader.LoadCSV();
        return loader;
    }
    test::TempDir content_;
};

TEST_F(CSVLoaderTest, FieldRules) {
    const char* table =
        "\"KEY\", \"EN\", \"IDN\"\n"
        "comma,\"Hello, world\",Halo\n"
        "spaced, Hi, Hai\n"
        "dup,first,pertama\n"
        "dup,second,kedua\n"
        "short,only English\n"
        "\"quoted key\",\"a \"\"b\"\" c\",x\n"
        "empty,,\n";
    const struct {
        const char* code;
        const char* key;
        std::optional<std::string> text;
    } cases[] = {
        {"EN", "comma", "Hello, world"},  // the comma inside quotes does not split
        {"IDN", "comma", "Halo"},
        {"EN", "spaced", " Hi"},  // nothing is trimmed
        {"IDN", "spaced", " Hai"},
        {"EN", "dup", "first"},  // the first line of a key wins
        {"IDN", "dup", "pertama"},
        {"EN", "short", "only English"},
        {"IDN", "short", std::nullopt},  // too few fields: no entry for this language only
        {"EN", "quoted key", "a b c"},   // every double quote is removed
        {"EN", "empty", ""},
        {"IDN", "empty", ""},
        {"EN", "", std::nullopt},  // the empty line after the final line feed gives nothing
    };
    CSVLoader loader = Load(table);
    EXPECT_EQ(loader.lines.size(), 9u) << "the empty last line counts as a data line";
    for (const auto& c : cases) {
        const auto texts = loader.GetDictionaryValues(c.code);
        const auto it = texts.find(c.key);
        if (!c.text)
            EXPECT_EQ(it, texts.end()) << c.code << " " << c.key;
        else if (it == texts.end())
            ADD_FAILURE() << c.code << " " << c.key << ": no entry";
        else
            EXPECT_EQ(it->second, *c.text) << c.code << " " << c.key;
    }
}

TEST_F(CSVLoaderTest, HeaderCellsAndColumns) {
    CSVLoader loader = Load("\"KEY\", \"BRA\", \"EN\"\nk,pt,en\n");
    EXPECT_EQ(loader.GetAllCountries(), (std::vector<std::string>{"\"KEY", "BRA", "EN\""}))
        << "the first cell keeps its opening quote and the last its closing one";
    EXPECT_TRUE(log_.Has("call get all country: False"));
    EXPECT_EQ(loader.GetDictionaryValues("EN").at("k"), "en") << "columns are found by name, not position";
    EXPECT_EQ(loader.GetDictionaryValues("BRA").at("k"), "pt");

    log_.Clear();
    EXPECT_TRUE(loader.GetDictionaryValues("INDIA").empty());
    EXPECT_TRUE(log_.Has("no column of the header contains \"INDIA\""));
}

TEST_F(CSVLoaderTest, CarriageReturnsStayAtTheEndOfTheLastColumn) {
    CSVLoader loader = Load("\"KEY\", \"EN\", \"IDN\"\r\nhello,Hello,Halo\r\nshort,Hi\r\n");
    EXPECT_EQ(loader.GetAllCountries().back(), "IDN\"\r");
    const auto en = loader.GetDictionaryValues("EN");
    const auto idn = loader.GetDictionaryValues("IDN");
    EXPECT_EQ(en.at("hello"), "Hello");
    EXPECT_EQ(idn.at("hello"), "Halo\r") << "the header still matches by substring";
    EXPECT_EQ(en.at("short"), "Hi\r");
    EXPECT_EQ(idn.count("short"), 0u);
}

TEST_F(CSVLoaderTest, WithoutATableEveryMapIsEmpty) {
    StopEngine();
    EngineOptions options;
    options.contentDir = content_.str();
    StartEngine(options);
    CSVLoader loader;
    loader.LoadCSV();
    EXPECT_TRUE(loader.lines.empty());
    EXPECT_TRUE(loader.GetDictionaryValues("EN").empty());
    EXPECT_TRUE(loader.GetAllCountries().empty());
    EXPECT_TRUE(log_.Has("Text resource \"localization\" not found"));
    EXPECT_TRUE(log_.Has("call get all country: True"));
}

// The field rule is "split at ,(?=(?:[^"]*"[^"]*")*(?![^"]*"))"; the loader must cut every line exactly
// where that expression matches. Every line of up to nine characters made of letters, commas and quotes
// is compared (any other character behaves as a letter).
std::vector<std::string> SplitWithTheExpression(const std::string& line) {
    static const std::regex comma(R"re(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))re");
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), comma); it != std::sregex_iterator();
         ++it) {
        fields.push_back(line.substr(start, std::size_t(it->position()) - start));
        start = std::size_t(it->position() + it->length());
    }
    fields.push_back(line.substr(start));
    for (auto& f : fields) std::erase(f, '"');
    return fields;
}

TEST(CSVLoaderSplit, CutsWhereTheFieldExpressionMatches) {
    const std::string alphabet = "a,\"";
    std::vector<std::string> lines{""};
    for (std::size_t length = 0; length <= 9; ++length) {
        std::vector<std::string> longer;
        for (const auto& line : lines) {
            EXPECT_EQ(CSVLoader::SplitLine(line), SplitWithTheExpression(line)) << "line [" << line << "]";
            if (length < 9)
                for (char c : alphabet) longer.push_back(line + c);
        }
        lines = std::move(longer);
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace lb
