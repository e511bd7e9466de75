// EventsKey: the names of the event bus's events.
#pragma once

namespace lb {

struct EventsKey {
    /// Posted by the level 16 hold target when its hold time has run out; no payload.
    static constexpr const char* CHECK_COMPLTETD_LEVEL_16 = "CHECK_COMPLTETD_LEVEL_16";
    /// Posted after the brain count changed and was stored; no payload.
    static constexpr const char* ON_BRAIN_UPDATE = "ON_BRAIN_UPDATE";
    /// Payload: whether the player may click (every poster sends false).
    static constexpr const char* BLOCK_CLICK = "BLOCK_CLICK";
    /// Payload: the new language as a CountryCode integer.
    static constexpr const char* LANGUAGE_CHANGE = "LANGUAGE_CHANGE";
};

}  // namespace lb
