#pragma once
#include "dberror.h"

#include <QTest>

// Fails the test unless the statement throws a DbError with the given number.
#define QVERIFY_DBFEHLER(anweisung, erwarteteNummer)                                               \
    do {                                                                                           \
        try {                                                                                      \
            anweisung;                                                                             \
            QFAIL("Es wurde kein Datenbankfehler ausgelöst: " #anweisung);                         \
        } catch (const kalvento::data::DbError& fehler__) {                                        \
            QCOMPARE(fehler__.nummer(), (erwarteteNummer));                                        \
        }                                                                                          \
    } while (0)
