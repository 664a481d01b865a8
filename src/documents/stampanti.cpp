// The printers the program can print on.
#include "documents/documenti.h"
#include "platform/printing.h"

int numero_stampanti() { return platform::printer_count(); }
