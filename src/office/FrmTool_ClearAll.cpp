/*
 * Clears work data: ClearAllSteps lists named delete and reset statements, with optional customer,
 * product and supplier deletes, and RunClearAll runs them in one transaction, reporting progress
 * per step. ReservedRowStatements reads a table's INSERT statements from the bundled dbMain.sql
 * script, so the rows a new database starts with can be put back after their table is emptied.
 * FrmTool_ClearAll is the window that checks the administrator password and confirms. It then runs
 * the steps with a progress bar and afterwards tells an open trade window to show the cleared
 * data. The window deletes itself on close, and instance() reaches it while it exists.
 */
#include "office/FrmTool_ClearAll.h"

#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modPassword.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"
#include "trade/FrmTrade.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// Q_INIT_RESOURCE has to be called outside any namespace; it registers the resources so that the
// ':/dbMain.sql' path below can be opened.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace
{
// A QPointer, so it becomes null once the window is deleted on close, and instance() then returns
// nullptr.
QPointer<FrmTool_ClearAll> g_instance;

// A read of the clearing; false after the box of the failed statement, the
// busy message when another workstation holds the database.
bool readValue(const QString &sql, const QVariantList &values, QVariant *value)
{
    // TryGetValue reports success and, on failure, an error number and text; the number is passed
    // on as an int.
    bool ok = false;
    QString number, text;
    *value = TryGetValue(sql, &ok, &number, &text, values);
    if (!ok)
        ReportExecError(number.toInt(), text);
    return ok;
}
} // namespace

QStringList ReservedRowStatements(const QString &table)
{
    initResources();
    QFile file(QStringLiteral(":/dbMain.sql"));
    // An unreadable script gives no statements, and the table's step then holds only its delete.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString script = QString::fromUtf8(file.readAll());
    // Line comments are removed first, so a ';' inside one cannot split a statement and a comment
    // cannot stand before the INSERT at a statement's start.
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    script.remove(comment);
    // The trailing space keeps table 'custom' from matching a statement such as 'INSERT INTO
    // customer ...'.
    const QString head = QStringLiteral("INSERT INTO ") + table + QLatin1Char(' ');
    QStringList out;
    for (const QString &part : script.split(QLatin1Char(';'))) {
        // simplified() collapses line breaks and runs of spaces, so a statement written over
        // several lines still starts with the exact head.
        const QString statement = part.simplified();
        if (statement.startsWith(head, Qt::CaseInsensitive))
            out << statement;
    }
    return out;
}

QList<ClearStep> ClearAllSteps(bool customers, bool products, bool suppliers)
{
    auto step = [](const char *name, const char *sql) {
        return ClearStep{QString::fromUtf8(name), QString::fromUtf8(sql)};
    };
    // Nine fixed steps, run in this order. The transfer amounts are set to 0 rather than deleted,
    // and of stltypes only the rows with a code above 37 go.
    QList<ClearStep> steps = {
        step("구매내역", "DELETE FROM buy"),
        step("판매내역", "DELETE FROM sale"),
        step("세금계산서 상세", "DELETE FROM taxlist_d"),
        step("세금계산서", "DELETE FROM taxlist_m"),
        step("계정", "DELETE FROM accounts"),
        step("현금출납장", "DELETE FROM cashbook"),
        step("결제구분", "DELETE FROM stltypes WHERE code > 37"),
        step("이월금액", "UPDATE transfer SET amount = 0"),
        step("스케쥴", "DELETE FROM schedules"),
    };
    // The placeholder rows of code 1 go with the deletes and come back as a
    // new database holds them, in the same step.
    if (customers) {
        steps << step("판매처", "DELETE FROM custom");
        // Each restore is joined to the delete with ';' in the same step, and RunClearAll splits
        // them again. The delete and its restores therefore make one unit of progress and fail
        // under one name.
        for (const QString &sql : ReservedRowStatements(QStringLiteral("custom")))
            steps.last().sql += QStringLiteral(";") + sql;
    }
    if (suppliers) {
        steps << step("구매처", "DELETE FROM buystation");
        for (const QString &sql : ReservedRowStatements(QStringLiteral("buystation")))
            steps.last().sql += QStringLiteral(";") + sql;
    }
    // With all three flags set there are 12 steps: the nine fixed ones, then customers, suppliers
    // and products.
    if (products)
        steps << step("가스/시설", "DELETE FROM progas WHERE code > 2");
    return steps;
}

bool RunClearAll(const QList<ClearStep> &steps, const std::function<void(int)> &progress,
                 QString *failedStep)
{
    TransGuard guard;
    // A transaction that cannot begin returns false and leaves failedStep untouched.
    if (!guard.ok())
        return false;
    int done = 0;
    for (const ClearStep &s : steps) {
        // guard.ok() is checked after every statement, and the first failure returns before any
        // commit.
        for (const QString &sql : s.sql.split(QLatin1Char(';'))) {
            ExecSQL(sql);
            if (!guard.ok()) {
                if (failedStep)
                    *failedStep = s.name;
                return false;
            }
        }
        // progress receives the number of finished steps, 1 up to steps.size(), not of statements.
        if (progress)
            progress(++done);
    }
    // A failed commit is reported under the last step's name, or an empty name when there were no
    // steps.
    if (!guard.commit()) {
        if (failedStep)
            *failedStep = steps.isEmpty() ? QString() : steps.last().name;
        return false;
    }
    return true;
}

FrmTool_ClearAll *FrmTool_ClearAll::instance()
{
    return g_instance.data();
}

FrmTool_ClearAll::FrmTool_ClearAll(QWidget *parent) : QDialog(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("FrmTool_ClearAll"));
    setWindowTitle(QStringLiteral("작업전표 삭제"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing deletes the window, which also ends the m_failures count.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixelsX(6480), TwipsToPixelsY(5910));

    auto *layout = new QVBoxLayout(this);
    for (const QString &line :
         {QStringLiteral("- 삭제된 자료는 절대 복구할 수 없습니다."),
          QStringLiteral("- 거래처나 상품삭제와는 무관하게 모든전표가 삭제됩니다.")}) {
        auto *label = new QLabel(line, this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(p);
        layout->addWidget(label);
    }
    auto *boxes = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("판매처삭제"), QStringLiteral("가스/시설삭제"),
                                 QStringLiteral("구매처삭제")};
    // Index 0 is customers, 1 products and 2 suppliers, the argument order of ClearAllSteps in
    // btnDelete_Click; the row shows them in the order 0, 2, 1.
    for (int i = 0; i < 3; ++i) {
        chkDelItem[i] = new QCheckBox(captions[i], this);
        chkDelItem[i]->setObjectName(QStringLiteral("chkDelItem%1").arg(i));
    }
    for (int i : {0, 2, 1})
        boxes->addWidget(chkDelItem[i]);
    boxes->addStretch();
    layout->addLayout(boxes);

    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtLog->setFont(QFont(QStringLiteral("굴림"), 10));
    const QString b = QStringLiteral("    ");
    txtLog->setPlainText(QStringList{
        b, b + QStringLiteral("*작업전표 삭제란?"), QString(),
        b + QStringLiteral("입력된 구매처, 판매처, 가스/시설 , 매출내역을 "),
        b + QStringLiteral("한꺼번에 삭제하는 기능으로써"),
        b + QStringLiteral("테스트로 입력한 모든 자료를 삭제하는 등의 용도로 사용됩니다."),
        QString(),
        b + QStringLiteral("※가스/시설, 거래처등의 기초자료는 선택한 경우만 삭제됩니다."),
        b + QStringLiteral("※구매, 판매내역은 자동삭제 됩니다."), QString(),
        b + QStringLiteral("삭제목록은 아래와 같습니다."), QString(),
        b + QStringLiteral(" - 구매처, 판매처, 가스/시설 , 구매, 판매"),
        b + QStringLiteral(" - 현금출납장, 스케쥴"), QString(),
        b + QStringLiteral(" 이 기능은 관리자(ADMIN)만 처리가능합니다.")}
                             .join(QStringLiteral("\r\n")));
    layout->addWidget(txtLog, 1);

    auto *bottom = new QHBoxLayout;
    auto *pwdLabel = new QLabel(QStringLiteral("관리자 암호:"), this);
    htPwd = new HCText(this);
    htPwd->setObjectName(QStringLiteral("htPwd"));
    htPwd->setPasswordChar(QStringLiteral("*"));
    pwdLabel->setBuddy(htPwd);
    btnDelete = new QPushButton(QStringLiteral("삭제시작    "), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    {
        QFont f = btnDelete->font();
        f.setBold(true);
        btnDelete->setFont(f);
    }
    btnClose = new QPushButton(QStringLiteral("닫기 &C   "), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *button : {btnDelete, btnClose})
        button->setAutoDefault(false);
    bottom->addWidget(pwdLabel);
    bottom->addWidget(htPwd, 1);
    bottom->addWidget(btnDelete);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);

    // The tab order follows the displayed order of the boxes.
    setTabOrder(chkDelItem[0], chkDelItem[2]);
    setTabOrder(chkDelItem[2], chkDelItem[1]);
    setTabOrder(chkDelItem[1], txtLog);
    setTabOrder(txtLog, htPwd);
    setTabOrder(htPwd, btnDelete);
    setTabOrder(btnDelete, btnClose);

    connect(btnDelete, &QPushButton::clicked, this, &FrmTool_ClearAll::btnDelete_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Enter (13) in the password field starts the delete and is set to 0, so the field does
    // nothing more with it.
    connect(htPwd, &HCText::KeyPress, this, [this](int &key) {
        if (key == 13) {
            key = 0;
            btnDelete_Click();
        }
    });
}

FrmTool_ClearAll::~FrmTool_ClearAll() = default;

void FrmTool_ClearAll::btnDelete_Click()
{
    // A read that fails is no wrong password: the box says why and the
    // password stays to be tried again.
    QVariant stored, users;
    if (!readValue(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = ?"),
                   {QStringLiteral("00")}, &stored) ||
        !readValue(QStringLiteral("SELECT COUNT(*) FROM local_user WHERE code = ?"),
                   {QStringLiteral("00")}, &users))
        return;
    // Exactly one row with code '00' must exist and the typed password must verify against its
    // stored value; zero or several such rows count as a wrong password.
    const bool admin = users.toInt() == 1 && VerifyPassword(htPwd->Text(), stored.toString());
    if (!admin) {
        MsgInfo(QStringLiteral("관리자암호가 일치하지 않습니다."));
        SafeSetFocus(htPwd);
        // The count lives as long as the window: the third wrong password closes the window, and
        // closing deletes it.
        if (++m_failures >= 3)
            close();
        return;
    }
    // Any answer but yes leaves everything unchanged.
    if (MsgYesNo(QStringLiteral("정말로 삭제할까요?")) != vbYes)
        return;
    const QList<ClearStep> steps = ClearAllSteps(
        chkDelItem[0]->isChecked(), chkDelItem[1]->isChecked(), chkDelItem[2]->isChecked());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One unit per step, so the bar reaches its maximum just when the last step has run.
    ProgressBar1->setMaximum(int(steps.size()));
    ProgressBar1->setValue(0);
    // Repainted per statement; the event loop does not run inside the
    // transaction, so no click can write into it.
    QString failed;
    const bool ok = RunClearAll(
        steps,
        [this](int done) {
            ProgressBar1->setValue(done);
            ProgressBar1->repaint();
        },
        &failed);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ProgressBar1->setValue(0);
        // The failed step is named in brackets when RunClearAll supplied one.
        const QString step =
            failed.isEmpty() ? QString() : QStringLiteral("[") + failed + QStringLiteral("] ");
        MsgWarn(step + QStringLiteral("자료를 삭제하는 중 오류가 발생하여 아무 자료도 삭제하지 "
                                      "않았습니다."));
        return;
    }
    // An open trade window would go on showing what is gone.
    if (FrmTrade::exists())
        FrmTrade::instance()->ShowClearedData();
    MsgInfo(QStringLiteral("삭제가 완료되었습니다."));
    // After a successful clear the window closes, and with it the password and the checked boxes.
    close();
}
