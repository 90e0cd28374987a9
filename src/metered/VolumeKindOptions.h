#pragma once

class HCCombo;

// The kind options of the metered windows: 0 ordinary customers, 1 flats of
// a building, 2 all.
//
// The building box as a kind leaves it: ordinary customers disable it;
// flats enable it and choose the first building when there is one; all
// disables it and clears the choice. The box sends no Click meanwhile.
void SetBuildingBoxByKind(HCCombo *buildings, int kind);

// Fills the building box: "전체" (no code), then every building by code and
// name, the first building chosen when there is one; then, for a kind of
// 0-2, as that kind leaves it. The box sends no Click meanwhile (the caller
// queries its list). False after the box of a failed read, "전체" alone.
bool LoadBuildingBox(HCCombo *buildings, int kind = -1);
