#pragma once

class QComboBox;

// Sizes the drop-down list of a combo box: the list opens at least dropWidth
// wide, and height is the height of the closed box and its opened list
// together (both in twips).
void CmbSetSize(QComboBox *combo, int dropWidth, int height);
