/*
 * Declares a Qt Test class whose private slots are the test cases. QTest runs initTestCase first,
 * then each test slot, feeding rows from the matching _data slot into its partner one row at a
 * time.
 */
#pragma once

#include <QObject>

class RechnungssperreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void kopfspalten_data();
    void kopfspalten();
    void jedeKopfspalteIstGeregelt();
    void erlaubteAenderungen_data();
    void erlaubteAenderungen();
    void statusuebergaenge_data();
    void statusuebergaenge();
    void positionenUndFahrkosten_data();
    void positionenUndFahrkosten();
    void loeschen();
    void verweigerungUeberDatensatz();
    void protokollNurAnfuegen();
    void gedruckteMahnung();
    void leerenAufDemServer();
};
