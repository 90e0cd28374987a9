/*
 * Provides a modal list window over one table of code, name and section rows, whose columns, row
 * filling and result text come from a subclass through the pure virtual members. Radio options
 * choose a section filter and m_findWord a name filter. RefreshSheet builds the query from both
 * and refills the grid, first once the window is shown and again when an option is clicked. F2 and
 * F3 open an edit dialog for a new row or for the active row, and F4 deletes through the subclass.
 * The edit dialog reports each saved row back through LinkUpdateRecord, so the grid changes
 * without a new query. Choosing a row by button, double-click or Enter lets the subclass set the
 * result, then accepts.
 */
#include "office/CashFindDialog.h"

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modWriteEnd.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

CashFindDialog::CashFindDialog(const Kind &kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Twips are converted to pixels for each axis, and the window cannot be resized.
    setFixedSize(TwipsToPixelsX(kind.widthTwips), TwipsToPixelsY(kind.heightTwips));

    auto *layout = new QVBoxLayout(this);
    auto *keys = new QLabel(QStringLiteral("신규=F2, 수정=F3, 삭제=F4"), this);
    keys->setFrameShape(QFrame::Panel);
    keys->setFrameShadow(QFrame::Raised);
    keys->setAlignment(Qt::AlignCenter);
    layout->addWidget(keys);
    auto *opts = new QHBoxLayout;
    // Only as many options as Kind gives are created, up to the four slots of optGubun; the last
    // one, which stands for all sections, starts checked.
    for (int i = 0; i < kind.options.size(); ++i) {
        optGubun[i] = new QRadioButton(kind.options.at(i), this);
        optGubun[i]->setObjectName(QStringLiteral("optGubun%1").arg(i));
        opts->addWidget(optGubun[i]);
        // Clicks before the window is shown run no query; showEvent runs the first one.
        connect(optGubun[i], &QRadioButton::clicked, this, [this] {
            if (isVisible())
                RefreshSheet();
        });
    }
    optGubun[kind.options.size() - 1]->setChecked(true);
    opts->addStretch();
    layout->addLayout(opts);
    auto *buttons = new QHBoxLayout;
    btnSelect = new QPushButton(QStringLiteral("선택 &S"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {btnSelect, btnClose})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));
    layout->addWidget(spList, 1);

    connect(btnSelect, &QPushButton::clicked, this, [this] { choose(spList->ActiveRow()); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(spList, &SpreadGrid::DblClick, this, [this](int, int row) { choose(row); });
    // Key code 13 is Enter; setting it to 0 keeps the grid from acting on it once the row is
    // chosen.
    connect(spList, &SpreadGrid::KeyPress, this, [this](int &key) {
        if (key == 13) {
            key = 0;
            choose(spList->ActiveRow());
        }
    });
    // Installed on the whole application so F2 to F4 are seen whichever child has focus; the
    // destructor removes it.
    qApp->installEventFilter(this);
}

CashFindDialog::~CashFindDialog()
{
    qApp->removeEventFilter(this);
}

int CashFindDialog::chosenSection() const
{
    // sections has one entry fewer than options, so the last option is never matched: with options
    // A, B, All and sections {1, 2}, checking All returns -1.
    for (int i = 0; i < m_kind.sections.size(); ++i) {
        if (optGubun[i]->isChecked())
            return m_kind.sections.at(i);
    }
    return -1;
}

void CashFindDialog::RefreshSheet()
{
    spList->SetReDraw(false);
    // The grid is emptied before the query, so a failed read leaves an empty list rather than the
    // previous rows.
    spList->SetMaxRows(0);
    QString sql = QStringLiteral("SELECT code, name, section FROM ") + m_kind.table;
    QStringList where;
    QVariantList values;
    const int section = chosenSection();
    if (section >= 0) {
        where << QStringLiteral("section = ?");
        values << section;
    }
    if (!m_findWord.isEmpty()) {
        where << QStringLiteral("name LIKE ?");
        // The word is bound as a value wrapped in %, so 'gas' matches any name that contains it.
        values << QStringLiteral("%") + m_findWord + QStringLiteral("%");
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + m_kind.orderBy;
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.failed()) {
        // Its box has said why; nothing is offered for choosing.
        spList->SetReDraw(true);
        return;
    }
    const int n = rows.value();
    if (n > 0) {
        // Grid rows are 1-based: the k-th record of the result fills row k.
        spList->SetMaxRows(n);
        int row = 1;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row)
            fillRow(row, rs.Fields(QStringLiteral("code")).toLongLong(),
                    rs.Text(QStringLiteral("name")), rs.Fields(QStringLiteral("section")).toInt());
        // The cursor starts on the name of the first row.
        spList->SetActiveCell(nameCol(), 1);
    }
    spList->SetReDraw(true);
    if (n == 0)
        emptyList();
    if (isVisible())
        spList->setFocus();
}

void CashFindDialog::choose(int row)
{
    // Grid rows run from 1 to MaxRows; 0, a negative row or anything past the end means nothing is
    // selected.
    if (row <= 0 || row > spList->MaxRows()) {
        MsgInfo(m_kind.selectMessage);
        return;
    }
    chooseRow(row);
    accept();
}

void CashFindDialog::ActionAdd()
{
    // The edit dialog is made per use and deleted after exec returns. This window is its call
    // form, so each save is appended to the grid.
    CashEditDialog *dlg = newEditDialog();
    dlg->setMode(1);
    dlg->ChkContinueAdd->setChecked(false);
    dlg->setCallForm(this);
    dlg->exec();
    delete dlg;
    spList->setFocus();
}

void CashFindDialog::ActionEdit()
{
    const int row = spList->ActiveRow();
    if (spList->MaxRows() == 0 || row <= 0) {
        MsgInfo(m_kind.editMessage);
        return;
    }
    CashEditDialog *dlg = newEditDialog();
    dlg->setMode(2);
    // The code comes from the code column of the active row; a failed load skips exec, so nothing
    // can be saved over the unread row.
    if (dlg->setCCode(spList->GetText(codeCol(), row).toLongLong())) {
        dlg->setCallForm(this);
        dlg->exec();
    }
    delete dlg;
    spList->setFocus();
}

void CashFindDialog::deleteRow(int row, qint64 code, const QString &name)
{
    // Only a no answer stops here, leaving the row and returning focus to the grid.
    if (MsgYesNo(QStringLiteral("[") + name + QStringLiteral("]를 정말로 삭제 하시겠습니까?"),
                 m_kind.deleteTitle, true) == vbNo) {
        spList->setFocus();
        return;
    }
    switch (
        WriteOne(QStringLiteral("DELETE FROM ") + m_kind.table + QStringLiteral(" WHERE code = ?"),
                 {code})) {
    case WriteEnd::Stored:
        // The grid row is removed only when the database delete was stored.
        SpreadDeleteRow(spList, row, true, true);
        break;
    case WriteEnd::NoRow:
        MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                QStringLiteral("]에 해당하는 자료를 삭제 할 수 없습니다."));
        break;
    case WriteEnd::Told:
        // Its box has said why (the busy message while another workstation
        // holds the database); the row stays.
        break;
    }
    spList->setFocus();
}

void CashFindDialog::LinkUpdateRecord(qint64 code, const QString &name, int section, bool bAdd)
{
    int row = spList->ActiveRow();
    // An added row, or any row when the grid is empty, is appended: with 5 rows the record goes to
    // row 6. An edit overwrites the active row.
    if (bAdd || spList->MaxRows() == 0) {
        spList->SetMaxRows(spList->MaxRows() + 1);
        row = spList->MaxRows();
    }
    fillRow(row, code, name, section);
    // The active column is kept when there is one; otherwise the cursor goes to the name column.
    const int col = spList->ActiveCol() > 0 ? spList->ActiveCol() : nameCol();
    spList->SetActiveCell(col, row);
}

void CashFindDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing queries; after that the rows are kept current by LinkUpdateRecord and
    // deleteRow.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // The list is queried once the window has been painted.
    QTimer::singleShot(0, this, [this] { RefreshSheet(); });
}

bool CashFindDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only while this window is the top modal widget, so the keys do nothing while an edit
    // dialog or message box opened from it is up.
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == this) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // An application filter sees a key press again at each parent it propagates to. Matching
        // only the focus widget, or the window itself when nothing has focus, handles each press
        // once.
        if (w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this)) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_F2:
                ActionAdd();
                return true;
            case Qt::Key_F3:
                ActionEdit();
                return true;
            case Qt::Key_F4:
                ActionDelete();
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CashFindDialog::keyPressEvent(QKeyEvent *event)
{
    // Only the close button closes the window.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
