// The localisation table's reader.
#include "foundation/CSVLoader.h"

#include <algorithm>

#include "platform/content/Resources.h"
#include "platform/content/TextAsset.h"
#include "platform/log/Log.h"

namespace lb {

// Reads the localisation text, cuts it into lines and builds a key-to-text map for one language on
// request. A line source, LoadCSV or SplitLines, must run before GetDictionaryValues or
// GetAllCountries, which work on the stored lines. The text asset is shared between loaders but
// the lines belong to each one, so every loader has to fill its own.
void CSVLoader::LoadCSV() {
    csvFile = Resources::LoadText(localization);
    lines.clear();
    if (csvFile) SplitLines(csvFile->text);
}

void CSVLoader::SplitLines(const std::string& text) {
    lines.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(lineSeparator, start);
        if (end == std::string::npos) {
            // The rest after the last separator is always kept: "a\n" gives "a" and an empty line,
            // and an empty text gives one empty line.
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> CSVLoader::SplitLine(std::string_view line) {
    // A comma splits when the quotes after it pair up, that is when it stands outside quoted text.
    std::size_t quotesAfter = std::size_t(std::count(line.begin(), line.end(), '"'));
    // Starts with one field, so even an empty line has a field 0. For k,"b, c" the count starts at
    // 2: the first comma splits, the opening quote makes it 1, the next comma stays as text, and
    // the fields are k and b, c.
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '"')
            --quotesAfter;  // and the quote itself is dropped
        else if (c == ',' && quotesAfter % 2 == 0)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::vector<std::string> CSVLoader::SplitHeader(std::string_view header) const {
    std::vector<std::string> cells;
    std::size_t start = 0, i = 0;
    while (i < header.size()) {
        const std::string* hit = nullptr;
        // An empty separator would match everywhere without moving i forward, and the loop would
        // never end.
        for (const auto& sep : fieldSepartor)
            if (!sep.empty() && header.substr(i).starts_with(sep)) {
                hit = &sep;
                break;
            }
        if (!hit) {
            ++i;
            continue;
        }
        cells.emplace_back(header.substr(start, i - start));
        i += hit->size();
        start = i;
    }
    // The outermost quotes stay: "Key", "EN", "IDN" gives "Key then EN then IDN", which is why the
    // column search looks for the code inside a cell and not for an equal cell.
    cells.emplace_back(header.substr(start));
    return cells;
}

std::map<std::string, std::string> CSVLoader::GetDictionaryValues(const std::string& attributeId) const {
    std::map<std::string, std::string> values;
    if (lines.empty()) return values;
    const std::vector<std::string> header = SplitHeader(lines[0]);
    const auto cell = std::find_if(header.begin(), header.end(), [&](const std::string& name) {
        return name.find(attributeId) != std::string::npos;
    });
    if (cell == header.end()) {
        Log::Error(csvFile ? csvFile->assetPath() : std::string(localization),
                   ": no column of the header contains \"", attributeId, "\"");
        return values;
    }
    // The header position serves as the field index in the data lines, so both must list their
    // columns in the same order.
    const std::size_t column = std::size_t(cell - header.begin());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = SplitLine(lines[i]);
        if (fields.size() > column) values.try_emplace(fields[0], fields[column]);
    }
    return values;
}

std::vector<std::string> CSVLoader::GetAllCountries() const {
    Log::Error("call get all country: ", csvFile ? "False" : "True");
    if (lines.empty()) return {};
    return SplitHeader(lines[0]);
}

}  // namespace lb
