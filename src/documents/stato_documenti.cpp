/*
 * Defines the single shared instance, which starts with its members' default values.
 */
#include "documents/stato_documenti.h"

StatoDocumenti stato_documenti;
