// The ground either side of the line: four zones (far left, near left, near right, far right), each
// coloured from its own table of ground changes along the line.
#pragma once

// Paints the four zones between the edges the track bed of the frame has just computed.
void disegna_suolo();
