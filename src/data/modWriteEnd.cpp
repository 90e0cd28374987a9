#include "data/modWriteEnd.h"

WriteEnd FinishWrite(TransGuard &guard, long written)
{
    // A guard that could not begin, or whose statement failed, has shown its
    // box and rolled back already.
    if (!guard.ok())
        return WriteEnd::Told;
    if (written <= 0) {
        guard.rollback();
        return WriteEnd::NoRow;
    }
    // A commit that fails says why.
    return guard.commit() ? WriteEnd::Stored : WriteEnd::Told;
}

WriteEnd WriteOne(const QString &sql, const QVariantList &values)
{
    TransGuard guard;
    const long written = guard.ok() ? ExecSQLBind(sql, values) : 0;
    return FinishWrite(guard, written);
}
