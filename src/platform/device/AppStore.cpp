// Store addresses.
#include "platform/device/AppStore.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace lb {

namespace {

// Decides which addresses may be opened and passes them to SDL. OpenURL puts each address through
// IsAcceptedAddress, which matches a prefix and then checks every character after it. An accepted
// address is recorded before any attempt to open it, so a failure in the system is logged but does
// not change the result.
constexpr std::string_view kHttps = "https://";

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

bool IsAddressChar(char c) {
    // As unsigned, the bytes of non-ASCII characters are 0x80 and up and pass the test; a signed
    // char would make them negative.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7F && c != '"' && c != '\\' && c != '`';
}

}  // namespace

bool AppStore::IsAcceptedAddress(std::string_view url) {
    if (url.starts_with(kStorePagePrefix)) {
        const std::string_view id = url.substr(kStorePagePrefix.size());
        return !id.empty() && std::all_of(id.begin(), id.end(), IsIdentifierChar);
    }
    if (url.starts_with(kHttps)) {
        const std::string_view rest = url.substr(kHttps.size());
        return !rest.empty() && std::all_of(rest.begin(), rest.end(), IsAddressChar);
    }
    return false;
}

bool AppStore::OpenURL(std::string_view url) {
    if (!IsAcceptedAddress(url)) {
        Log::Error("Refused to open the address \"", url,
                   "\": only store pages and https addresses are opened");
        return false;
    }
    opened_.emplace_back(url);
    // SDL needs a zero-terminated string, which a string_view does not promise, so it gets the
    // stored copy.
    if (opensInSystem_ && SDL_OpenURL(opened_.back().c_str()) != 0)
        Log::Error("Could not open ", url, ": ", SDL_GetError());
    return true;
}

}  // namespace lb
