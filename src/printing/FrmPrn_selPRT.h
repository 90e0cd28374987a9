#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// "프린터 드라이버 선택": picks the printer of one document kind (tax invoice,
// trade statement, general A4, ...) from the installed printers, or the
// system default, and stores the choice under "Config" / kind name +
// "_Printer" in the program's settings. Opened modally after InitForm.
class FrmPrn_selPRT : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPrn_selPRT(QWidget *parent = nullptr);

    // Sets the document kind (0 "세금계산서", 1 "거래명세표", 2 "DM", 3 "A4일반",
    // 4 "영수증", 10 the name given) and preselects its stored printer.
    void InitForm(int PrnKind, const QString &sECTName = QString());
    QString kindName() const { return m_kindName; }

    // The name of a document kind; sECTName for kind 10.
    static QString KindName(int PrnKind, const QString &sECTName = QString());
    // The settings key of a kind's printer: its name + "_Printer".
    static QString SettingKey(const QString &kindName);

    QListWidget *List1 = nullptr;
    QPushButton *btnDefaultPrn = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectDevice(const QString &deviceName);
    void choose(const QString &deviceName);

    QString m_kindName;
};
