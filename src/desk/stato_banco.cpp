/*
 * Defines the one shared desk state, which starts with the link lost.
 */
#include "desk/stato_banco.h"

StatoBanco stato_banco;
