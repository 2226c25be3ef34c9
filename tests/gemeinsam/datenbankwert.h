#pragma once
// Reading one value straight from the test's database, for checks after a window or an
// operation stored something.

#include "database.h"

namespace testhilfe {

inline QVariant Wert(const QString& sql, const QVariantList& parameter = {}) {
    using namespace kalvento::data;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(sql, dbOpenSnapshot, 0, parameter);
    return rs.Eof() ? QVariant() : rs.Fields(0);
}

} // namespace testhilfe
