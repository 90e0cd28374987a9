/*
 * Builds a modal editor for one name-and-section row of the table its Kind names, which either
 * inserts the row (mode 1) or updates the row whose code setCCode loaded (mode 2). A caller sets
 * the mode first. For editing it calls setCCode and shows the dialog only when that returns true,
 * and setCallForm names the list that Save reports the stored row to. Save checks the name, writes
 * inside a transaction guard, updates m_code and informs the linked list. It then closes, or
 * clears the name for another entry when the continue box is checked. F2 reaches Save from the
 * dialog and from the section list, where Enter and the arrow keys move focus instead.
 */
#include "office/CashEditDialog.h"

#include "controls/ButtonKeys.h"
#include "controls/HCText.h"
#include "controls/KeyCodes.h"
#include "controls/modFrmCtrl.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modWriteEnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

CashEditDialog::CashEditDialog(const Kind &kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto *grid = new QGridLayout(this);
    auto *secLabel = new QLabel(kind.sectionLabel, this);
    cmbGubun = new QComboBox(this);
    cmbGubun->setObjectName(QStringLiteral("cmbGubun"));
    cmbGubun->addItems(kind.sections);
    auto *nameLabel = new QLabel(kind.nameLabel, this);
    htField = new HCText(this);
    htField->setObjectName(QStringLiteral("htField"));
    // Capped at 50 characters, the same limit Save applies with left(50) before writing.
    htField->QLineEdit::setMaxLength(50);
    htField->setIMEMode(10);
    secLabel->setBuddy(cmbGubun);
    nameLabel->setBuddy(htField);
    ChkContinueAdd = new QCheckBox(kind.continueText, this);
    ChkContinueAdd->setObjectName(QStringLiteral("ChkContinueAdd"));
    btnSave = new QPushButton(QStringLiteral("저장 F2"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Auto-default is off on both buttons, so the dialog itself never turns Enter into a press of
    // either one.
    for (QPushButton *b : {btnSave, btnClose}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(75);
    }
    grid->addWidget(secLabel, 0, 0);
    grid->addWidget(cmbGubun, 0, 1);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(htField, 1, 1, 1, 2);
    grid->addWidget(ChkContinueAdd, 2, 0, 1, 2);
    auto *bar = new QHBoxLayout;
    bar->addWidget(btnSave);
    bar->addWidget(btnClose);
    grid->addLayout(bar, 2, 2);
    grid->setColumnStretch(1, 1);
    // Kind widths are in twips at 15 per pixel here, e.g. 4500 twips gives a minimum width of 300
    // pixels; the fixed-size constraint then sizes the window to its layout.
    setMinimumWidth(kind.widthTwips / 15);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(cmbGubun, htField);
    setTabOrder(htField, ChkContinueAdd);
    setTabOrder(ChkContinueAdd, btnSave);
    setTabOrder(btnSave, btnClose);

    connect(btnSave, &QPushButton::clicked, this, &CashEditDialog::Save);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The filter lets the section list turn F2, Enter and the arrow keys into a save or a focus
    // move, and lets Enter on the continue box move on.
    cmbGubun->installEventFilter(this);
    ChkContinueAdd->installEventFilter(this);
    EnterPressesFocusedButton(this);
}

void CashEditDialog::setMode(int mode)
{
    // Any mode other than 1 or 2 is stored but leaves the caption set in the constructor.
    m_mode = mode;
    if (mode == 1)
        setWindowTitle(m_kind.newCaption);
    else if (mode == 2)
        setWindowTitle(m_kind.editCaption);
}

void CashEditDialog::setSectionIndex(int index)
{
    cmbGubun->setCurrentIndex(index);
}

bool CashEditDialog::setCCode(qint64 code)
{
    m_code = code;
    // Editing an existing row never continues with a new one, so the box is cleared and hidden;
    // Save checks its visibility as well as its state.
    ChkContinueAdd->setChecked(false);
    ChkContinueAdd->hide();
    // With a section base of 1 the section list cannot take focus while editing.
    if (m_kind.sectionBase == 1)
        cmbGubun->setFocusPolicy(Qt::NoFocus);
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs,
                                         QStringLiteral("SELECT name, section FROM ") +
                                             m_kind.table + QStringLiteral(" WHERE code = ?"),
                                         {code});
    if (rows.failed())
        return false;
    // When no row has that code, the name is blanked but the dialog still counts as loaded.
    if (rows.value() == 0) {
        htField->setText(QString());
        return true;
    }
    htField->setText(rs.Text(QStringLiteral("name")));
    // Stored sections start at sectionBase, so with base 1 a stored section of 3 selects list
    // index 2.
    cmbGubun->setCurrentIndex(rs.Fields(QStringLiteral("section")).toInt() - m_kind.sectionBase);
    return true;
}

void CashEditDialog::Save()
{
    // CheckRequired gets the label without a leading '*' and without spaces, e.g. '* Account Name'
    // becomes 'AccountName'; a true result stops the save.
    if (CheckRequired(htField,
                      m_kind.nameLabel.mid(m_kind.nameLabel.startsWith(QLatin1Char('*')) ? 1 : 0)
                          .remove(QLatin1Char(' ')),
                      false))
        return;
    const QString name = htField->Text().left(50);
    // The inverse of setCCode's mapping: index 2 with base 1 is stored as 3.
    const int section = cmbGubun->currentIndex() + m_kind.sectionBase;
    const QString failed = QStringLiteral("자료를 저장하는 중 오류가 발생했습니다.");
    // An edit without a loaded code is refused before any transaction starts.
    if (m_mode == 2 && m_code == -1) {
        MsgWarn(m_kind.codeError);
        return;
    }
    // For an insert this is replaced by the new identity; for an update it stays the loaded code.
    qint64 code = m_code;
    {
        TransGuard guard;
        long n = 0;
        if (guard.ok()) {
            if (m_mode == 1) {
                n = ExecSQLBind(QStringLiteral("INSERT INTO ") + m_kind.table +
                                    QStringLiteral(" (name, section) VALUES (?, ?)"),
                                {name, section});
                // The code this insert produced, never the highest of the table.
                if (n > 0)
                    code = LastIdentity();
            } else {
                n = ExecSQLBind(QStringLiteral("UPDATE ") + m_kind.table +
                                    QStringLiteral(" SET name = ?, section = ? WHERE code = ?"),
                                {name, section, m_code});
            }
        }
        // A failed begin, statement or commit has said why in its own box
        // (the busy message while another workstation holds the database).
        const WriteEnd end = FinishWrite(guard, code > 0 ? n : 0);
        if (end != WriteEnd::Stored) {
            if (end == WriteEnd::NoRow)
                MsgWarn(failed);
            return;
        }
    }
    // Stored so that CCode() returns the saved row's code once the dialog has closed.
    m_code = code;
    // The list hears of the row before the dialog closes or is cleared, with bAdd true for an
    // insert.
    if (m_callForm)
        m_callForm->LinkUpdateRecord(code, name, section, m_mode == 1);
    ShowNimbel(QStringLiteral("자료가 저장되었습니다."), 500);
    // Continuing applies only while the box is shown, which is never after setCCode: the section
    // stays and the name is emptied for the next entry.
    if (ChkContinueAdd->isVisible() && ChkContinueAdd->isChecked()) {
        htField->setText(QString());
        htField->setFocus();
        return;
    }
    accept();
}

void CashEditDialog::keyPressEvent(QKeyEvent *event)
{
    // F2 saves wherever the key reaches the dialog itself; on the section list the event filter
    // catches it first.
    if (event->key() == Qt::Key_F2) {
        Save();
        return;
    }
    // Only the close button closes the dialog.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool CashEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    // EnterMovesOnFromTickBox handles keys on the continue box, and a true result means it
    // consumed the event.
    if (watched == ChkContinueAdd && EnterMovesOnFromTickBox(watched, event))
        return true;
    if (watched == cmbGubun && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F2) {
            Save();
            return true;
        }
        // Enter and Right move to the next widget instead of acting on the list, and Left moves to
        // the previous one; Up and Down still reach the list.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Right) {
            focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Left) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
