/*
 * Dialog that sets how many months back a partner's trade rows are listed. The constructor builds
 * the labels and an editable combo box, then LoadTradeTerm fills the list and puts the stored
 * period into the box; when the option cannot be read, the box shows the running g_iTradeTerm
 * instead. followBox turns the box text into months through TermMonths and refreshes the labels
 * whenever an item is chosen or the box loses focus. SaveTradeTerm refuses texts that TermMonths
 * rejects, writes the text to the option and sets g_iTradeTerm to the negated months before
 * closing.
 */
#include "trade/FrmTradeTerm.h"

#include "controls/ButtonKeys.h"
#include "controls/modDate.h"
#include "controls/modFrmCtrl.h"
#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "data/modOptions.h"
#include "frames/RegisterWidgets.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace
{
const QString kOption = QStringLiteral("거래내역기간");
// Largest accepted period; TermMonths returns one more than this for any larger or over-long
// number, so its callers only ever see values up to 1201.
constexpr int kMaxMonths = 1200;
const QString kRefused =
    QStringLiteral("조회기간은 \"전체\" 또는 1200 이하의 정수(개월 수)로만 설정할 수 있습니다.");
} // namespace

FrmTradeTerm::FrmTradeTerm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTradeTerm"));
    setWindowTitle(QStringLiteral("조회기간 설정"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *help = new QGroupBox(QStringLiteral(" 도움말 "), this);
    auto *helpLines = new QVBoxLayout(help);
    for (const QString &line :
         {QStringLiteral("1. 구매, 판매 조회시"), QStringLiteral("2. 구매, 판매 등록시"),
          QStringLiteral("*거래처의 거래내역을 조회하는 기간을 설정")})
        helpLines->addWidget(new QLabel(line, help));
    outer->addWidget(help);

    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblNowDate = new QLabel(this);
    lblNowDate->setObjectName(QStringLiteral("lblNowDate"));
    lblTerm = new QLabel(this);
    lblTerm->setObjectName(QStringLiteral("lblTerm"));
    lblTerm->setMinimumWidth(TwipsToPixelsX(4200, this));
    for (QLabel *l : {lblDate, lblNowDate, lblTerm})
        outer->addWidget(l);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("기간설정:"), this));
    cmbDate = new QComboBox(this);
    cmbDate->setObjectName(QStringLiteral("cmbDate"));
    cmbDate->setEditable(true);
    // NoInsert keeps typed text out of the list, so the six items LoadTradeTerm adds stay the only
    // ones.
    cmbDate->setInsertPolicy(QComboBox::NoInsert);
    QFont f = cmbDate->font();
    f.setPointSizeF(11.25);
    cmbDate->setFont(f);
    cmbDate->setMinimumWidth(TwipsToPixelsX(1200, this));
    row->addWidget(cmbDate);
    row->addWidget(new QLabel(QStringLiteral("개월"), this));
    row->addStretch(1);
    outer->addLayout(row);

    outer->addLayout(saveCloseBar(this, btnSave, btnClose));

    // Choosing a list item refreshes the labels at once; typed text is only followed when the box
    // loses focus (see eventFilter).
    connect(cmbDate, &QComboBox::activated, this, [this] { followBox(); });
    // The box gets the keys and the focus; its line edit hears them too.
    cmbDate->installEventFilter(this);
    cmbDate->lineEdit()->installEventFilter(this);
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveTradeTerm(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    EnterPressesFocusedButton(this);

    // Runs last because it fills cmbDate and the labels built above.
    LoadTradeTerm();
}

int FrmTradeTerm::TermMonths(const QString &text, bool *ok)
{
    // As g_iTradeTerm is read at start-up: the number of "-" + text, so a
    // text with a sign of its own stands for the whole history.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d*)(?:\\.(\\d*))?"));
    const QString trimmed = text.trimmed();
    const auto m = re.match(trimmed);
    const QString whole = m.captured(1);
    const QString fraction = m.captured(2);
    bool good = true;
    qint64 months = 0;
    // Only a text with no digits before or after a point (such as the first list item, or "-3")
    // skips this block and means 0, the whole history, with ok true.
    if (!whole.isEmpty() || !fraction.isEmpty()) {
        QString digits = whole;
        // Leading zeros are dropped first, so "0012" counts as 2 digits, not 4; one zero is kept,
        // so "000" reads as 0.
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        // More than five digits can never be a period the dialog stores, so the value is pinned at
        // 1201 rather than parsed, where a very long number would not fit.
        if (digits.size() > 5) {
            good = false;
            months = kMaxMonths + 1;
        } else {
            months = digits.toLongLong();
        }
        // Only a fraction with a nonzero digit is refused: "3.0" and "3." stay 3 with ok true,
        // while "12.5" gives 13 and "12.4" gives 12, both with ok false.
        if (fraction.contains(QRegularExpression(QStringLiteral("[1-9]")))) {
            good = false;
            // Shown as start-up would take it: rounded half away from zero.
            if (fraction.at(0) >= QLatin1Char('5'))
                ++months;
        }
        // Example: "1300" gives 1300 here, so ok is false and 1201 is returned.
        if (months > kMaxMonths)
            good = false;
    }
    if (ok)
        *ok = good;
    return int(qMin<qint64>(months, kMaxMonths + 1));
}

void FrmTradeTerm::LoadTradeTerm()
{
    cmbDate->clear();
    cmbDate->addItems({QStringLiteral("전체"), QStringLiteral("1"), QStringLiteral("3"),
                       QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("24")});
    const Read<QString> stored = GetOption(kOption, QStringLiteral("12"));
    m_termRead = stored.ok();
    // g_iTradeTerm holds the period negated (see SaveTradeTerm), so negating it again gives the
    // months the program runs with.
    const int months = stored.ok() ? TermMonths(stored.value()) : -g_iTradeTerm;
    cmbDate->setEditText(QString::number(months));
    // Remembered so SaveTradeTerm can tell whether the user changed a box that shows the running
    // period instead of the stored one.
    m_shownText = cmbDate->currentText();
    followBox();
    adjustSize();
    FormInit(this, true);
}

void FrmTradeTerm::ShowTradeTerm(int months)
{
    const QDate today = Clock::today();
    lblNowDate->setText(QStringLiteral("오늘날짜 : ") + DateText(today));
    if (months == 0) {
        lblDate->setText(QStringLiteral("기간설정 : 전체"));
        lblTerm->setText(QStringLiteral("조회기간 : 전체"));
        return;
    }
    lblDate->setText(QStringLiteral("기간설정 : ") + QString::number(months) +
                     QStringLiteral("개월"));
    // QDate::addMonths keeps the day where it can and otherwise takes the month's last day, so 3
    // months before the 31st of May starts on the last day of February.
    lblTerm->setText(QStringLiteral("조회기간 : ") + DateText(today.addMonths(-months)) +
                     QStringLiteral(" ~ ") + DateText(today));
}

void FrmTradeTerm::followBox()
{
    bool ok = true;
    const int months = TermMonths(cmbDate->currentText(), &ok);
    if (ok) {
        ShowTradeTerm(months);
        return;
    }
    // A period the dialog will not store has no date range.
    ShowTradeTerm(0);
    // Overwrites the whole-history captions that ShowTradeTerm(0) set, keeping only its today
    // label, and echoes the refused text.
    lblDate->setText(QStringLiteral("기간설정 : ") + cmbDate->currentText().trimmed());
    lblTerm->setText(QStringLiteral("조회기간 : 설정할 수 없는 기간입니다."));
}

bool FrmTradeTerm::SaveTradeTerm()
{
    if (!m_termRead) {
        // The period could not be read when the dialog opened: a box the
        // user left as it was takes the stored period, never the one shown
        // in its place.
        const Read<QString> stored = GetOption(kOption, QStringLiteral("12"));
        // A failed read ends the save with nothing written and the dialog open; m_termRead stays
        // false, so the next save reads again.
        if (stored.failed())
            return false;
        m_termRead = true;
        // Example: the box showed 6 from g_iTradeTerm and the stored text reads as 12; an
        // untouched box becomes 12 before the checks below, while any edited text is kept.
        if (cmbDate->currentText() == m_shownText) {
            cmbDate->setEditText(QString::number(TermMonths(stored.value())));
            followBox();
        }
    }
    const QString text = cmbDate->currentText();
    bool ok = true;
    const int months = TermMonths(text, &ok);
    if (!ok) {
        MsgInfo(kRefused);
        cmbDate->setFocus();
        return false;
    }
    // A write that failed has shown its box: the period stays as it was and
    // the dialog stays open.
    if (!SaveOption(kOption, text))
        return false;
    // The option keeps the text as typed and start-up reads it by the same rule, so the negated
    // months set here match what the next start takes.
    g_iTradeTerm = -months;
    ShowNimbel(QStringLiteral("자료가 저장되었습니다."), 500, 1, 0xFFFF00);
    accept();
    return true;
}

bool FrmTradeTerm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbDate || watched == cmbDate->lineEdit()) {
        // Losing focus is the point where typed text is checked and the labels follow it.
        if (event->type() == QEvent::FocusOut) {
            followBox();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter moves on as Tab does.
                SendTabKey(false);
                // Returning true consumes the key, so neither the box nor the dialog acts on it.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
