#pragma once

#include <memory>
#include <QDialog>
#include <QIcon>
#include <QPointer>

#include "printing/GridPreviewWidget.h"
#include "printing/GridPrintEngine.h"

class SpreadGrid;

// "스프레드 인쇄 미리보기": the grid of the current print page by page, with a
// strip of buttons (Next, Previous, Zoom, Print, Setup, the page count,
// Close). The preview only reads the grid: merged blocks of the first column
// break where a page begins because the print lays out merges page by page,
// so the window's grid, its widths and its layout file stay as they were.
class FrmSPPrint_Preview : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSPPrint_Preview(QWidget *parent = nullptr);
    ~FrmSPPrint_Preview() override;

    // The preview that is open, if any.
    static FrmSPPrint_Preview *current();

    // True once the print dialog has printed.
    bool m_bPrintedOK = false;

    void SetupToolbar();
    void DisableButton(int Col, int idx);
    void EnableButton(int Col, int idx);
    void UpdatePageCount();

    // Lays the pages out again and renews the page count, as on every return
    // to the window (after the page setup or the print dialog).
    void Activate();

    SpreadGrid *toolbar() const { return m_strip; }
    GridPreviewWidget *preview() const { return m_preview; }
    GridPrintEngine *engine() const { return m_engine.get(); }
    // Clicks a button of the strip by its column.
    void clickButton(int col);

    // Button columns of the strip.
    enum {
        ColNext = 2,
        ColPrevious = 4,
        ColZoom = 6,
        ColPrint = 8,
        ColSetup = 10,
        ColPages = 14,
        ColClose = 16
    };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onButton(int col, int row, int buttonDown);
    void onTip(int col, int row, bool &showTip, QString &tipText);

    SpreadGrid *m_strip = nullptr;
    GridPreviewWidget *m_preview = nullptr;
    std::unique_ptr<GridPrintEngine> m_engine;
    QPointer<SpreadGrid> m_grid;
    QIcon m_pictures[11];
    bool m_loaded = false;
};
