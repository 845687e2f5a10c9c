// The skill screen: free skill points spent one at a time.
#pragma once

// The full screen; Esc leaves it. The caller redraws the game.
void SkillScreen();
// One free point into skill 1..16, with what that skill brings besides. False when no
// point is free or the skill stands at its limit: nothing changes then.
bool RaiseSkill(int skill);
