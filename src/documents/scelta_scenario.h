// The choice of a scenario during a run: the chooser frame Frame1 with its file list File1, the
// chosen name Label7 and the buttons Command4 (confirm) and Command5 (cancel). The chart archive
// opens the same chooser with zona_modo above 0; its confirmation then shows the chosen chart.
#pragma once

// The File menu's item: opens the chooser on the scenario files of "\scenari".
void scegli_percorso_treno_Click();
// A name chosen in the list: shown under it.
void File1_Click();
// A double click on a name confirms it.
void File1_DblClick();
// Confirms the chosen file: loads the scenario, or shows the chart of the archive.
void Command4_Click();
// Closes the chooser without a choice.
void Command5_Click();
