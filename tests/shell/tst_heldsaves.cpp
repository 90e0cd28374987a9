// Every path that saves or deletes, beside another workstation holding the
// database (HeldSaves.h), a writer and a reader: nothing done twice, nothing
// half done, nothing stored from a read that failed, and the busy message
// alone.
#include "../trade/TradeFixture.h"

#include "data/modMDB_Func.h"
#include "TestEnv.h"

#include <QtTest>

#include "HeldLock.h"
#include "HeldSaves.h"
#include "ListDriver.h"
#include "ModalDriver.h"

// Each row's fields are joined with '|' and rows with a newline, so a whole table compares as one
// string, and an empty result gives an empty string. A read that fails returns "(failed) " and the
// error text, so it can never match a state read without error.
QString RowsText(const QString &sql)
{
    Recordset rs;
    QString number, text;
    if (!FillRecordset(rs, sql, {}, &number, &text))
        return QStringLiteral("(failed) ") + text;
    QStringList lines;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.FieldCount(); ++i)
            fields << rs.Fields(i).toString();
        lines << fields.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

namespace
{
// None runs the path with no lock. Held keeps the lock through the whole action. ReleasedInBox
// drops it when the busy message is shown.
enum class Lock { None, Held, ReleasedInBox };

// The data rows store only an index into this list, and the test function calls it again, so both
// calls must return the paths in the same order.
QList<SavePath> allPaths()
{
    return registerSavePaths() + tradeSavePaths() + meteredSavePaths() + officeSavePaths();
}

struct Outcome {
    QString before;
    QString after;
    QStringList texts;
};

// One run of a path on a fresh program folder, beside a lock of kind.
Outcome runPath(const SavePath &path, Lock lockKind, HeldLock::Kind kind = HeldLock::Kind::Writer)
{
    Outcome out;
    auto env = std::make_unique<TestEnv>();
    // The path's own rows are appended to the shared held-lock fixture, and each run loads them
    // into a fresh TestEnv.
    loadTradeFixture(*env, (QString::fromUtf8(kHeldRows) + path.rows).toUtf8().constData());
    installFakeLookups();
    const bool ready = path.prepare(*env);
    // QVERIFY returns from the function it is written in, and here that must return an Outcome, so
    // it runs inside a lambda. The failure is recorded and the cleanup from the close step on
    // still runs. Callers detect it with currentTestFailed.
    [&] { QVERIFY2(ready, "the window did not come to the action"); }();
    if (ready) {
        settle();
        out.before = path.state();
        env->prompt.clear();
        for (int answer : path.answers)
            env->prompt.answers.enqueue(answer);

        // The lock is reset before the state is read again, so the after-state is taken with no
        // other workstation holding the database.
        std::optional<HeldLock> lock;
        if (lockKind != Lock::None) {
            lock.emplace(env->dbFile(), kind);
            [&] { QVERIFY(lock->held()); }();
            if (lockKind == Lock::ReleasedInBox) {
                // Only the busy message releases the lock. A question the path asks first,
                // answered from path.answers, leaves it held.
                env->prompt.onMessage = [&](const PromptRequest &r) {
                    if (r.text == BusyDatabaseText())
                        lock->release();
                };
            }
        }
        path.act(*env);
        settle();
        // The handler captures the lock by reference, so it is cleared before the lock is reset.
        env->prompt.onMessage = nullptr;
        lock.reset();
        out.after = path.state();
        out.texts = env->prompt.texts();
    }
    if (path.close)
        path.close();
    closeTradeWindow();
    closeMainQuietly();
    removeFakeLookups();
    return out;
}
} // namespace

class TestHeldSaves : public QObject
{
    Q_OBJECT

private slots:
    void savesBesideAHeldLock_data();
    void savesBesideAHeldLock();
};

// Each path gets four rows: writer and reader, each held and released in the box. Three paths
// would give twelve rows.
void TestHeldSaves::savesBesideAHeldLock_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("kind");
    const QList<SavePath> paths = allPaths();
    const QList<std::pair<HeldLock::Kind, QByteArray>> kinds = {{HeldLock::Kind::Writer, "writer"},
                                                                {HeldLock::Kind::Reader, "reader"}};
    for (int i = 0; i < paths.size(); ++i) {
        const QByteArray name = paths[i].name.toUtf8();
        for (const auto &[kind, kindName] : kinds) {
            QTest::newRow((name + ", " + kindName + " held").constData())
                << i << int(Lock::Held) << int(kind);
            QTest::newRow((name + ", " + kindName + " released in the box").constData())
                << i << int(Lock::ReleasedInBox) << int(kind);
        }
    }
}

void TestHeldSaves::savesBesideAHeldLock()
{
    QFETCH(int, index);
    QFETCH(int, lock);
    QFETCH(int, kind);
    const SavePath path = allPaths().at(index);

    // Without a lock the path changes what it should: the check below would
    // otherwise prove nothing.
    const Outcome free = runPath(path, Lock::None);
    // A failed check inside runPath only marks the test, so the result is checked here before it
    // is used.
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(free.after != free.before, qPrintable(free.before));

    const Outcome beside = runPath(path, Lock(lock), HeldLock::Kind(kind));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(beside.before, free.before);
    // A reader lock may let a path show other messages before the busy one. beforeReader replaces
    // path.before only when it is set.
    const QStringList before = HeldLock::Kind(kind) == HeldLock::Kind::Reader
                                   ? path.beforeReader.value_or(path.before)
                                   : path.before;
    // The messages must be exactly the path's usual ones followed by a single busy message.
    QVERIFY2(beside.texts == before + QStringList{BusyDatabaseText()},
             qPrintable(QStringLiteral("shown: ") +
                        beside.texts.join(QStringLiteral(" | "))
                            .replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    // A held lock must leave the state unchanged. A lock released in the box may leave it
    // unchanged or exactly as the free run left it, and never anything in between.
    if (Lock(lock) == Lock::Held)
        QCOMPARE(beside.after, beside.before);
    else if (beside.after != beside.before)
        QCOMPARE(beside.after, free.after);
}

QTEST_MAIN(TestHeldSaves)
#include "tst_heldsaves.moc"
