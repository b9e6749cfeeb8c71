#pragma once

// The console's twelve score and penalty boxes with the cell each drives on the board,
// by name, in the order the bout start clears them: per side two waza-ari, then chui
// and genten 1 to 3. Names only, so that the model of both windows shares the list.

#include <array>

namespace ScoreBoxes {

struct Box
{
    const char *box;
    const char *shape; // the cell's fill
    const char *label; // the cell's word
    bool wazaAri;      // lit white, unlit text dim grey; a penalty: lit red, unlit dim red
};

inline constexpr std::array<Box, 12> kAll{{
    {"ChBox_siro_vadza_ari_1", "S_siro_Vadza_ari_1", "L_siro_Vadza_ari_1", true},
    {"ChBox_siro_vadza_ari_2", "S_siro_Vadza_ari_2", "L_siro_Vadza_ari_2", true},
    {"ChBox_siro_chui", "S_siro_Chui", "L_siro_Chui", false},
    {"ChBox_siro_Genten_1", "S_siro_Genten_1", "L_siro_Genten_1", false},
    {"ChBox_siro_Genten_2", "S_siro_Genten_2", "L_siro_Genten_2", false},
    {"ChBox_siro_Genten_3", "S_siro_Genten_3", "L_siro_Genten_3", false},
    {"ChBox_aka_vadza_ari_1", "S_aka_Vadza_ari_1", "L_aka_Vadza_ari_1", true},
    {"ChBox_aka_vadza_ari_2", "S_aka_Vadza_ari_2", "L_aka_Vadza_ari_2", true},
    {"ChBox_aka_chui", "S_aka_Chui", "L_aka_Chui", false},
    {"ChBox_aka_Genten_1", "S_aka_Genten_1", "L_aka_Genten_1", false},
    {"ChBox_aka_Genten_2", "S_aka_Genten_2", "L_aka_Genten_2", false},
    {"ChBox_aka_Genten_3", "S_aka_Genten_3", "L_aka_Genten_3", false},
}};

} // namespace ScoreBoxes
