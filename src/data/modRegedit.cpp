#include "data/modRegedit.h"

#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "data/modRadix64.h"
#include "data/modUniCode.h"
#include "data/Registry.h"
#include "platform/AppContext.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace
{
const QString copyPattern = QStringLiteral("환경설정*.mdb");
constexpr int copiesKept = 5;

// A failed step: the number and description shown in the error box.
struct Failure {
    int number = 0;
    QString description;
};

void report(const Failure &f)
{
    // No blank between the description and "in": the box reads as it always has.
    MsgPlain(QStringLiteral("Error ") + QString::number(f.number) + QStringLiteral(": ") +
             f.description + QStringLiteral("in procedure RegBackUP of Module modRegedit"));
}

// The oldest and newest of the copies, walked in listing order: among equal
// keys the last listed counts as the oldest and the first listed stays the
// newest.
struct Copies {
    int count = 0;
    QString oldest;
    QString newest;
};

Copies walkCopies(const QStringList &names)
{
    Copies c;
    for (const QString &name : names) {
        if (++c.count == 1) {
            c.oldest = c.newest = name;
            continue;
        }
        const qint64 key = BackupFileKey(name);
        if (BackupFileKey(c.oldest) < key) {
            if (BackupFileKey(c.newest) < key)
                c.newest = name;
        } else {
            c.oldest = name;
        }
    }
    return c;
}

// The decoded first line of a copy.
bool RegLogRead(const QString &path, QString &text, Failure &failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = {53, QStringLiteral("파일이 없습니다.")};
        return false;
    }
    if (file.atEnd()) {
        failure = {62, QStringLiteral("파일의 끝을 넘어서 입력했습니다.")};
        return false;
    }
    QByteArray line = file.readLine();
    const qsizetype end = line.indexOf('\r');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\n'))
        line.chop(1);
    bool ok = false;
    const QString hex = Base64Decode(QString::fromLatin1(line), &ok);
    if (!ok) {
        failure = {6, QStringLiteral("오버플로")};
        return false;
    }
    text = HexCodesToText(hex);
    return true;
}

// Appends the encoded dump as one line; the folder is never created.
bool RegLogSave(const QString &path, const QString &dump, Failure &failure)
{
    if (!QFileInfo(path).absoluteDir().exists()) {
        failure = {76, QStringLiteral("경로를 찾을 수 없습니다.")};
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        failure = {75, QStringLiteral("경로/파일 액세스 오류입니다.")};
        return false;
    }
    const QByteArray line = Base64Encode(TextToHexCodes(dump)).toLatin1() + "\r\n";
    if (file.write(line) != line.size()) {
        failure = {61, QStringLiteral("디스크가 꽉 찼습니다.")};
        return false;
    }
    return true;
}

void saveOrReport(const QString &path, const QString &dump)
{
    Failure failure;
    if (!RegLogSave(path, dump, failure))
        report(failure);
}
} // namespace

QString RegLogItem(const QString &a, const QString &b)
{
    return a + QLatin1Char('\t') + b;
}

QString RegLogWrite(const QString &list)
{
    static const QString lineBreak = QStringLiteral("\r\n");
    QString dump;
    for (const QString &app : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Registry key;
        key.setRootKey(HKEY_CURRENT_USER);
        const QString appPath = SettingsKeyPath(app);
        if (!key.OpenKey(appPath))
            continue;
        dump += lineBreak + RegLogItem(QStringLiteral("&"), app);
        for (const QString &section : key.SubKeys()) {
            dump += lineBreak + RegLogItem(QStringLiteral("#"), section);
            Registry values;
            values.setRootKey(HKEY_CURRENT_USER);
            if (!values.OpenKey(appPath + QLatin1Char('\\') + section))
                continue;
            for (const QString &name : values.ValueNames())
                dump += lineBreak + RegLogItem(name, values.Value(name).toString());
        }
    }
    return dump;
}

qint64 BackupFileKey(const QString &fileName)
{
    if (fileName.isEmpty())
        return 0;
    QString name = fileName;
    name.remove(QLatin1Char('_'));
    const QString part = name.mid(5, 12);
    // The number at the start of the part: digits, optionally a point and
    // more digits.
    const auto isDigit = [&part](qsizetype i) {
        return i < part.size() && part.at(i) >= QLatin1Char('0') && part.at(i) <= QLatin1Char('9');
    };
    qsizetype i = 0;
    while (isDigit(i))
        ++i;
    if (i < part.size() && part.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i))
            ++i;
    }
    bool ok = false;
    const double value = part.left(i).toDouble(&ok);
    return ok ? std::llround(value) : 0;
}

void RegBackUP(const QString &extraApps, bool skip)
{
    if (skip)
        return;
    const QString folder = AppFile(QStringLiteral("DBS"));
    const QString newPath = folder + QStringLiteral("/환경설정_") +
                            Clock::now().toString(QStringLiteral("yyyyMMdd_HHmm")) +
                            QStringLiteral(".mdb");

    QString list;
    if (!extraApps.isEmpty())
        list = extraApps + QLatin1Char(';');
    list += g_sAppTitle + QLatin1Char(';') + g_sAppTitle +
            QStringLiteral("_PritSetUp;벨카공통;벨카SMS");
    const QString dump = RegLogWrite(list);
    if (dump.isEmpty())
        return;

    QStringList names = QDir(folder).entryList({copyPattern}, QDir::Files, QDir::Name);
    Copies copies = walkCopies(names);
    if (copies.count == 0) {
        saveOrReport(newPath, dump);
        return;
    }

    // The copy holds the dump after its trip through the hex text form, which
    // does not bring every character back unchanged; compare like with like,
    // and exactly, so that a change of letter case alone is kept too.
    QString newest;
    Failure failure;
    if (RegLogRead(folder + QLatin1Char('/') + copies.newest, newest, failure)) {
        if (newest == HexCodesToText(TextToHexCodes(dump)))
            return;
    } else {
        report(failure);
    }

    while (copies.count >= copiesKept) {
        if (!QFile::remove(folder + QLatin1Char('/') + copies.oldest)) {
            report({70, QStringLiteral("사용 권한이 없습니다.")});
            break;
        }
        names.removeOne(copies.oldest);
        copies = walkCopies(names);
    }
    saveOrReport(newPath, dump);
}
