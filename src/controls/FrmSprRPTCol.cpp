/*
 * Lists a grid's visible columns with check boxes and stores the ticks in the window's INI layout
 * file, one key per column number. SetParam binds the window and the grid and fills the list from
 * the stored file. Ticking items or "전체" marks the dialog modified, and saving writes every listed
 * item and closes it as accepted. Closing any other way asks before dropping unsaved changes, and
 * every close clears both bindings.
 */
#include "controls/FrmSprRPTCol.h"

#include "controls/ButtonKeys.h"
#include "controls/modFormIni.h"
#include "controls/SpreadGrid.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>

FrmSprRPTCol::FrmSprRPTCol(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmSprRPTCol"));
    setWindowTitle(QStringLiteral("보고서용 컬럼설정"));
    setModal(true);

    cmdSave = new QPushButton(QStringLiteral("저장(&S)"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    chkAll = new QCheckBox(QStringLiteral("전체(&A)"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    cmdClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont listFont(QStringLiteral("굴림"));
    listFont.setPointSizeF(9.75);
    List1->setFont(listFont);
    Label1 = new QLabel(QStringLiteral("- 체크한 컬럼만 보고서에 나타납니다."), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    // Enter in the list must not save or close behind the user's back; Enter
    // on a focused button presses that button.
    cmdSave->setAutoDefault(false);
    cmdClose->setAutoDefault(false);

    setFixedSize(TwipsToPixelsX(4245, this), TwipsToPixelsY(6585, this));
    cmdSave->setGeometry(TwipsRect(1710, 45, 1230, 420, this));
    chkAll->setGeometry(TwipsRect(90, 135, 960, 225, this));
    // The caption in this font is wider than the old box; the space up to
    // the save button takes it.
    chkAll->resize(qMax(chkAll->width(), chkAll->sizeHint().width()),
                   qMax(chkAll->height(), chkAll->sizeHint().height()));
    cmdClose->setGeometry(TwipsRect(2970, 45, 1230, 420, this));
    List1->setGeometry(TwipsRect(45, 540, 4155, 5685, this));
    Label1->setGeometry(TwipsRect(90, 6345, 4065, 195, this));

    // Centered on the screen the dialog is on.
    if (QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    connect(cmdSave, &QPushButton::clicked, this, &FrmSprRPTCol::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FrmSprRPTCol::reject);
    connect(chkAll, &QCheckBox::clicked, this, &FrmSprRPTCol::chkAll_Click);
    // Each tick or untick in the list marks the dialog modified.
    connect(List1, &QListWidget::itemChanged, this, &FrmSprRPTCol::List1_ItemCheck);
    EnterPressesFocusedButton(this);
}

void FrmSprRPTCol::SetParam(QWidget *frm, SpreadGrid *grid)
{
    m_frm = frm;
    m_grid = grid;
    // Blocking the list stops the items built here from firing List1_ItemCheck.
    const QSignalBlocker blocker(List1);
    List1->clear();
    if (!frm || !grid)
        return;

    // Without a file, every column starts ticked.
    const QString file = FormIniFile(FormIniName(frm));
    const bool hasFile = QFileInfo(file).isFile();
    QSettings ini(file, QSettings::IniFormat);
    // Keys read as <grid name>_RPTCOL/<column>; for a grid g, column 3 is g_RPTCOL/3.
    const QString section = grid->objectName() + QStringLiteral("_RPTCOL/");

    const int cols = grid->MaxCols();
    for (int c = 1; c <= cols; ++c) {
        if (grid->ColHidden(c))
            continue;
        // Row 0 of the grid supplies the caption.
        auto *item = new QListWidgetItem(grid->GetText(c, 0), List1);
        // The column number travels with the item, because hidden columns leave list rows and
        // column numbers out of step.
        item->setData(Qt::UserRole, qlonglong(c));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Only the first character of a stored value counts; a missing key is "1".
        bool ticked = true;
        if (hasFile)
            ticked =
                ini.value(section + QString::number(c), QStringLiteral("1")).toString().left(1) ==
                QLatin1String("1");
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    showAllTicked();
}

void FrmSprRPTCol::showAllTicked()
{
    // An empty list leaves "전체" unticked.
    bool all = List1->count() > 0;
    for (int i = 0; all && i < List1->count(); ++i)
        all = List1->item(i)->checkState() == Qt::Checked;
    chkAll->setChecked(all);
}

void FrmSprRPTCol::List1_ItemCheck(QListWidgetItem *)
{
    // Changes made while the dialog is hidden do not count as edits.
    if (isVisible())
        m_bModified = true;
    showAllTicked();
}

void FrmSprRPTCol::chkAll_Click()
{
    const Qt::CheckState state = chkAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    {
        // Signals are held back so that List1_ItemCheck does not run once per item; the repaint
        // and a single showAllTicked follow instead.
        const QSignalBlocker blocker(List1);
        for (int i = 0; i < List1->count(); ++i)
            List1->item(i)->setCheckState(state);
    }
    List1->viewport()->update();
    m_bModified = true;
    showAllTicked();
}

void FrmSprRPTCol::cmdSave_Click()
{
    if (!m_frm || !m_grid)
        return;
    // The FormIni folder is created first so that the settings file can be written there.
    QDir().mkpath(AppFile(QStringLiteral("FormIni")));
    QSettings ini(FormIniFile(FormIniName(m_frm)), QSettings::IniFormat);
    ini.beginGroup(m_grid->objectName() + QStringLiteral("_RPTCOL"));
    // Only listed columns are written; the keys of hidden columns keep their stored values.
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem *item = List1->item(i);
        ini.setValue(QString::number(item->data(Qt::UserRole).toLongLong()),
                     item->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    }
    ini.endGroup();
    // Written to disk before the message is shown.
    ini.sync();
    MsgPlain(QStringLiteral("저장을 완료하였습니다."));
    m_bModified = false;
    m_frm = nullptr;
    m_grid = nullptr;
    accept();
}

void FrmSprRPTCol::reject()
{
    // Esc, the close box and 닫기 all land here; any answer but yes keeps the dialog open.
    if (m_bModified && MsgYesNo(QStringLiteral(
                           "수정된 내용이 저장되지 않았습니다. 그래도, 닫으시겠습니까?")) != vbYes)
        return;
    m_frm = nullptr;
    m_grid = nullptr;
    QDialog::reject();
}
