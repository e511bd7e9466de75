// Fuzzes the localisation table's reader: the lines, the header and every language's map.
#include "FuzzEngine.h"

#include "foundation/CSVLoader.h"
#include "foundation/CountryCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lb::FuzzEngine();
    lb::CSVLoader loader;
    loader.SplitLines(lb::FuzzText(data, size));
    for (const auto& [code, name] : lb::EnumInfo<lb::CountryCode>::values)
        (void)loader.GetDictionaryValues(std::string(name));
    (void)loader.GetAllCountries();
    return 0;
}
