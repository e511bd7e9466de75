// CSVLoader: reads the localisation table and gives one language's key-to-text map.
//
// Table format (the text resource "localization"):
//   - lines end at each line feed; carriage returns stay at the end of a line's last field;
//   - line 0 is the header, split at each `", "` (double quote, comma, space, double quote);
//   - a language's column is the first header cell that contains its code name ("EN", "IDN", ...);
//   - a data line is split at every comma followed by an even number of double quotes up to the end of
//     the line, i.e. at commas outside quoted text; then every double quote is deleted and nothing is
//     trimmed (a space after a comma stays in the next field);
//   - field 0 is the key; the first line of a key wins; a line without the column gives no entry.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace lb {

class TextAsset;

class CSVLoader {
public:
    /// The loaded table, shared by every loader; set by LoadCSV.
    static inline Ref<TextAsset> csvFile;
    char lineSeparator = '\n';
    char surround = '"';  // set and never read: quotes are found by the field rule below
    std::vector<std::string> fieldSepartor = {"\", \""};
    static constexpr const char* localization = "localization";
    /// The table split into lines; set by LoadCSV.
    std::vector<std::string> lines;

    /// Loads the text resource "localization" into csvFile and splits it into lines. Without the
    /// resource (logged by the loader) there are no lines and every map is empty.
    void LoadCSV();
    /// Splits `text` into `lines` as LoadCSV does, for a table read elsewhere; csvFile is left alone.
    void SplitLines(const std::string& text);
    /// The map of the first column whose header cell contains `attributeId`, built from line 1 on; empty,
    /// with an error line, when no header cell contains it.
    std::map<std::string, std::string> GetDictionaryValues(const std::string& attributeId) const;
    /// The header cells. Logs "call get all country: {0}" at error level, {0} = whether csvFile is missing.
    std::vector<std::string> GetAllCountries() const;

    /// A data line's fields: split at every comma followed by an even number of double quotes, then every
    /// double quote removed.
    static std::vector<std::string> SplitLine(std::string_view line);
    /// The header's cells: `header` split at every occurrence of each separator.
    std::vector<std::string> SplitHeader(std::string_view header) const;
};

}  // namespace lb
