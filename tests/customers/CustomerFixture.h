#pragma once

// Typing as a user and the small fixtures of the customer register tests.

#include "data/modMDB_Func.h"
#include "ModalDriver.h"
#include "Typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>

#include <functional>
#include <QtTest>

// Two regulators besides the reserved row: 2 "280" at 1,200 won, 3 "300" at
// 1,300 won.
inline void addRegulators()
{
    ExecSQL(QStringLiteral("INSERT INTO volume (code, gover, cost) VALUES (2, '280', 1200)"));
    ExecSQL(QStringLiteral("INSERT INTO volume (code, gover, cost) VALUES (3, '300', 1300)"));
}

// An ordinary customer; returns its code.
inline qint64 addCustomer(const QString &mcode, const QString &company,
                          const QString &more = QString(), const QVariantList &values = {})
{
    ExecSQLBind(QStringLiteral("INSERT INTO custom (mcode, company, nickname, iselect, f_struct,"
                               " f_staff, f_volume, hstyle) VALUES (?, ?, ?, 2, 1, '00', 1, 0)"),
                {mcode, company, company});
    const qint64 code = LastIdentity();
    if (!more.isEmpty())
        ExecSQLBind(QStringLiteral("UPDATE custom SET ") + more + QStringLiteral(" WHERE code = ?"),
                    QVariantList(values) << code);
    return code;
}

// A list of texts written as UTF-8 literals.
inline QStringList strings(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

inline QString value(const QString &sql, const QVariantList &values = {})
{
    return GetValue(sql, values).value().toString();
}

// Acts on the next modal window of type T as a user, once it is shown and
// active; a window the action leaves open (a failed check returns early) is
// closed, so that the test goes on instead of waiting for it.
template <typename T> void driveModal(QObject *context, std::function<void(T *)> action)
{
    onModal<T>(context, [action](T *window) {
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qWarning("modal window not active");
        QPointer<T> guard(window);
        action(window);
        if (guard && guard->isVisible() && QApplication::activeModalWidget() == guard)
            guard->reject();
    });
}
