#pragma once
// The error log: one row in Logbuch per handled error. Callers never put a password into
// a logged text; a row logged inside a transaction is written when the transaction ends,
// committed or rolled back.

#include "dberror.h"

#include <QDateTime>
#include <QString>

namespace kalvento::data {

// Appends one Logbuch row (or queues it until the open transaction ends). No handling of
// its own: a failure to write at once throws to the caller.
bool LogbuchSchreiben(int fehlerNr, const QString& description, const QString& beschreibung,
                      const QString& funktionsname,
                      const QDateTime& datum = QDateTime::currentDateTime(),
                      const QString& anwender = QString()); // empty: AktuellerAnwender

// The handler pattern of operations that handle their errors: log the error under the
// operation's description and name; an engine error also with the engine's codes. Returns
// false when even the log could not be written (nor queued).
bool FehlerProtokollieren(const DbError& fehler, const QString& beschreibung,
                          const QString& funktionsname, const QString& anwender = QString());

} // namespace kalvento::data
