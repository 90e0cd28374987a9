#pragma once

#include <QDialog>

class HCText;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "환경설정": the record of the own business place (office row 1), the
// business-wide options of amounts, cursor and payments, and the seal picture
// printed on tax invoices.
class FrmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit FrmOptions(QWidget *parent = nullptr);

    // Groups of controls whose changes wait to be saved.
    enum Group {
        OfficeGroup,
        VatGroup,
        DecimalsGroup,
        CursorGroup,
        AutoInCostGroup,
        GiroGroup,
        GroupCount
    };
    bool isMarked(Group group) const { return m_marked[group]; }

    QTabWidget *tabs() const { return m_tabs; }
    HCText *htField(int index) const { return m_htField[index]; }
    HCText *htQnt() const { return m_htQnt; }
    QRadioButton *optMath(int index) const;
    QRadioButton *optCur(int index) const;
    QRadioButton *optAInCost(int index) const;
    QRadioButton *optRound(int index) const;
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    QPushButton *btnApply() const { return m_btnApply; }
    QPushButton *btnCharge() const { return m_btnCharge; }
    QPushButton *cmdSeal() const { return m_cmdSeal; }
    QCheckBox *chkSeal() const { return m_chkSeal; }
    QLabel *imgPic() const { return m_imgPic; }
    QLabel *picSign() const { return m_picSign; }

    // Column of office behind each box, in box order.
    static QStringList OfficeColumns();
    // Byte limit of each box (0 = none).
    static int FieldLimit(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setReadingTabOrder();
    void buildUserTab(QWidget *page);
    void buildOptionTab(QWidget *page);
    void buildPrintTab(QWidget *page);
    void loadPage();
    // Reads the business place into its boxes, all of them or those the user
    // has not changed; false when it could not be read (its box said why).
    bool readOffice(bool keepEdited);
    void mark(Group group);
    void btnApply_Click();
    void btnOK_Click();
    void cmdSeal_Click();
    void LoadSealPicture();
    void checkBizNo();

    QTabWidget *m_tabs = nullptr;
    HCText *m_htField[16] = {};
    HCText *m_htQnt = nullptr;
    QButtonGroup *m_optMath = nullptr;
    QButtonGroup *m_optCur = nullptr;
    QButtonGroup *m_optAInCost = nullptr;
    QButtonGroup *m_optRound = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnApply = nullptr;
    QPushButton *m_btnCharge = nullptr;
    QPushButton *m_cmdSeal = nullptr;
    QCheckBox *m_chkSeal = nullptr;
    QLabel *m_imgPic = nullptr;
    QLabel *m_picSign = nullptr;
    bool m_marked[GroupCount] = {};
    bool m_loading = true;
    // The business place as stored is in the boxes; until then a save reads
    // it again first, so that boxes a failed read left empty never overwrite
    // it.
    bool m_officeRead = false;
    bool m_officeEdited[16] = {};
    QString m_lastDecimals;
};
