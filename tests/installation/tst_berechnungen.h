/*
 * Declares a Qt Test class for the calculation checks. QTest runs its private slots in declaration
 * order, with initTestCase first, and each slot ending in _data fills the rows for the slot of the
 * same name.
 */
#pragma once

#include <QObject>

class BerechnungenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void positionsWert_data();
    void positionsWert();
    void geldregelInAllenAbfragen_data();
    void geldregelInAllenAbfragen();
    void zeilenDerGedrucktenRechnung();
    void uebersicht_data();
    void uebersicht();
    void uebersichtNachMonat();
    void statistikNachRechnungsdatum();
    void statistikNachBuchungsdatum();
    void rechnungstext();
    void mahnung();
    void arbeitsbericht();
    void arbeitsstatistik();
    void arbeitsuebersicht();
    void monatsbestand();
    void termineEinesMonats();
    void terminErinnerung_data();
    void terminErinnerung();
    void softwareUndProjektStatus();
};
