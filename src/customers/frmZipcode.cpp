/*
 * Looks up postal codes in a read-only SQLite file. A search by code or by the start of a 동 name
 * fills the grid, and choosing a row stores the code and address for the caller. Find is the usual
 * entry point: it resolves a single hit without showing the window, and otherwise runs the dialog
 * modally. Each window opens the database under its own connection name and closes it on
 * destruction. UpdatePostDatabase closes the connection, downloads and checks a new archive, swaps
 * the file in and reopens it.
 */
#include "customers/frmZipcode.h"

#include "controls/FrmProgress.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/cHTTPFile.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

#include <cstdio>
#include <zip.h>

namespace
{
// The five columns of table Post, in the order that RefreshSheet selects them and the grid shows
// them.
const char *const kColumns[] = {"ZIPCODE", "SIDO", "GUGUN", "DONG", "BUNJI"};

// Opens an SQLite file read-only under its own connection name; a missing
// file is an error, never a new empty database.
QSqlDatabase openReadOnly(const QString &connection, const QString &path)
{
    // The read-only URI form means SQLite never creates a file at this path. db.open() failing is
    // left for the caller to see through isOpen().
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=ro"));
    db.open();
    return db;
}

// True when the file is an SQLite database with table Post and its five
// columns.
bool isPostDatabase(const QString &path)
{
    // A unique connection name keeps this check from clashing with an open search connection.
    const QString connection = QStringLiteral("postcheck_") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = openReadOnly(connection, path);
        if (db.isOpen()) {
            const QSqlRecord rec = db.record(QStringLiteral("Post"));
            ok = !rec.isEmpty();
            for (const char *column : kColumns)
                ok = ok && rec.contains(QLatin1String(column));
            if (ok) {
                QSqlQuery q(db);
                // A table and columns alone are not enough: the count query must run, which
                // confirms the table can be read.
                ok = q.exec(QStringLiteral("SELECT COUNT(*) FROM Post"));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Copies one entry of the archive into target; false when it cannot be read
// or written.
bool extractEntry(zip_t *archive, zip_int64_t index, const QString &target)
{
    zip_file_t *entry = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!entry)
        return false;
    QFile out(target);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    char buffer[65536];
    // Copies in 64 KiB chunks until zip_fread returns 0. A read error or a short write stops the
    // loop with false.
    while (ok) {
        const zip_int64_t n = zip_fread(entry, buffer, sizeof buffer);
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else
            ok = out.write(buffer, n) == n;
    }
    zip_fclose(entry);
    out.close();
    return ok;
}
} // namespace

frmZipcode::frmZipcode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZipcode"));
    setWindowTitle(QStringLiteral("우편번호 검색"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A fresh connection name per window, so two open windows never share or remove each other's
    // connection.
    m_connection = QStringLiteral("post_") + QUuid::createUuid().toString();

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("읍/면/동"), this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(80);
    txtInput = new HCText(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setIMEMode(10);
    txtInput->installEventFilter(this);
    auto *hint = new QLabel(QStringLiteral("(읍/면/동을 입력하세요.)"), this);
    btnSel = new QPushButton(QStringLiteral("선택 &S"), this);
    btnSel->setObjectName(QStringLiteral("btnSel"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {btnSel, btnClose})
        b->setAutoDefault(false);
    top->addWidget(label);
    top->addWidget(txtInput, 1);
    top->addWidget(hint);
    top->addWidget(btnSel);
    top->addWidget(btnClose);

    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));
    spList->SetMaxCols(5);
    // Grid columns are 1-based and row 0 holds the headers.
    const char *const headers[] = {"우편번호", "시/도", "구/군", "동/면", "번지"};
    const double widths[] = {9, 10, 10.37, 22.5, 13.62};
    for (int c = 1; c <= 5; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    CommonSpreadDesign(spList, true, true, false, true, false);
    spList->SetOddEvenRowColor(Qt::white, Qt::black, QColor(245, 245, 245), Qt::black);
    spList->installEventFilter(this);

    btnDBUpdate = new QPushButton(QStringLiteral("최신 우편번호 업그레이드"), this);
    btnDBUpdate->setObjectName(QStringLiteral("btnDBUpdate"));
    btnDBUpdate->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(spList, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnDBUpdate);
    layout->addLayout(bottom);
    resize(640, 420);

    connect(btnSel, &QPushButton::clicked, this, &frmZipcode::choose);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDBUpdate, &QPushButton::clicked, this, &frmZipcode::UpdatePostDatabase);
    connect(spList, &SpreadGrid::DblClick, this, [this](int, int row) {
        // Row 0 is the header row, so a double click there does nothing.
        if (row >= 1)
            choose();
    });

    openDatabase();
}

frmZipcode::~frmZipcode()
{
    closeDatabase();
}

QString frmZipcode::PostDatabasePath()
{
    return AppFile(QStringLiteral("DBS/dbPost.mdb"));
}

void frmZipcode::openDatabase()
{
    const QString path = PostDatabasePath();
    if (!QFileInfo::exists(path)) {
        MsgWarn(QStringLiteral("우편번호 DB를 찾을 수 없습니다.\r\n") +
                QDir::toNativeSeparators(path));
        return;
    }
    QSqlDatabase db = openReadOnly(m_connection, path);
    if (!db.isOpen()) {
        const QSqlError e = db.lastError();
        MsgError(QStringLiteral("DB 연결 실패"), e.nativeErrorCode(), e.databaseText());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

// Callable more than once, since the contains check returns early once the connection is gone.
// UpdatePostDatabase and the destructor both rely on this.
void frmZipcode::closeDatabase()
{
    m_rs.Close();
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// An empty search text lists every row. A text that reads as a number once hyphens are removed is
// matched exactly against ZIPCODE as typed. Any other text matches the start of DONG, e.g. "역삼"
// binds "역삼%". Results are in code order.
void frmZipcode::RefreshSheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    spList->SetMaxRows(0);
    m_rs.Close();
    const QString text = txtInput->Text();
    QString sql = QStringLiteral("SELECT ZIPCODE, SIDO, GUGUN, DONG, BUNJI FROM Post");
    QVariantList values;
    if (!text.isEmpty()) {
        QString digits = text;
        digits.remove(QLatin1Char('-'));
        bool numeric = false;
        digits.toDouble(&numeric);
        if (numeric) {
            sql += QStringLiteral(" WHERE ZIPCODE = ?");
            values << text;
        } else {
            sql += QStringLiteral(" WHERE DONG LIKE ?");
            values << text + QLatin1Char('%');
        }
    }
    sql += QStringLiteral(" ORDER BY ZIPCODE");

    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        MsgError(QStringLiteral("우편번호 검색 실패\r\n") + sql,
                 e.nativeErrorCode().isEmpty() ? QStringLiteral("3709") : e.nativeErrorCode(),
                 e.text());
        QApplication::restoreOverrideCursor();
        return;
    }
    // Rows are gathered five cells each, in row order, which is the layout m_rs.assign expects
    // with the five column names.
    std::vector<QVariant> cells;
    while (q.next()) {
        for (int c = 0; c < 5; ++c)
            cells.push_back(q.value(c));
    }
    QStringList names;
    for (const char *column : kColumns)
        names << QLatin1String(column);
    m_rs.assign(names, std::move(cells));

    // Redraw is off while the grid is filled, and the first data row becomes active when there is
    // one.
    spList->SetReDraw(false);
    spList->SetMaxRows(m_rs.RecordCount());
    for (int r = 0; r < m_rs.RecordCount(); ++r)
        for (int c = 0; c < 5; ++c)
            spList->SetText(c + 1, r + 1, m_rs.value(r, c).toString());
    spList->SetReDraw(true);
    if (spList->MaxRows() > 0)
        spList->SetActiveCell(1, 1);
    QApplication::restoreOverrideCursor();
}

// Takes a grid row (1-based) as the result. A six-character code gets a hyphen after three
// characters, e.g. "123456" becomes "123-456"; other lengths stay as stored. The address joins
// 시/도, 구/군 and 동 with spaces, without the 번지.
bool frmZipcode::takeRow(int row)
{
    if (row < 1 || row > spList->MaxRows())
        return false;
    QString code = spList->GetText(1, row);
    if (code.isEmpty())
        return false;
    if (code.size() == 6)
        code = code.left(3) + QLatin1Char('-') + code.mid(3);
    m_post = code;
    m_addr = spList->GetText(2, row) + QLatin1Char(' ') + spList->GetText(3, row) +
             QLatin1Char(' ') + spList->GetText(4, row);
    return true;
}

// Runs the search for sData without showing the window. It returns 1 when exactly one row was
// taken, 0 when nothing was found or the single row had no code, and 2 when the user must choose,
// either because the text was empty or because several rows matched.
int frmZipcode::InitForm(const QString &sData)
{
    if (sData.isEmpty())
        return 2;
    txtInput->setText(sData);
    RefreshSheet();
    const int rows = spList->MaxRows();
    if (rows == 1) {
        if (takeRow(1))
            return 1;
        MsgInfo(QStringLiteral("데이터에 문제가 있어 우편번호를 찾을 수 없습니다."));
        return 0;
    }
    return rows == 0 ? 0 : 2;
}

void frmZipcode::search()
{
    const QString text = txtInput->Text();
    if (text.isEmpty()) {
        MsgInfo(QStringLiteral("검색어를 입력하세요."));
        return;
    }
    RefreshSheet();
    if (spList->MaxRows() > 0) {
        spList->setFocus();
    } else {
        MsgInfo(QStringLiteral("'") + text + QStringLiteral("' 를 찾을 수 없습니다."));
        SafeSetFocus(txtInput);
    }
}

void frmZipcode::choose()
{
    if (takeRow(spList->ActiveRow()))
        accept();
    else
        MsgInfo(QStringLiteral("리스트에서 선택하세요."));
}

bool frmZipcode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtInput && enter) {
            search();
            return true;
        }
        if (watched == spList && enter) {
            if (spList->ActiveRow() >= 1)
                choose();
            return true;
        }
    }
    // Select-all is queued so that it runs after the focus-in handling, which would otherwise
    // replace the selection.
    if (watched == txtInput && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(txtInput, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void frmZipcode::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        search();
        return;
    case Qt::Key_F3:
        SafeSetFocus(txtInput);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void frmZipcode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (spList->MaxRows() > 0)
        spList->setFocus();
    else
        txtInput->setFocus();
}

// Downloads Url to LocalFileName with a progress window. Steps are size / ChunkSize + 1, so a size
// of exactly 10 chunks gives 11 steps; an unknown size gives 1. Success needs both a finished
// download and HTTP status 200.
bool frmZipcode::DownloadFile(const QString &Url, const QString &LocalFileName)
{
    cHTTPFile http;
    if (http.Connect(Url) != cHTTPFile::Ok)
        return false;
    FrmProgress progress(this);
    connect(&http, &cHTTPFile::DownloadStart, &progress, [&progress](const QString &, qint64 size) {
        const qint32 steps = size > 0 ? qint32(size / cHTTPFile::ChunkSize + 1) : 1;
        progress.SetFormMode(QStringLiteral("우편번호 내려받는 중"), steps);
    });
    connect(&http, &cHTTPFile::DownloadDataAvailable, &progress,
            [&progress](const QByteArray &, qint64) { progress.ProgInc(); });
    const QFileInfo target(LocalFileName);
    const bool ok = http.Download(true, Url, target.absolutePath(), target.fileName()) &&
                    http.StatusCode() == 200;
    http.Disconnect();
    return ok;
}

// Extracts dbPost.mdb into a temporary file beside the postal database. The database is replaced
// only after the file passes isPostDatabase, so a bad archive leaves the old database in place.
// The temporary file is removed in every case.
bool frmZipcode::ReplaceFromArchive(const QString &archive)
{
    const QString folder = QFileInfo(PostDatabasePath()).absolutePath();
    const QString temp = QDir(folder).filePath(QStringLiteral("dbPost.download.tmp"));
    QFile::remove(temp);

    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return false;
    // Only the entry at the top of the archive counts; nothing else is
    // written anywhere.
    const zip_int64_t index = zip_name_locate(zip, "dbPost.mdb", ZIP_FL_NOCASE);
    const bool extracted = index >= 0 && extractEntry(zip, index, temp);
    zip_close(zip);

    bool ok = extracted && isPostDatabase(temp);
    if (ok)
        ok = std::rename(QFile::encodeName(temp).constData(),
                         QFile::encodeName(PostDatabasePath()).constData()) == 0;
    QFile::remove(temp);
    return ok;
}

void frmZipcode::UpdatePostDatabase()
{
    if (MsgYesNo(QStringLiteral("정말 최신 우편번호로 업그레이드 하시겠습니까?\r\n\r\n"
                                "컴퓨터환경에 따라 수분의 시간이 소요될수 있으며,\r\n"
                                "업그레이드 도중 다른작업은 할 수 없습니다.")) != vbYes)
        return;
    // The grid is emptied and the connection closed before the file is replaced. The database is
    // reopened at the end whether or not the update succeeded.
    spList->SetMaxRows(0);
    closeDatabase();

    // The archive and the temporary file stay in the local folder of the
    // postal database, also on a workstation whose main database is shared.
    const QString base =
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("ZipcodeDownloadBase"));
    const QString archive =
        QDir(QFileInfo(PostDatabasePath()).absolutePath()).filePath(QStringLiteral("dbPost.zip"));
    bool ok = false;
    // With no download base in the settings, nothing is fetched and the update reports failure.
    // The archive is deleted afterwards in any case.
    if (!base.isEmpty() && QDir().mkpath(QFileInfo(archive).absolutePath()))
        ok = DownloadFile(base + QStringLiteral("dbPost.zip"), archive) &&
             QFileInfo::exists(archive) && ReplaceFromArchive(archive);
    QFile::remove(archive);

    MsgPlain(ok ? QStringLiteral("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다.")
                : QStringLiteral("우편번호 최신 업그레이드 실패하였습니다."));
    openDatabase();
}

// Resolves text to a postal code and address. With no match it shows a message and returns false.
// With one match it fills zip and addr without showing the window. Otherwise it shows the window
// centred on the active window, and counts a result only when a row was chosen.
bool frmZipcode::Find(const QString &text, QString &zip, QString &addr)
{
    QWidget *owner = QApplication::activeWindow();
    frmZipcode window(owner);
    bool found = false;
    switch (window.InitForm(text)) {
    case 0:
        MsgInfo(QStringLiteral("해당 주소를 찾을 수 없습니다."));
        break;
    case 1:
        found = true;
        break;
    default:
        if (owner)
            window.move(owner->geometry().center() - window.rect().center());
        window.exec();
        found = !window.Post().isEmpty();
        break;
    }
    if (found) {
        zip = window.Post();
        addr = window.Addr();
    }
    return found;
}
