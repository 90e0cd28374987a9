#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class SpreadGrid;

// "Change Header/Footer Attributes": the header or footer of the grid print
// under way in a grid of lines with a left, centre and right part, each with
// its own font or the page number. Writes back to the grid only, for this
// print.
class FrmSPPrint_HeaderFooter : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSPPrint_HeaderFooter(QWidget *parent = nullptr);

    QRadioButton *optHeader = nullptr; // "Header Text"
    QRadioButton *optFooter = nullptr; // "FooterText"
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdReset = nullptr;   // "Reset Text"
    QPushButton *cmdDefault = nullptr; // "기본값"
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    SpreadGrid *sprEdit = nullptr;

    void InitSpread();
    void GetHeaderDetail(const QString &detailtext);
    void AddCellData(int Col);
    QString GetCellData(int Col, int Row) const;
    void SaveConfiguration();

    static const QString PageNumberText; // "<Page Number>"

private:
    struct Font {
        QString name;
        qint16 size = 0;
        bool bold = false, italic = false, underline = false, strike = false;
    };

    void setPageNumberCell(int col, int row);
    void setTextCell(int col, int row);
    void onApplyTo();
    void onReset();
    void onFontButton(int col, int row);
    void onRightClick();
    void ensureLines(int lines);

    Font m_current;
    Font m_slots[10];
    int m_line = 1;
    int m_lines = 0; // lines laid out
};
