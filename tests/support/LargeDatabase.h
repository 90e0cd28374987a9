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
