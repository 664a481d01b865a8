// The throat offset tables: the near ends (m, positive to the right) of the near span's wires
// where the train stands in the throat or the body of a station, by the signed curve class of the
// last pole position. A four-value table writes vicino_01, vicino_23, vicino_45 and vicino_67 (some
// leave the last as they find it); the single-value tables give a term of vicino_23 (fn301, fn302)
// or of vicino_67 (fn401, fn402).
#pragma once

#include <cstdint>

void fnvdingressob1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                    double& vicino_67);
void fnvdingresso2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                     double& vicino_67);
void fnvdingressob2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                    double& vicino_67);
void fnvdingresso2b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                     double& vicino_67);
void fnvdstb1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
              double& vicino_67);
void fnvdstb2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
              double& vicino_67);
void fnvdingresso_23_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67);
void fnvdingresso_23_2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                         double& vicino_67);
void fnvdingresso_23_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67);
void fnvdst_23_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                  double& vicino_67);
void fnvdst_23_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                  double& vicino_67);
void fnvdingresso_2360_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                          double& vicino_67);
void fnvdingresso_2360_2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                           double& vicino_67);
void fnvdingresso_2360_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                          double& vicino_67);
void fnvduscita_2360_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67);
double fn301(int32_t& classe);
double fn302(int32_t& classe);
double fn401(int32_t& classe);
double fn402(int32_t& classe);
