/*
 * Runs the login dialog shown before the main window, along with the small reads it relies on:
 * whether a login id is active, its stored password, the last id saved in settings and the office
 * name. On first show SetUpLogin fills in the last id. For the administrator with an empty stored
 * password, it also unmasks the password box and puts a hint in it. Enter in the id box moves to
 * the password box; Enter there, or the default button, runs CheckLogin. CheckLogin counts tries,
 * verifies the password, saves the id on success, and closes the dialog after a success or the
 * third counted failure.
 */
#include "shell/FrmLogin.h"

#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modPassword.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace
{
// Compared only against uppercased text, so the administrator id matches in any case the user
// types it.
const QString kAdmin = QStringLiteral("ADMIN");
// Put into the unmasked password box by SetUpLogin; CheckLogin empties the box while it is
// unmasked, so this text is never checked as a password.
const QString kHint = QStringLiteral("엔터를 치세요");

// The picture of the login button: a key.
QIcon loginIcon()
{
    // Drawn on a 36 by 36 transparent pixmap, the same icon size the constructor gives the button,
    // so it shows unscaled: a gold bow circle, a shaft, two teeth of unequal length and a white
    // hole in the bow.
    QPixmap pix(36, 36);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(214, 160, 40);
    p.setPen(QPen(gold.darker(140), 2));
    p.setBrush(gold);
    p.drawEllipse(QRectF(3, 9, 16, 16));
    p.drawRect(QRectF(17, 15, 16, 5));
    p.drawRect(QRectF(26, 20, 3, 6));
    p.drawRect(QRectF(30, 20, 3, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 13, 7, 7));
    return QIcon(pix);
}
} // namespace

// Looks the id up only among rows with hidden = 0; an empty string from the read, which includes
// no matching row, means false. A failed read is passed on rather than turned into false, so
// callers can tell unknown from absent.
Read<bool> IsLoginUser(const QString &loginid)
{
    const Read<QVariant> id = GetValue(QStringLiteral(" SELECT s.loginid , s.code FROM local_user "
                                                      "AS s WHERE s.loginid = ? AND hidden =0"),
                                       {loginid});
    if (id.failed())
        return ReadFailed;
    return !id.value().toString().isEmpty();
}

// Unlike IsLoginUser this does not filter on hidden, so a hidden user's password is still
// returned.
Read<QString> GetLoginPassword(const QString &loginid)
{
    const Read<QVariant> stored = GetValue(
        QStringLiteral(" SELECT s.loginpwd FROM local_user AS s  WHERE s.loginid = ?"), {loginid});
    if (stored.failed())
        return ReadFailed;
    return stored.value().toString();
}

// An empty stored value and a missing setting both give ADMIN, which SetUpLogin then puts in the
// id box.
QString GetLastUserID()
{
    const QString id = GetSetting(g_sAppTitle, QStringLiteral("Registration"),
                                  QStringLiteral("UserID"), QString());
    return id.isEmpty() ? kAdmin : id;
}

Read<QString> GetCompanyName()
{
    const Read<QVariant> name =
        GetValue(QStringLiteral(" SELECT o.compname FROM office AS o  WHERE o.code = 1"));
    if (name.failed())
        return ReadFailed;
    return name.value().toString();
}

// Leaves the window unchanged when it is null, when the file is absent, or when the file does not
// load as a picture; paintEvent then draws its own band instead.
void LoadLoginBG(FrmLogin *window)
{
    const QString path = AppFile(QStringLiteral("Image/loginbg.jpg"));
    if (!window || !QFileInfo(path).isFile())
        return;
    QPixmap picture(path);
    if (!picture.isNull())
        window->setBackgroundPicture(picture);
}

FrmLogin::FrmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmLogin"));
    setFixedSize(TwipsToPixelsX(5340), TwipsToPixelsY(3450));

    QFont boxFont(QStringLiteral("굴림"));
    boxFont.setPointSizeF(9.75);
    boxFont.setBold(true);
    // Shared by both boxes; lineedit-password-character 42 is the asterisk, so masked text shows
    // as *.
    const QString boxStyle = QStringLiteral(
        "QLineEdit { background: rgb(238,255,238); lineedit-password-character: 42; }");

    m_txtUser = new QLineEdit(this);
    m_txtUser->setObjectName(QStringLiteral("txtUser"));
    m_txtUser->setGeometry(TwipsRect(2130, 1545, 1890, 315));
    m_txtUser->setFont(boxFont);
    m_txtUser->setStyleSheet(boxStyle);

    m_txtPass = new QLineEdit(this);
    m_txtPass->setObjectName(QStringLiteral("txtPass"));
    m_txtPass->setGeometry(TwipsRect(2130, 2025, 1890, 315));
    m_txtPass->setFont(boxFont);
    m_txtPass->setStyleSheet(boxStyle);
    m_txtPass->setEchoMode(QLineEdit::Password);

    m_btnLogin = new QPushButton(this);
    m_btnLogin->setObjectName(QStringLiteral("btnLogin"));
    m_btnLogin->setGeometry(TwipsRect(4095, 1485, 870, 885));
    m_btnLogin->setIcon(loginIcon());
    m_btnLogin->setIconSize(QSize(36, 36));
    m_btnLogin->setToolTip(QStringLiteral("로그인"));
    m_btnLogin->setStyleSheet(QStringLiteral("QPushButton { background: white; }"));
    // As the default button it is clicked by Enter from widgets whose key press reaches the
    // dialog; the two boxes take Enter in eventFilter first.
    m_btnLogin->setDefault(true);

    setTabOrder(m_txtUser, m_txtPass);
    setTabOrder(m_txtPass, m_btnLogin);
    // Both boxes are filtered so that Enter moves between them and focus changes can mask, clear
    // and select text.
    m_txtUser->installEventFilter(this);
    m_txtPass->installEventFilter(this);
    connect(m_btnLogin, &QPushButton::clicked, this, &FrmLogin::CheckLogin);

    LoadLoginBG(this);
}

bool FrmLogin::passwordMasked() const
{
    return m_txtPass->echoMode() == QLineEdit::Password;
}

void FrmLogin::setPasswordMasked(bool masked)
{
    m_txtPass->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void FrmLogin::setBackgroundPicture(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void FrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag lets SetUpLogin run only on the first show, so showing the dialog again does not
    // overwrite what the user typed.
    if (m_firstActivation) {
        m_firstActivation = false;
        SetUpLogin();
    }
}

void FrmLogin::SetUpLogin()
{
    setWindowTitle(QStringLiteral("일반 사용자 로그인"));
    const QString id = GetLastUserID();
    m_txtUser->setText(id);
    // The hint only where an empty password was read: an unread one shows
    // nothing.
    const Read<QString> stored = GetLoginPassword(id);
    // Example: settings hold no id, so id is ADMIN; if its stored password reads as empty, the box
    // is unmasked and shows the hint. Any other id, or a failed read, keeps the box masked and
    // empty.
    if (id.toUpper() == kAdmin && stored.ok() && stored.value().isEmpty()) {
        setPasswordMasked(false);
        m_txtPass->setText(kHint);
    }
}

void FrmLogin::CheckLogin()
{
    const QString id = m_txtUser->text();
    // A user or password that could not be read proves nothing either way:
    // the read's box has said why, and the try does not count.
    const Read<bool> known = IsLoginUser(id);
    if (known.failed())
        return;
    // Counted only once the user lookup succeeded; a later failed password read takes the count
    // back, so only answered tries reach the limit of three.
    ++m_attempts;
    if (known.value()) {
        if (!passwordMasked())
            m_txtPass->clear(); // the hint is not a password
        const QString typed = m_txtPass->text();
        const Read<QString> storedRead = GetLoginPassword(id);
        if (storedRead.failed()) {
            --m_attempts;
            return;
        }
        const QString stored = storedRead.value();
        if (VerifyPassword(typed, stored)) {
            m_bSucc = true;
            if (g_iOfficeCode <= 0)
                g_iOfficeCode = 1;
            // The saved id is what GetLastUserID offers at the next start. In the update below,
            // matching on the old value with COLLATE BINARY changes the row only while its
            // password still equals, byte for byte, the value just verified.
            SaveSetting(g_sAppTitle, QStringLiteral("Registration"), QStringLiteral("UserID"), id);
            // A password still kept as plain text is replaced by its hash now
            // that we know it.
            if (PasswordNeedsUpgrade(stored))
                ExecSQLBind(QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE loginid = ? "
                                           "AND loginpwd = ? COLLATE BINARY"),
                            {HashPassword(typed), id, stored});
        } else {
            m_bSucc = false;
            // A wrong password and an unknown id both leave the dialog open until the third
            // counted try.
            MsgPlain(QStringLiteral("암호를 잘못 입력하였습니다.\r\n암호를 확인하여 주십시요."));
        }
    } else {
        m_bSucc = false;
        MsgPlain(QStringLiteral("등록된 아이디가 아니거나 사용할수 없는 아이디 입니다. "));
    }
    // Example: wrong password, unknown id, wrong password give counts 1, 2 and 3, and the dialog
    // closes as Rejected; a success on any try closes it as Accepted.
    if (m_attempts >= 3 || m_bSucc)
        done(m_bSucc ? QDialog::Accepted : QDialog::Rejected);
}

void FrmLogin::keyPressEvent(QKeyEvent *event)
{
    // Esc is consumed whatever the answer, because passing it to QDialog::keyPressEvent would
    // reject the dialog without asking.
    if (event->key() == Qt::Key_Escape) {
        if (MsgYesNo(QStringLiteral("프로그램을 종료하시겠습니까?"), QString(), true) == vbYes) {
            m_bSucc = false;
            reject();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return and keypad Enter are treated alike.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == m_txtUser) {
            m_txtPass->setFocus(Qt::TabFocusReason);
            // Returning true keeps the key from the box and from the default button, so one Enter
            // does not also click the login button.
            return true;
        }
        if (enter && watched == m_txtPass) {
            CheckLogin();
            return true;
        }
    } else if (type == QEvent::FocusOut && watched == m_txtUser) {
        // Leaving the id box with any id other than the administrator's drops the hint or any
        // typed password and masks the box again; the id is then shown uppercased.
        if (m_txtUser->text().toUpper() != kAdmin) {
            m_txtPass->clear();
            setPasswordMasked(true);
        }
        m_txtUser->setText(m_txtUser->text().toUpper());
    } else if (type == QEvent::FocusIn && watched == m_txtPass) {
        // Typing replaces the whole text (the hint included). A mouse click
        // places the cursor after this, so it is done again afterwards.
        m_txtPass->selectAll();
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, m_txtPass, &QLineEdit::selectAll);
    }
    // All other events, including the focus events handled above, continue on to the boxes.
    return QDialog::eventFilter(watched, event);
}

void FrmLogin::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_background.isNull()) {
        // Stretched over the whole dialog, whatever the picture's own size.
        p.drawPixmap(rect(), m_background);
    } else {
        // Without the picture file: a plain band with the program name.
        p.fillRect(rect(), palette().window());
        QLinearGradient g(0, 0, width(), 80);
        g.setColorAt(0, QColor(44, 102, 160));
        g.setColorAt(1, QColor(87, 159, 174));
        p.fillRect(QRect(0, 0, width(), 80), g);
        QFont title(QStringLiteral("굴림"));
        title.setPointSize(18);
        title.setBold(true);
        p.setFont(title);
        p.setPen(Qt::white);
        p.drawText(QRect(20, 0, width() - 40, 80), Qt::AlignVCenter | Qt::AlignLeft, g_sAppTitle);
    }
    QFont label(QStringLiteral("굴림"));
    label.setPointSizeF(9.75);
    label.setBold(true);
    p.setFont(label);
    p.setPen(QColor(40, 60, 80));
    const auto labelBeside = [](const QWidget *box) {
        const QRect r = box->geometry();
        // Example: a box whose left edge is at x gets a label from x - 102 to x - 6,
        // right-aligned, so the text ends 6 pixels before the box.
        return QRect(r.left() - 102, r.top(), 96, r.height());
    };
    p.drawText(labelBeside(m_txtUser), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("사용자 ID"));
    p.drawText(labelBeside(m_txtPass), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("비밀번호"));
}
