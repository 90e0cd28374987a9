/*
 * Edits the memo of one partner in a fixed-size dialog and writes it back to that partner's row.
 * The opener sets m_iCCode, m_iTradeMode and the text before exec. showEvent then titles the
 * dialog by mode, and SaveMemo stores the text as one line and copies it to the trade window's
 * memo panel. The memo box weighs text in bytes, counting a line break as two. It undoes a
 * keystroke or input-method edit that grows the text past the limit, and trims pasted text to the
 * room left.
 */
#include "trade/FrmMemo.h"

#include "controls/ButtonKeys.h"
#include "controls/modFrmCtrl.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modString.h"
#include "data/modTradeBalance.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"
#include "trade/FrmTrade.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The byte limit for what the user adds, as bytes() measures it.
constexpr int kMaxBytes = 90;

// The memo box: what the user types or pastes stops at the byte limit, with
// a line break counted as the two bytes it was stored as; text set by the
// program is taken whole.
class MemoBox : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        guarded([&] { QPlainTextEdit::keyPressEvent(event); });
    }
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        guarded([&] { QPlainTextEdit::inputMethodEvent(event); });
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source->hasText())
            return;
        const QString selected = textCursor().selectedText();
        // Pasting replaces the selection, so its bytes are freed: with 80 bytes in the box and 10
        // of them selected, 20 bytes may be pasted.
        const int room = kMaxBytes - bytes(toPlainText()) + bytes(selected);
        if (room <= 0)
            return;
        QString text = source->text();
        // A pasted CR LF pair becomes one line feed first; otherwise bytes() would turn its line
        // feed into a second pair and weigh the break as three bytes.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // Cut to what fits, counting line breaks as two bytes.
        QString fitted;
        for (const QChar ch : text) {
            // Each character is tried whole, so a character whose bytes would cross the limit is
            // left out, along with everything after it.
            if (bytes(fitted + ch) > room)
                break;
            fitted += ch;
        }
        if (!fitted.isEmpty())
            insertPlainText(fitted);
    }

private:
    static int bytes(QString text)
    {
        // selectedText() gives line breaks as paragraph separators, so a selection is weighed the
        // same way as the whole text.
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return LenB(text);
    }
    template <typename F> void guarded(F &&edit)
    {
        const QString before = toPlainText();
        const QTextCursor cursor = textCursor();
        edit();
        const QString after = toPlainText();
        // Only growth past the limit is undone, so a longer memo set by the program can still be
        // shortened. At 95 bytes a backspace to 94 stays, while typing to 96 is taken back.
        if (after != before && bytes(after) > kMaxBytes && bytes(after) > bytes(before)) {
            // Taken back: the text as it was, the cursor where it was.
            setPlainText(before);
            QTextCursor back(document());
            // Anchor and position both go back, so a selection made before the edit comes back
            // too.
            back.setPosition(cursor.anchor());
            back.setPosition(cursor.position(), QTextCursor::KeepAnchor);
            setTextCursor(back);
        }
    }
};
} // namespace

FrmMemo::FrmMemo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMemo"));
    setWindowTitle(QStringLiteral("고객메모"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    txtBigo = new MemoBox(this);
    txtBigo->setObjectName(QStringLiteral("txtBigo"));
    txtBigo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of typing a tab character into the memo.
    txtBigo->setTabChangesFocus(true);
    QFont f = txtBigo->font();
    f.setPointSizeF(11.25);
    txtBigo->setFont(f);
    txtBigo->setFixedSize(TwipsToPixelsX(4200, this), TwipsToPixelsY(1500, this));
    outer->addWidget(txtBigo);

    outer->addLayout(saveCloseBar(this, btnSave, btnClose));
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveMemo(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    EnterPressesFocusedButton(this);

    FormInit(this, true);
    txtBigo->clear();
}

void FrmMemo::showEvent(QShowEvent *event)
{
    // Titled here rather than in the constructor, because the opener sets m_iTradeMode after
    // building the dialog.
    setWindowTitle(m_iTradeMode == 0 ? QStringLiteral("구매처메모") : QStringLiteral("고객메모"));
    QDialog::showEvent(event);
}

bool FrmMemo::SaveMemo()
{
    QString memo = txtBigo->toPlainText();
    // The pair is replaced first, so that one break becomes one space and not two.
    memo.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar br : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::ParagraphSeparator),
                     QChar(QChar::LineSeparator)})
        memo.replace(br, QLatin1Char(' '));
    const QString table = PartnerTable(m_iTradeMode);
    // No partner (the grid held only its entry row) changes no row.
    const long n =
        m_iCCode == 0
            ? 0
            : ExecSQLBind(QStringLiteral("UPDATE %1 SET bigo = ? WHERE code = ?").arg(table),
                          {memo.isNull() ? QStringLiteral("") : memo, m_iCCode});
    // Zero also covers an update that matched no row.
    if (n <= 0) {
        MsgInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return false;
    }
    // Checked first, because instance() would build the trade window when none is open.
    if (FrmTrade::exists())
        FrmTrade::instance()->pnlName[6]->setText(memo);
    accept();
    return true;
}
