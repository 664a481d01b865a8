// Single sleepers close to a slow train: every sleeper of the running track and of the tracks
// beside it from about 23 m down to about 10 m ahead, two a metre, then the far sleeper bands.
#pragma once

// The plain line and the station layouts 24, 7, 760 and 460.
void traversine_vicine();

// The station layouts 23, 2360, bu2, bu260 and bu1: with the scale correction in curves and near
// the zone end, the station shifts and, on single-track stations, the second track on the first.
void traversine_vicine23();
