// Rebuilding the scenario state at the train's position as if the train had run there from the
// line's start: weather, colours, bridges ahead, track count, permissions, sounds, background
// sound zones, catenary poles, sky, and the reset of one-shot scenes and per-zone state.
#pragma once

void scenario_stabilizza();
