// The poles, portals and lineside objects inside stations, by station layout.
#pragma once

#include <cstdint>

#include "scenery/station_objects/stato_oggetti_stazione.h"

// The pole walks of the station layouts: poles, wires, signals, boards and buildings.
void disegna_stazione7_paloni_oggetti();
void disegna_stazione760_paloni_oggetti();
void disegna_stazione460_paloni_oggetti();
void disegna_stazione24_paloni_oggetti();
void disegna_stazione23_paloni_oggetti();
void disegna_stazione2360_paloni_oggetti();
void disegna_stazionebu2_paloni_oggetti();
void disegna_stazionebu260_paloni_oggetti();
void disegna_stazionebu1_paloni_oggetti();

// The walks of layout 24 and of the bu1 layout for a station whose reference lies in a tunnel.
void disegna_stazione24_paloni_oggetti_galleria();
void disegna_stazionebu1_paloni_oggetti_galleria();

// Throat offset tables of the near span: the near-end laterals (m) of the four wires by the curve
// class of the last pole (the vicino_* tables), or a term added to one of them (the fn* tables).
void fnvdstb1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45, double& vicino_67);
void fnvdstb2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45, double& vicino_67);
void fnvdingressob1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                    double& vicino_67);
void fnvdingressob2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                    double& vicino_67);
void fnvdingresso2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                     double& vicino_67);
void fnvdingresso2b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                     double& vicino_67);
double fn301(int32_t& classe);
double fn302(int32_t& classe);
double fn401(int32_t& classe);
double fn402(int32_t& classe);

// The throat offset tables: by the curve class at the last pole, the near-span terms of the wires
// (the own wire's correction, the wire of tracks 2-3, of 4-5, of 6-7; metres).
void fnvdst_23_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45, double& vicino_67);
void fnvdst_23_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45, double& vicino_67);
void fnvdingresso_23_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67);
void fnvdingresso_23_2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                         double& vicino_67);
void fnvdingresso_23_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67);
void fnvdingresso_2360_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                          double& vicino_67);
void fnvdingresso_2360_2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                           double& vicino_67);
void fnvdingresso_2360_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                          double& vicino_67);
void fnvduscita_2360_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67);
