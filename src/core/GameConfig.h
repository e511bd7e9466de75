// GameConfig: the reward constants.
#pragma once

namespace lb {

struct GameConfig {
    /// Brains for the first pass of a level; the result popup shows "+" and this number.
    static constexpr int BrainPerLevel = 10;
    // The remaining amounts are kept for reference; the flow uses its own literal amounts.
    static constexpr int BrainInShop = 50;
    static constexpr int BrainInGame = 50;
    static constexpr int BrainInWinGame = 50;
    static constexpr int BrainInTip = 50;
};

}  // namespace lb
