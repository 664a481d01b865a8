// The preferences kept in the text table: texts 501 (view scroll offset), 503 (scroll buttons),
// 507 (brake-handle return), 627 (desk switch noises) and 651 (desk serial port).
#pragma once

// Applies the five preferences to the state and the menus.
void carica_preferenze();

// Writes the five preferences from the state and the menus into the text table.
void memorizza_preferenze();

// The Click of the menu item salva_preferenze: the preferences into the table and the table into
// "\help\testi.dat"; a file that cannot be written is reported and the old one kept.
void salva_preferenze_Click();
