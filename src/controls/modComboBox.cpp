#include "controls/modComboBox.h"

#include "data/modMsgBox.h"
#include "platform/Twips.h"

#include <cmath>
#include <QAbstractItemView>
#include <QComboBox>

namespace
{
// Twips to whole pixels as the screen's window moves take them: both sides
// rounded, then divided without remainder.
int wholePixels(double twips, double twipsPerPixel)
{
    const long tpp = std::lround(twipsPerPixel);
    return tpp > 0 ? int(std::lround(twips) / tpp) : 0;
}
} // namespace

void CmbSetSize(QComboBox *combo, int dropWidth, int height)
{
    if (!combo) {
        ReportProcError(QStringLiteral("91"),
                        QStringLiteral("Object variable or With block variable not set"),
                        QStringLiteral("CmbSetSize"), QStringLiteral("modComboBox"));
        return;
    }
    const int widthPx = wholePixels(dropWidth, TwipsPerPixelX(combo));
    const int heightPx = wholePixels(height, TwipsPerPixelY(combo));
    QAbstractItemView *view = combo->view();
    view->setMinimumWidth(widthPx);
    // The opened list gets what is left of the height below the closed box.
    const int listHeight = heightPx - combo->sizeHint().height();
    const int row = qMax(1, view->sizeHintForRow(0) > 0 ? view->sizeHintForRow(0)
                                                        : combo->fontMetrics().height() + 2);
    combo->setMaxVisibleItems(qMax(1, listHeight / row));
}
