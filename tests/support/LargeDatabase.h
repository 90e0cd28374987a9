#pragma once

#include <QString>

// Makes the database of a large distributor for benchmarks: 20,000
// customers, 300,000 sale rows over five years and five years of monthly
// metered bills for 5,000 metered customers. Deterministic (fixed seed).
struct LargeDatabaseSize {
    int customers = 20000;
    int saleRows = 300000;
    int meteredCustomers = 5000;
    int meteredMonths = 60;
};

bool CreateLargeDatabase(const QString &dbFile, const LargeDatabaseSize &size = {},
                         QString *error = nullptr);

// The large database of a size (the default one unless given), made once and
// kept in a fixed folder under the system's temporary folder, named after the
// generator's version, the schema and the size, so that benchmarks do not
// build it on every run. Empty (with *error) when it could not be made.
QString CachedLargeDatabase(QString *error = nullptr, const LargeDatabaseSize &size = {});
// The part of a cached database's name that tells its size.
QString LargeDatabaseSizeTag(const LargeDatabaseSize &size);
