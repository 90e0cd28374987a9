/*
 * Builds and runs the three-page settings dialog. The first page edits the business place record
 * (row code 1 of table office) in sixteen text boxes, the second edits program options in radio
 * groups and a one-digit box, and the third holds the tax invoice seal picture. loadPage fills
 * every control with m_loading set, so nothing is marked; after that, each edit marks its group
 * through mark() and enables Apply. btnApply_Click writes the marked groups in one transaction and
 * only after the commit copies the options into the globals the program runs with. The seal print
 * flag and the seal path bypass Apply and go to the settings store at once.
 */
#include "shell/FrmOptions.h"

#include "controls/ButtonKeys.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "shell/modCompileEnv.h"
#include "shell/modMain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

namespace
{
// The settings section and keys for the seal options; the print page handlers write them directly,
// not through Apply.
const QString kConfig = QStringLiteral("Config");
const QString kSealPrint = QStringLiteral("세금계산서_도장인쇄");
const QString kSealPath = QStringLiteral("세금계산서_공급자도장경로");

// Indexes into m_htField, which match positions in OfficeColumns() and FieldLimit().
constexpr int kBizNoBox = 3;
constexpr int kZipBox = 11;
constexpr int kAddr1Box = 12;
constexpr int kAddr2Box = 13;
constexpr int kMemoBox = 14;

// Tops on a tab page: the layout counts from the top of the tab strip.
int pageY(int twips)
{
    // A top that converts to 18 pixels or less is put at 4 so the control does not ride up under
    // the tab strip; a larger top moves up 14 pixels.
    return TwipsToPixelsX(twips) > 18 ? TwipsToPixelsX(twips) - 14 : 4;
}

// Where one user page box sits, in twips; its label panel goes 1515 twips to its left, and the
// lefts used here (1800 and 5715) leave room for it.
struct FieldPlace {
    int box;
    const char *label; // nullptr: no label of its own
    int left, top, width;
};

// Box numbers index m_htField; boxes 5 and 13 sit under boxes 4 and 12 and share their labels.
const FieldPlace kPlaces[] = {
    {0, "*코      드", 1800, 270, 1095}, {15, " OCR번호", 5715, 270, 2040},
    {1, "*상      호", 1800, 720, 5955}, {2, " 성      명", 1800, 1125, 2040},
    {3, " 사업자NO", 5715, 1125, 2040},  {4, " 전화번호", 1800, 1530, 2040},
    {5, nullptr, 1800, 1935, 2040},      {6, " 팩     스", 5715, 1530, 2040},
    {7, " 핸 드 폰", 5715, 1935, 2040},  {8, " 업      태", 1800, 2340, 2040},
    {9, " 종     목", 5715, 2340, 2040}, {11, " 우편번호", 1800, 2745, 1005},
    {10, " 이 메 일", 5715, 2745, 2040}, {12, " 주      소", 1800, 3150, 5955},
    {13, nullptr, 1800, 3555, 5955},     {14, " 메      모", 1800, 3960, 5955},
};

// A raised, filled panel used as the caption to the left of each user page box.
QLabel *labelPanel(const QString &caption, QWidget *parent, const QRect &geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setProperty("labelPanel", true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setAutoFillBackground(true);
    label->setGeometry(geometry);
    return label;
}

// A group frame with a bold caption; plainLabel and optionGroup set their own fonts back to
// normal, since child widgets inherit the parent's font.
QGroupBox *frame(const QString &caption, QWidget *parent, const QRect &geometry)
{
    auto *box = new QGroupBox(caption, parent);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    box->setGeometry(geometry);
    return box;
}

QLabel *plainLabel(const QString &text, QWidget *parent, int x, int y)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(false);
    label->setFont(f);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Lays radio buttons in a row (or a column when vertical) step pixels apart; each button's id in
// the group is its caption index, which checkedId() and selectOption() rely on.
QButtonGroup *optionGroup(QWidget *parent, const QString &name, const QStringList &captions, int x,
                          int y, int step, bool vertical = false)
{
    auto *group = new QButtonGroup(parent);
    group->setObjectName(name);
    constexpr int gap = 6;
    int right = x - gap; // right edge of the previous button
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), parent);
        button->setObjectName(name + QStringLiteral("_%1").arg(i));
        QFont f = button->font();
        f.setBold(false);
        button->setFont(f);
        button->adjustSize();
        // A caption wider than the step pushes the next button on, so that
        // no caption lies under its neighbour.
        const int left = vertical ? x : qMax(x + i * step, right + gap);
        button->move(left, vertical ? y + i * step : y);
        // geometry().right() is the last pixel column: a button at 12 that is 120 wide ends at
        // 131, so with step 96 the next button starts at max(108, 137) = 137.
        right = button->geometry().right();
        group->addButton(button, i);
    }
    // Still too wide for the frame: the buttons share its width evenly.
    const QList<QAbstractButton *> buttons = group->buttons();
    // Only horizontal rows are spread; parent->width() - x keeps the same margin on the right as
    // on the left.
    if (!vertical && !buttons.isEmpty() && right > parent->width() - x) {
        int total = 0;
        for (const QAbstractButton *b : buttons)
            total += b->width();
        // Spare is the leftover width split over the gaps and is never negative: a frame 300 wide,
        // x 12 and three buttons totalling 240 give (300 - 24 - 240) / 2 = 18 pixels between
        // buttons; a single button stays at x.
        const int spare = buttons.size() > 1
                              ? qMax(0, (parent->width() - 2 * x - total) / int(buttons.size() - 1))
                              : 0;
        int left = x;
        for (QAbstractButton *b : buttons) {
            b->move(left, y);
            left += b->width() + spare;
        }
    }
    return group;
}

QRadioButton *optionAt(QButtonGroup *group, int index)
{
    // Null for a null group or for an id the group does not have.
    return group ? qobject_cast<QRadioButton *>(group->button(index)) : nullptr;
}

void selectOption(QButtonGroup *group, int index)
{
    // An index with no button leaves the group as it was, so a stored value outside the captions
    // keeps the previous choice.
    if (QAbstractButton *button = group->button(index))
        button->setChecked(true);
}
} // namespace

// Column names of table office in box order: element i is read into and written from m_htField[i],
// so both lists must keep the same order; element 0 is the key and is never written back.
QStringList FrmOptions::OfficeColumns()
{
    return {QStringLiteral("code"),   QStringLiteral("compname"), QStringLiteral("ceoname"),
            QStringLiteral("compsn"), QStringLiteral("telno1"),   QStringLiteral("telno2"),
            QStringLiteral("fax"),    QStringLiteral("hpno"),     QStringLiteral("status"),
            QStringLiteral("item"),   QStringLiteral("email"),    QStringLiteral("zipcode"),
            QStringLiteral("addr1"),  QStringLiteral("addr2"),    QStringLiteral("bigo"),
            QStringLiteral("ocrno")};
}

int FrmOptions::FieldLimit(int index)
{
    // Maximum lengths indexed like OfficeColumns(); box 11 (zip code) takes 7 and box 14 (memo)
    // takes 50. Any index outside 0 to 15 gets 0.
    static const int limits[16] = {0, 20, 10, 15, 15, 15, 15, 15, 20, 20, 20, 7, 30, 30, 50, 10};
    return (index >= 0 && index < 16) ? limits[index] : 0;
}

// Builds the three pages first, because the tab order chain needs every control to exist. Only
// then does it fill the controls through loadPage, so the fill runs with every Change handler
// already connected but with m_loading set.
FrmOptions::FrmOptions(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmOptions"));
    setWindowTitle(QStringLiteral("환경설정"));
    setFixedSize(TwipsToPixelsX(8280), TwipsToPixelsX(5550));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setGeometry(TwipsToPixelsX(45), TwipsToPixelsX(45), TwipsToPixelsX(8190),
                        TwipsToPixelsX(4965));
    auto *userPage = new QWidget;
    auto *optionPage = new QWidget;
    auto *printPage = new QWidget;
    m_tabs->addTab(userPage, QStringLiteral("     사용자 등록     "));
    m_tabs->addTab(optionPage, QStringLiteral("     환경설정     "));
    m_tabs->addTab(printPage, QStringLiteral("     출력물     "));
    buildUserTab(userPage);
    buildOptionTab(optionPage);
    buildPrintTab(printPage);

    auto button = [this](const QString &name, const QString &caption, int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(TwipsToPixelsX(left), TwipsToPixelsX(5085), TwipsToPixelsX(1125),
                       TwipsToPixelsX(375));
        // With autoDefault off, focus alone never makes a button the dialog default.
        b->setAutoDefault(false);
        return b;
    };
    m_btnOK = button(QStringLiteral("btnOK"), QStringLiteral("확인 &O   "), 4680);
    m_btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("취소 &C   "), 5850);
    m_btnApply = button(QStringLiteral("btnApply"), QStringLiteral("적용 &A   "), 7020);
    connect(m_btnOK, &QPushButton::clicked, this, &FrmOptions::btnOK_Click);
    // Cancel drops only what was not applied; the seal settings are already stored by then.
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnApply, &QPushButton::clicked, this, &FrmOptions::btnApply_Click);

    setReadingTabOrder();
    FormSetup(this, true);
    loadPage();
    EnterPressesFocusedButton(this);
}

void FrmOptions::setReadingTabOrder()
{
    // Row by row, left to right, as the boxes stand on the page; the code
    // box takes no focus.
    const int boxes[] = {15, 1, 2, 3, 4, 6, 5, 7, 8, 9, 11};
    // Box 6 comes before box 5 because the fax box shares the first phone row with box 4, while
    // box 5 sits on the row below with box 7.
    QList<QWidget *> order;
    for (int box : boxes)
        order << m_htField[box];
    // The zip search button follows zip box 11, then the email box 10 on the same row, then the
    // two address lines and the memo.
    order << m_btnCharge << m_htField[10] << m_htField[12] << m_htField[13] << m_htField[14];
    // The second page: the frames left to right, then down.
    for (QButtonGroup *group : {m_optMath, m_optCur})
        for (QAbstractButton *b : group->buttons())
            order << b;
    order << m_htQnt;
    for (QAbstractButton *b : m_optAInCost->buttons())
        order << b;
    order << m_cmdSeal << m_chkSeal;
    for (QAbstractButton *b : m_optRound->buttons())
        order << b;
    order << m_btnOK << m_btnCancel << m_btnApply;
    // Each call links one control to the next, so one chain runs through all three pages and ends
    // at Apply.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void FrmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window opens on the trade name, the first box to fill in.
    if (m_tabs->currentIndex() == 0)
        m_htField[1]->setFocus(Qt::OtherFocusReason);
}

void FrmOptions::buildUserTab(QWidget *page)
{
    // Every user page box comes from kPlaces, so m_htField is complete only after the loop; the
    // code after it indexes all sixteen boxes.
    auto *box = new QGroupBox(page);
    box->setObjectName(QStringLiteral("fraUser"));
    box->setGeometry(TwipsToPixelsX(90), pageY(360), TwipsToPixelsX(7980), TwipsToPixelsX(4470));

    for (const FieldPlace &place : kPlaces) {
        auto *field = new HCText(box);
        field->setObjectName(QStringLiteral("htField_%1").arg(place.box));
        field->setGeometry(TwipsToPixelsX(place.left), TwipsToPixelsX(place.top),
                           TwipsToPixelsX(place.width), TwipsToPixelsX(330));
        // Boxes 4 to 7 hold telno1, telno2, fax and hpno, so they take the phone number input
        // type.
        if (place.box >= 4 && place.box <= 7)
            field->setAcceptType(HCText::TelNo);
        m_htField[place.box] = field;
        if (place.label)
            labelPanel(QString::fromUtf8(place.label), box,
                       QRect(TwipsToPixelsX(place.left - 1515), TwipsToPixelsX(place.top),
                             TwipsToPixelsX(1515) - 2, TwipsToPixelsX(330)));
    }

    m_btnCharge = new QPushButton(QStringLiteral("…"), box);
    m_btnCharge->setObjectName(QStringLiteral("btnCharge"));
    m_btnCharge->setGeometry(TwipsToPixelsX(2835), TwipsToPixelsX(2745), TwipsToPixelsX(330),
                             TwipsToPixelsX(330));
    m_btnCharge->setToolTip(QStringLiteral("우편번호 검색"));
    connect(m_btnCharge, &QPushButton::clicked, this, [this] {
        // Passes the zip box and both address boxes to FillZipAddress, the same call that Enter in
        // the zip box makes.
        FillZipAddress(m_htField[kZipBox], m_htField[kAddr1Box], m_htField[kAddr2Box]);
    });

    // The sunken line under the code row.
    for (int i = 0; i < 2; ++i) {
        // Two one-pixel lines, gray above white, give the sunken look.
        auto *line = new QFrame(box);
        line->setGeometry(TwipsToPixelsX(135), TwipsToPixelsX(645) + i,
                          TwipsToPixelsX(7845) - TwipsToPixelsX(135), 1);
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : Qt::white);
        line->setPalette(pal);
    }

    // The code box is read only and skipped by Tab; its value is the office key, which Apply never
    // writes.
    m_htField[0]->setLocked(true);
    m_htField[0]->setFocusPolicy(Qt::NoFocus);

    for (int i = 0; i < 16; ++i) {
        HCText *field = m_htField[i];
        field->setMaxLength(FieldLimit(i));
        // A change made while loading neither sets the edited flag nor marks (mark ignores it
        // too); the edited flags let readOffice(true) keep what the user typed.
        connect(field, &HCText::Change, this, [this, i] {
            if (!m_loading)
                m_officeEdited[i] = true;
            // A new zip code empties both address lines because they belong to the old code; a
            // load is skipped here.
            if (i == kZipBox && !m_loading) {
                m_htField[kAddr1Box]->setText(QString());
                m_htField[kAddr2Box]->setText(QString());
            }
            mark(OfficeGroup);
        });
    }
    // Enter in the zip box is handled in eventFilter.
    m_htField[kZipBox]->installEventFilter(this);
    // The business number is checked and formatted each time its box loses focus.
    connect(m_htField[kBizNoBox], &HCText::LostFocus, this, &FrmOptions::checkBizNo);
}

void FrmOptions::buildOptionTab(QWidget *page)
{
    auto *vat =
        frame(QStringLiteral(" 부가세 "), page,
              QRect(TwipsToPixelsX(90), pageY(495), TwipsToPixelsX(4605), TwipsToPixelsX(1140)));
    plainLabel(QStringLiteral("- 부가세 계산시 소수점 이하 금액의 처리에 관한 설정"), vat, 12, 24);
    m_optMath = optionGroup(vat, QStringLiteral("optMath"),
                            {QStringLiteral("버림(절하)"), QStringLiteral("반올림(사사오입)"),
                             QStringLiteral("올림(절상)")},
                            12, 48, 96);

    auto *decimals =
        frame(QStringLiteral(" 금액소수점 설정 "), page,
              QRect(TwipsToPixelsX(45), pageY(1710), TwipsToPixelsX(4650), TwipsToPixelsX(1050)));
    plainLabel(QStringLiteral("- 금액의 소수점 자리를 설정합니다."), decimals, 12, 24);
    m_htQnt = new HCText(HCText::Number, decimals);
    m_htQnt->setObjectName(QStringLiteral("htQnt"));
    m_htQnt->setGeometry(16, 44, 60, 22);
    // Number formats show at most four decimals.
    m_htQnt->setMaxLength(1);
    // Digits 5 to 9 are set to key 0 here; the Change check below also turns back any other text
    // outside 0 to 4, such as a paste.
    connect(m_htQnt, &HCText::KeyPress, this, [](int &key) {
        if (key >= '5' && key <= '9')
            key = 0;
    });
    connect(m_htQnt, &HCText::Change, this, [this] {
        // Empty text passes, so the box may be cleared; Apply then clamps its number into 0 to 4.
        static const QRegularExpression allowed(QStringLiteral("^[0-4]?$"));
        if (!allowed.match(m_htQnt->text()).hasMatch()) {
            // Invalid text is replaced by the last accepted value and nothing is marked.
            m_htQnt->setText(m_lastDecimals);
            return;
        }
        m_lastDecimals = m_htQnt->text();
        mark(DecimalsGroup);
    });

    auto *cursor =
        frame(QStringLiteral(" 고객 검색 후 커서위치  "), page,
              QRect(TwipsToPixelsX(4860), pageY(495), TwipsToPixelsX(3210), TwipsToPixelsX(1140)));
    plainLabel(QStringLiteral("-판매화면에서 고객검색 후 "), cursor, 12, 20);
    plainLabel(QStringLiteral(" 커서가 이동할 위치 설정"), cursor, 12, 36);
    m_optCur = optionGroup(cursor, QStringLiteral("optCur"),
                           {QStringLiteral("상품"), QStringLiteral("다음고객검색")}, 16, 54, 80);

    auto *autoIn =
        frame(QStringLiteral(" 입금자동등록 "), page,
              QRect(TwipsToPixelsX(4860), pageY(1665), TwipsToPixelsX(3210), TwipsToPixelsX(1095)));
    plainLabel(QStringLiteral("-상품판매 시 입금액 자동입력 설정"), autoIn, 12, 24);
    m_optAInCost =
        optionGroup(autoIn, QStringLiteral("optAInCost"),
                    {QStringLiteral("자동입력"), QStringLiteral("자동입력 안함")}, 16, 46, 90);

    // Only a user click marks a group; the checks that loadPage sets through setChecked emit no
    // buttonClicked.
    connect(m_optMath, &QButtonGroup::buttonClicked, this, [this] { mark(VatGroup); });
    connect(m_optCur, &QButtonGroup::buttonClicked, this, [this] { mark(CursorGroup); });
    connect(m_optAInCost, &QButtonGroup::buttonClicked, this, [this] { mark(AutoInCostGroup); });
}

void FrmOptions::buildPrintTab(QWidget *page)
{
    auto *seal =
        frame(QStringLiteral(" 세금계산서 도장 "), page,
              QRect(TwipsToPixelsX(90), pageY(225), TwipsToPixelsX(5610), TwipsToPixelsX(945)));
    m_cmdSeal = new QPushButton(QStringLiteral("도장등록    "), seal);
    m_cmdSeal->setObjectName(QStringLiteral("cmdSeal"));
    m_cmdSeal->setGeometry(TwipsToPixelsX(225), TwipsToPixelsX(345), TwipsToPixelsX(825) + 8,
                           TwipsToPixelsX(390));
    m_cmdSeal->setAutoDefault(false);
    m_imgPic = new QLabel(seal);
    m_imgPic->setObjectName(QStringLiteral("imgPic"));
    m_imgPic->setGeometry(TwipsToPixelsX(1095) + 8, TwipsToPixelsX(345), TwipsToPixelsX(375),
                          TwipsToPixelsX(390));
    m_imgPic->setScaledContents(true);
    m_imgPic->setFrameShape(QFrame::Box);
    m_imgPic->setToolTip(QStringLiteral("확대: 클릭"));
    m_chkSeal = new QCheckBox(QStringLiteral("도장인쇄"), seal);
    m_chkSeal->setObjectName(QStringLiteral("chkSeal"));
    m_chkSeal->move(TwipsToPixelsX(1620) + 8, TwipsToPixelsX(450));
    m_chkSeal->adjustSize();

    auto *giro =
        frame(QStringLiteral(" 지로 인쇄 시 1원단위 "), page,
              QRect(TwipsToPixelsX(90), pageY(1320), TwipsToPixelsX(4350), TwipsToPixelsX(735)));
    m_optRound = optionGroup(giro, QStringLiteral("optRound"),
                             {QStringLiteral("원  금"), QStringLiteral("절  하"),
                              QStringLiteral("반올림"), QStringLiteral("절  상")},
                             12, 22, 70);
    // The giro frame stays hidden, so the user cannot click its buttons on this page; loadPage
    // still selects one from g_iPrintWonUnit.
    giro->setVisible(false);
    connect(m_optRound, &QButtonGroup::buttonClicked, this, [this] { mark(GiroGroup); });

    // A hidden full-size copy of the seal picture; LoadSealPicture sizes it to the image.
    m_picSign = new QLabel(page);
    m_picSign->setObjectName(QStringLiteral("picSign"));
    m_picSign->setToolTip(QStringLiteral("도장삭제: DEL키"));
    m_picSign->setVisible(false);

    // The seal print flag is stored at once, outside Apply, so Cancel does not undo it and it
    // marks no group.
    connect(m_chkSeal, &QCheckBox::clicked, this, [this](bool checked) {
        SaveSetting(g_sAppTitle, kConfig, kSealPrint,
                    checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(m_cmdSeal, &QPushButton::clicked, this, &FrmOptions::cmdSeal_Click);
}

// These accessors give other code the radio button at an index, or null in the same cases as
// optionAt.
QRadioButton *FrmOptions::optMath(int index) const
{
    return optionAt(m_optMath, index);
}

QRadioButton *FrmOptions::optCur(int index) const
{
    return optionAt(m_optCur, index);
}

QRadioButton *FrmOptions::optAInCost(int index) const
{
    return optionAt(m_optAInCost, index);
}

QRadioButton *FrmOptions::optRound(int index) const
{
    return optionAt(m_optRound, index);
}

void FrmOptions::loadPage()
{
    // m_loading stays set for the whole fill, so the Change handlers record no edits and mark()
    // ignores every call.
    m_loading = true;
    for (HCText *field : m_htField)
        field->setText(QString());
    for (bool &edited : m_officeEdited)
        edited = false;
    // Records whether the office row could be read; if it could not, Apply reads it again before
    // writing.
    m_officeRead = readOffice(false);

    // The options as stored now (another workstation may have changed them);
    // an option that could not be read shows the value the program runs with.
    ReadOptions();
    selectOption(m_optMath, g_iVatMath);
    // Clamped to 0 to 4 so the one-digit box shows a value its Change check accepts.
    const long decimals = qBound(0L, g_lAmountDecimals, 4L);
    m_htQnt->setText(QString::number(decimals));
    m_lastDecimals = m_htQnt->text();
    selectOption(m_optCur, g_iNextCursor);
    selectOption(m_optAInCost, g_iAutoInCost);
    selectOption(m_optRound, g_iPrintWonUnit);

    // An unset flag reads as "1", so the seal prints by default.
    m_chkSeal->setChecked(
        LeadingNumber(GetSetting(g_sAppTitle, kConfig, kSealPrint, QStringLiteral("1"))) != 0);
    LoadSealPicture();

    m_tabs->setCurrentIndex(0);
    // Marks are cleared last, once every control holds its stored value.
    for (bool &marked : m_marked)
        marked = false;
    m_btnApply->setEnabled(false);
    m_loading = false;
}

// Fills the boxes from office row code 1. It returns false only when the query fails; an empty
// result still returns true and leaves the boxes as they were. With keepEdited, boxes the user
// changed keep their text.
bool FrmOptions::readOffice(bool keepEdited)
{
    const QStringList columns = OfficeColumns();
    Recordset rs;
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM office WHERE code = 1");
    const Read<int> rows = OpenRecordset(rs, sql, adOpenForwardOnly, adLockReadOnly, adCmdText);
    if (rows.failed())
        return false;
    if (rows.value() > 0) {
        // The caller's m_loading is restored afterwards, so a call from loadPage stays in loading
        // and a call from Apply returns to normal; either way, setText here marks nothing.
        const bool loading = m_loading;
        m_loading = true;
        rs.MoveFirst();
        for (int i = 0; i < columns.size(); ++i) {
            // rs.Fields(i) is column i of the SELECT, which is built from the same list as the
            // boxes.
            if (!(keepEdited && m_officeEdited[i]))
                m_htField[i]->setText(rs.Fields(i).toString());
        }
        m_loading = loading;
    }
    CloseObject(rs);
    return true;
}

void FrmOptions::mark(Group group)
{
    // Ignored while loading, so filling the page never enables Apply.
    if (m_loading)
        return;
    m_marked[group] = true;
    m_btnApply->setEnabled(true);
}

bool FrmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_htField[kZipBox] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter looks up the address only when the first address line is empty and a zip code
            // is typed, then moves to the second line for the details; otherwise it skips to the
            // memo.
            if (m_htField[kAddr1Box]->text().isEmpty() && !m_htField[kZipBox]->text().isEmpty()) {
                FillZipAddress(m_htField[kZipBox], m_htField[kAddr1Box], m_htField[kAddr2Box]);
                SafeSetFocus(m_htField[kAddr2Box]);
            } else {
                SafeSetFocus(m_htField[kMemoBox]);
            }
            // The key is consumed so it does not reach the box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmOptions::checkBizNo()
{
    HCText *box = m_htField[kBizNoBox];
    const QString text = box->text();
    // An empty box is allowed and left unchecked.
    if (text.isEmpty())
        return;
    if (BizNo_Check(text)) {
        QString digits = text;
        // Keeps only the digits before formatting: "123 45 67890" becomes "1234567890" and is
        // shown as "123-45-67890".
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        box->setText(digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') +
                     digits.mid(5));
        return;
    }
    MsgInfo(QStringLiteral("형식이 맞지않는 사업자 번호입니다   .\r\n"
                           "다시 확인 하신 후 입력하여 주십시요.   "));
    box->setText(QString());
    // Back into the box once the focus change that left it is over.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

void FrmOptions::btnApply_Click()
{
    // OK also comes through here, so a disabled Apply means nothing is marked and nothing is done.
    if (!m_btnApply->isEnabled())
        return;

    // The marked options, each with the global that holds it while the
    // program runs.
    struct Pending {
        Group group;
        QString name;
        long value;
        void (*assign)(long);
    };
    // checkedId() is -1 when nothing is checked: vat then falls to 2, cursor and autoIn fall to 0,
    // and round keeps the running g_iPrintWonUnit.
    const long vat = m_optMath->checkedId() == 0 ? 0 : (m_optMath->checkedId() == 1 ? 1 : 2);
    const long decimals = qBound(0L, LeadingNumber(m_htQnt->text()), 4L);
    const long cursor = m_optCur->checkedId() == 1 ? 1 : 0;
    const long autoIn = m_optAInCost->checkedId() == 1 ? 1 : 0;
    const long round = m_optRound->checkedId() >= 0 ? m_optRound->checkedId() : g_iPrintWonUnit;
    const Pending all[] = {
        {VatGroup, QStringLiteral("부가세소수점이하"), vat, [](long v) { g_iVatMath = int(v); }},
        {DecimalsGroup, QStringLiteral("금액소수점수"), decimals,
         [](long v) { g_lAmountDecimals = v; }},
        {CursorGroup, QStringLiteral("다음커서위치"), cursor,
         [](long v) { g_iNextCursor = int(v); }},
        {AutoInCostGroup, QStringLiteral("입금자동등록"), autoIn,
         [](long v) { g_iAutoInCost = int(v); }},
        {GiroGroup, QStringLiteral("인쇄1원단위"), round, [](long v) { g_iPrintWonUnit = int(v); }},
    };

    // The business place and the options are stored together or not at all.
    // The first failure stops the rest, and its box (the busy message while
    // another workstation holds the database) is the only one: the marks
    // stay and Apply stays enabled for another try.
    {
        TransGuard guard;
        if (!guard.ok())
            return;
        if (m_marked[OfficeGroup]) {
            // A business place that could not be read when the page opened
            // is read now, keeping what the user typed.
            if (!m_officeRead) {
                if (!readOffice(true))
                    return;
                m_officeRead = true;
            }
            // Column 0, the code, is the WHERE key, so the SET list starts at column 1 and binds
            // each box's text in the same order.
            const QStringList columns = OfficeColumns();
            QStringList sets;
            QVariantList values;
            for (int i = 1; i < columns.size(); ++i) {
                sets.append(columns.at(i) + QStringLiteral(" = ?"));
                values.append(m_htField[i]->text());
            }
            const QString sql = QStringLiteral("UPDATE office SET ") +
                                sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE code = 1");
            // A result that is not above zero stops Apply with the marks kept.
            if (ExecSQLBind(sql, values) <= 0) {
                MsgInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
                return;
            }
        }
        for (const Pending &p : all) {
            // Only marked options are stored, each with the number computed above.
            if (m_marked[p.group] && !SaveOption(p.name, QString::number(p.value)))
                return;
        }
        if (!guard.commit())
            return;
    }
    // Each option is kept in its global only once it is stored.
    m_marked[OfficeGroup] = false;
    for (const Pending &p : all) {
        if (!m_marked[p.group])
            continue;
        p.assign(p.value);
        m_marked[p.group] = false;
    }

    ShowNimbel(QStringLiteral("자료가 저장되었습니다."));
    m_btnApply->setEnabled(false);
}

void FrmOptions::btnOK_Click()
{
    // Apply leaves its button enabled only when it fails, so OK closes after a save or when
    // nothing was marked.
    btnApply_Click();
    if (!m_btnApply->isEnabled())
        accept();
}

void FrmOptions::cmdSeal_Click()
{
    // The stored path is offered as the starting point of the file dialog.
    const QString current = GetSetting(g_sAppTitle, kConfig, kSealPath, QString());
    const QString chosen =
        ChooseOpenFile(this, QStringLiteral("공급자도장 이미지(그림) 선택"), current, QString());
    // An empty choice, as when the dialog is cancelled, keeps the old path.
    if (chosen.isEmpty())
        return;
    // The path is stored at once, like the print flag, and then shown.
    SaveSetting(g_sAppTitle, kConfig, kSealPath, chosen);
    LoadSealPicture();
}

void FrmOptions::LoadSealPicture()
{
    const QString path = GetSetting(g_sAppTitle, kConfig, kSealPath, QString());
    // No stored path clears both pictures.
    if (path.isEmpty()) {
        m_picSign->clear();
        m_imgPic->clear();
        return;
    }
    const QString file = QDir::fromNativeSeparators(path);
    // A path that names no file returns, leaving whatever pictures were shown before.
    if (!QFileInfo(file).isFile())
        return;
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        MsgPlain(QStringLiteral("Error 481 (그림 파일이 올바르지 않습니다: ") +
                 reader.errorString() + QLatin1Char(')'));
        return;
    }
    const QPixmap picture = QPixmap::fromImage(image);
    // Both labels show the same picture: m_imgPic scales it into its small box, and m_picSign
    // takes its natural size.
    m_picSign->setPixmap(picture);
    m_picSign->resize(picture.size());
    m_imgPic->setPixmap(picture);
}
