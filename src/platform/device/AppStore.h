// AppStore: the identifier the application store knows the game by, and opening a store address.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lb {

class AppStore {
public:
    /// The store page of an application: this prefix, then its identifier.
    static constexpr std::string_view kStorePagePrefix = "market://details?id=";

    /// The game's store identifier (a build setting given to the engine by the app); empty until set.
    const std::string& identifier() const { return identifier_; }
    void SetIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    /// Whether accepted addresses are handed to the system (off for headless runs and tests, which only
    /// record them).
    void SetOpensInSystem(bool opens) { opensInSystem_ = opens; }

    /// Opens a store page ("market://details?id=" and an identifier of letters, digits, '.' and '_') or an
    /// "https://" address without spaces or control characters; anything else is refused with an error
    /// line. True when the address was accepted; every accepted address is kept in `opened()`.
    bool OpenURL(std::string_view url);
    const std::vector<std::string>& opened() const { return opened_; }

    /// Whether `url` has one of the two accepted forms.
    static bool IsAcceptedAddress(std::string_view url);

private:
    std::string identifier_;
    bool opensInSystem_ = false;
    std::vector<std::string> opened_;
};

}  // namespace lb
