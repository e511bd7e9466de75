// Progress rules: passing, unlocking, the next level and the brain count.
#include "core/DataGame.h"

#include "core/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/DataKey.h"
#include "foundation/EventsKey.h"
#include "foundation/Observer.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/store/PrefStore.h"

namespace lb {

// Keeps each mode's current and highest level, the unlocks and the brain count, and mirrors them
// in PlayerPrefs. Slots maps a mode to its fields and keys, and the level methods work through it,
// testing for the null pointers that an unknown mode gives. LoadData fills the fields from the
// store; after that, selecting or passing a level changes them and stores that mode's pair at
// once, while SaveData writes the whole progress.
DataGame* DataGame::Current() {
    DataManager* data = DataManager::Instance();
    return data ? data->GetData<DataGame>() : nullptr;
}

void DataGame::Reflect(FieldsOf<DataGame>& f) {
    f.Field("brain", &DataGame::brain)
        .Field("maxMainLevel", &DataGame::maxMainLevel)
        .Field("maxSgLevel", &DataGame::maxSgLevel)
        .Field("maxEraseLevel", &DataGame::maxEraseLevel)
        .Field("currentMainLevel", &DataGame::currentMainLevel)
        .Field("currentSgLevel", &DataGame::currentSgLevel)
        .Field("currentEraseLevel", &DataGame::currentEraseLevel)
        .Field("highestMainLevel", &DataGame::highestMainLevel)
        .Field("highestSgLevel", &DataGame::highestSgLevel)
        .Field("highestEraseLevel", &DataGame::highestEraseLevel)
        .Field("IsUnlockSgMode", &DataGame::IsUnlockSgMode)
        .Field("IsUnlockEraseMode", &DataGame::IsUnlockEraseMode)
        .Field("isCheat", &DataGame::isCheat);
}

// Gives out writable pointers from a const method, so that queries and changes share one table;
// const callers must only read through them. The maximum is a copy, not a pointer.
DataGame::ModeSlots DataGame::Slots(GameMode mode) const {
    auto* self = const_cast<DataGame*>(this);
    switch (mode) {
        case GameMode::main:
            return {&self->currentMainLevel, &self->highestMainLevel, maxMainLevel, DataKey::CurrentMainLevel,
                    DataKey::HighestMainLevel};
        case GameMode::save:
            return {&self->currentSgLevel, &self->highestSgLevel, maxSgLevel, DataKey::CurrentSgLevel,
                    DataKey::HighestSgLevel};
        case GameMode::erase:
            return {&self->currentEraseLevel, &self->highestEraseLevel, maxEraseLevel,
                    DataKey::CurrentEraseLevel, DataKey::HighestEraseLevel};
    }
    // Reached only by a value outside the three modes; the callers take the null pointers as "no
    // such mode".
    return {nullptr, nullptr, 0, nullptr, nullptr};
}

bool DataGame::IsPass(GameMode mode, int level) const {
    const ModeSlots s = Slots(mode);
    // Levels count as passed from the bottom up: a highest level of 5 means that 1 to 5 are all
    // passed.
    return s.highest && *s.highest >= level;
}

bool DataGame::CheckLevel(GameMode mode, int level) const {
    const ModeSlots s = Slots(mode);
    return s.current && s.max >= level;
}

bool DataGame::IsMaxLevel(GameMode mode) const {
    const ModeSlots s = Slots(mode);
    // Uses >= because the current level comes from the store unclamped and may lie above the
    // maximum.
    return s.current && *s.current >= s.max;
}

int DataGame::GetCurrentLevel(GameMode mode) const {
    const ModeSlots s = Slots(mode);
    // An unknown mode is answered with the main mode's level, whereas GetHighestLevel answers 0.
    return s.current ? *s.current : currentMainLevel;
}

int DataGame::GetHighestLevel(GameMode mode) const {
    const ModeSlots s = Slots(mode);
    return s.highest ? *s.highest : 0;
}

bool DataGame::IsUnLockMode(GameMode mode) const {
    switch (mode) {
        case GameMode::erase:
            return IsUnlockEraseMode;
        case GameMode::save:
            return IsUnlockSgMode;
        default:
            return true;
    }
}

void DataGame::OnSelectLevel(GameMode mode, int level) {
    if (int* current = Slots(mode).current) *current = level;
    SaveLevel(mode);
}

void DataGame::OnSelectNextlevel(GameMode mode) {
    const ModeSlots s = Slots(mode);
    // Added in 64 bits so that the largest int cannot overflow. With a maximum of 30, level 29
    // goes to 30 and 30 stays at 30.
    if (s.current) *s.current = int(std::min<std::int64_t>(std::int64_t(*s.current) + 1, s.max));
    SaveLevel(mode);
}

void DataGame::RecomputeUnlocks() {
    // Ten main levels open the save mode, and ten save levels open the erase mode. A stored flag
    // opens a mode as well, whatever the highest level is.
    IsUnlockSgMode = highestMainLevel >= 10 || PlayerPrefs::GetInt(DataKey::UnLockSgMode, 0) != 0;
    IsUnlockEraseMode = highestSgLevel >= 10 || PlayerPrefs::GetInt(DataKey::UnLockEraseMode, 0) != 0;
}

void DataGame::OnPassLevel(GameMode mode, int level) {
    const ModeSlots s = Slots(mode);
    // Passing an old level again takes nothing away: with a highest of 7, passing 3 leaves 7. The
    // result is capped at the mode's maximum.
    if (s.highest) *s.highest = std::min(std::max(*s.highest, level), s.max);
    // Has to follow the new highest level, so that passing level 10 opens the next mode in the
    // same call.
    RecomputeUnlocks();
    SaveLevel(mode);
}

void DataGame::SaveLevel(GameMode mode) {
    const ModeSlots s = Slots(mode);
    // Slots sets its pointers and keys together, so this one test also covers the highest level
    // and both keys used below.
    if (!s.current) return;
    PrefBatch batch;
    PlayerPrefs::SetInt(s.currentKey, *s.current);
    PlayerPrefs::SetInt(s.highestKey, *s.highest);
}

void DataGame::AddBrain(int value) {
    // The count never wraps around: a sum past the integer range stops at its end.
    const std::int64_t sum = std::int64_t(brain) + value;
    // At the largest int, adding 1 leaves the count where it is. Zero is not a floor: 3 with -5
    // added gives -2.
    brain =
        int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Stored before the event goes out, so that a listener finds the new count both in the field
    // and in the store.
    PlayerPrefs::SetInt(DataKey::Brain, brain);
    if (Observer* bus = Observer::Instance()) bus->InvokeEvent(EventsKey::ON_BRAIN_UPDATE);
}

void DataGame::ClearInGameData() {
    PrefBatch batch;
    PlayerPrefs::SetInt(DataKey::Tip, 0);
    PlayerPrefs::SetInt(DataKey::AdAmountToSkip, 0);
}

namespace {

/// The stored value of `key`, or `lowest` (stored back, and logged) when the stored one is below it.
int AtLeast(const char* key, int fallback, int lowest) {
    // A missing key gives the fallback, which passes the test as long as it is not below `lowest`;
    // a new player is therefore not logged as an error.
    const int value = PlayerPrefs::GetInt(key, fallback);
    if (value >= lowest) return value;
    Log::Error("Progress: the stored ", key, " ", value, " would lock the game; ", lowest, " is used");
    PlayerPrefs::SetInt(key, lowest);
    return lowest;
}

}  // namespace

void DataGame::LoadData() {
    PrefBatch batch;  // what is mended below is stored back in one write
    // A new player stands on level 1 with a highest level of 0, that is, with nothing passed yet.
    currentMainLevel = PlayerPrefs::GetInt(DataKey::CurrentMainLevel, 1);
    currentSgLevel = PlayerPrefs::GetInt(DataKey::CurrentSgLevel, 1);
    currentEraseLevel = PlayerPrefs::GetInt(DataKey::CurrentEraseLevel, 1);
    // A negative highest level would lock every level; one above the mode's count still plays and is kept.
    highestMainLevel = AtLeast(DataKey::HighestMainLevel, 0, 0);
    highestSgLevel = AtLeast(DataKey::HighestSgLevel, 0, 0);
    highestEraseLevel = AtLeast(DataKey::HighestEraseLevel, 0, 0);
    // Follows the loading of the highest levels, because RecomputeUnlocks reads them.
    if (isCheat) {
        IsUnlockSgMode = true;
        IsUnlockEraseMode = true;
    } else {
        RecomputeUnlocks();
    }
    brain = PlayerPrefs::GetInt(DataKey::Brain, 0);
    // Completed skip adverts are 0 or 1; any other count would never reach the skip (and could overflow).
    if (const int skips = PlayerPrefs::GetInt(DataKey::AdAmountToSkip, 0); skips != 0 && skips != 1) {
        Log::Error("Progress: the stored ", DataKey::AdAmountToSkip, " ", skips, " is not 0 or 1; 0 is used");
        PlayerPrefs::SetInt(DataKey::AdAmountToSkip, 0);
    }
}

void DataGame::SaveData() {
    PrefBatch batch;
    PlayerPrefs::SetInt(DataKey::CurrentMainLevel, currentMainLevel);
    PlayerPrefs::SetInt(DataKey::CurrentSgLevel, currentSgLevel);
    PlayerPrefs::SetInt(DataKey::CurrentEraseLevel, currentEraseLevel);
    PlayerPrefs::SetInt(DataKey::HighestMainLevel, highestMainLevel);
    PlayerPrefs::SetInt(DataKey::HighestSgLevel, highestSgLevel);
    PlayerPrefs::SetInt(DataKey::HighestEraseLevel, highestEraseLevel);
    PlayerPrefs::SetInt(DataKey::Brain, brain);
    // RecomputeUnlocks reads these flags back, so a mode once saved as open stays open on later
    // loads.
    PlayerPrefs::SetInt(DataKey::UnLockSgMode, IsUnlockSgMode ? 1 : 0);
    PlayerPrefs::SetInt(DataKey::UnLockEraseMode, IsUnlockEraseMode ? 1 : 0);
}

}  // namespace lb
