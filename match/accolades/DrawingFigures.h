#pragma once
// The drawer's figures of one turn, from its canvas's counters into its accolade report:
// clears, undos, erasures, gravity bounces and shortcut uses when above 0, whether it made
// a palette, and the time until its first stroke (always).
#include "drawing/canvas/CanvasServices.h"
#include "match/accolades/AccoladeMessages.h"

namespace scrivora {

inline void AddDrawingFigures(AccoladeMessages::ClientAccoladeData& data, const DrawModuleAccoladeTracker& t) {
    auto& ints = data.Ints;
    if (t.NrOfClears > 0) ints.insert_or_assign(AccoladeEnum::Draw_ClearedMostOften_SingleRound, t.NrOfClears);
    if (t.NrOfUndos > 0) ints.insert_or_assign(AccoladeEnum::Draw_Undo_Most_SingleRound, t.NrOfUndos);
    if (t.NrOfErases > 0) ints.insert_or_assign(AccoladeEnum::Draw_Erase_Most_SingleRound, t.NrOfErases);
    if (t.MaxGravityBounces > 0)
        ints.insert_or_assign(AccoladeEnum::Draw_Gravity_Bouncer_SingleRound, t.MaxGravityBounces);
    if (t.NrOfShortcutUses > 0)
        ints.insert_or_assign(AccoladeEnum::Draw_Tools_ShortcutUser_TotalGame, t.NrOfShortcutUses);
    if (t.CreatedAPalette) data.Bools.insert_or_assign(AccoladeEnum::Draw_Tools_Artist, true);
    data.Floats.insert_or_assign(AccoladeEnum::Draw_TookTheirTimeToPlan_SingleRound, t.ElapsedTimeOnFirstDraw);
}

}  // namespace scrivora
