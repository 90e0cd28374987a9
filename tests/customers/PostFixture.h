#pragma once

// The postal database of a test's program folder: DBS/dbPost.mdb made from
// db/dbPost.sql and filled with the shipped sample.

#include "customers/frmZipcode.h"
#include "TestEnv.h"

#include <QFile>

inline bool MakePostDatabase(const QString &file = frmZipcode::PostDatabasePath())
{
    QFile::remove(file);
    if (!CreateDatabaseFromScript(file, SourceFile(QStringLiteral("db/dbPost.sql"))))
        return false;
    QFile sample(SourceFile(QStringLiteral("resources/post_sample.sql")));
    if (!sample.open(QIODevice::ReadOnly))
        return false;
    return ExecScriptOnFile(file, QString::fromUtf8(sample.readAll()));
}
