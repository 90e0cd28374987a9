/*
 * Recolours every radio button of a group so that only the one at index chosen stands out; an
 * index outside the group leaves all of them in the normal colour.
 */
#include "controls/OptionColour.h"

#include <QPalette>
#include <QRadioButton>

void ColourChosenOption(std::span<QRadioButton *const> options, int chosen, const QWidget *owner)
{
    const QColor normal = owner->palette().color(QPalette::ButtonText);
    for (size_t i = 0; i < options.size(); ++i) {
        QPalette p = options[i]->palette();
        p.setColor(QPalette::WindowText, int(i) == chosen ? kChosenOptionColour : normal);
        options[i]->setPalette(p);
    }
}
