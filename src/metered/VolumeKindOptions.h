#pragma once

class HCCombo;

// The kind options of the metered windows: 0 ordinary customers, 1 flats of
// a building, 2 all.
//
// The building box as a kind leaves it: ordinary customers disable it;
// flats enable it and choose the first building when there is one; all
// disables it and clears the choice. The box sends no Click meanwhile.
void SetBuildingBoxByKind(HCCombo *buildings, int kind);
