#pragma once
// The error log: one row in Logbuch per handled error. A password never reaches it.

#include "dberror.h"

#include <QDateTime>
#include <QString>

namespace kalvento::data {

// Appends one Logbuch row. No handling of its own: a failure throws to the caller.
bool LogbuchSchreiben(int fehlerNr, const QString& description, const QString& beschreibung,
                      const QString& funktionsname,
                      const QDateTime& datum = QDateTime::currentDateTime(),
                      const QString& anwender = QString()); // empty: AktuellerAnwender

// The handler pattern of operations that handle their errors: log the error under the
// operation's description and name. Returns false when even the log could not be written.
bool FehlerProtokollieren(const DbError& fehler, const QString& beschreibung,
                          const QString& funktionsname, const QString& anwender = QString());

} // namespace kalvento::data
