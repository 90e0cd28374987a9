#pragma once

#include <QColor>

#include <span>

class QRadioButton;
class QWidget;

// Text colour of the chosen option of a group.
inline const QColor kChosenOptionColour(192, 0, 0);

// Shows which option of a group is chosen: its text in the chosen colour,
// the others in the button text colour of owner (the window holding them).
void ColourChosenOption(std::span<QRadioButton *const> options, int chosen, const QWidget *owner);
