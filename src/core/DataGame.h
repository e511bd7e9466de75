// DataGame: the player's progress per mode and the brain count, kept in memory and written through.
#pragma once

#include "core/BaseData.h"
#include "core/GameMode.h"

namespace lb {

/// Every operation takes a GameMode; a value outside main, save and erase is handled as each one says.
class DataGame : public BaseData {
public:
    LB_OBJECT(DataGame, BaseData)
    static void Reflect(FieldsOf<DataGame>& f);

    /// The progress registered with the running data manager; none before it exists.
    static DataGame* Current();

    int brain = 0;
    int maxMainLevel = 40;
    int maxSgLevel = 20;
    int maxEraseLevel = 20;
    int currentMainLevel = 1;
    int currentSgLevel = 1;
    int currentEraseLevel = 1;
    int highestMainLevel = 0;
    int highestSgLevel = 0;
    int highestEraseLevel = 0;
    bool IsUnlockSgMode = false;
    bool IsUnlockEraseMode = false;
    /// Unlocks both modes at load, whatever the progress.
    bool isCheat = false;

    /// The mode's highest passed level is at least `level` (false for another mode value).
    bool IsPass(GameMode mode, int level) const;
    /// The mode has a level `level` (false for another mode value).
    bool CheckLevel(GameMode mode, int level) const;
    /// The mode's current level has reached its last (false for another mode value).
    bool IsMaxLevel(GameMode mode) const;
    /// The mode's current level (currentMainLevel for another mode value).
    int GetCurrentLevel(GameMode mode) const;
    /// The mode's highest passed level (0 for another mode value).
    int GetHighestLevel(GameMode mode) const;
    /// main: always; save and erase: their flags (true for another mode value).
    bool IsUnLockMode(GameMode mode) const;

    void OnSelectLevel(GameMode mode, int level);
    /// One level up, never past the last.
    void OnSelectNextlevel(GameMode mode);
    /// Raises the highest passed level (capped at the last), recomputes the unlocks, stores the mode.
    void OnPassLevel(GameMode mode, int level);
    /// Stores the mode's current level and its highest, in one write.
    void SaveLevel(GameMode mode);
    /// Adds (or, negative, spends) brains, stores them and posts "ON_BRAIN_UPDATE". Callers check the count
    /// before spending; the count may go below zero.
    void AddBrain(int value);
    /// Clears the tip and skip state of the level run.
    void ClearInGameData();

    /// Reads the progress keys. Values that would lock the game are mended, logged and stored back: a
    /// negative highest level becomes 0, a count of skip adverts other than 0 or 1 becomes 0. Everything
    /// else is taken as stored (a highest level above the mode's count included).
    void LoadData() override;
    /// Stores every progress key in one write.
    void SaveData() override;

private:
    struct ModeSlots {
        int* current;
        int* highest;
        int max;
        const char* currentKey;
        const char* highestKey;
    };
    /// The per-mode triple; current and highest are null for another mode value.
    ModeSlots Slots(GameMode mode) const;
    void RecomputeUnlocks();
};

}  // namespace lb
