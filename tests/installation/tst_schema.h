/*
 * Declares a Qt Test class whose private slots QTest runs in declaration order; each slot ending
 * in _data supplies the rows for the slot of the same name, and initTestCase runs once before all
 * of them.
 */
#pragma once

#include <QObject>

class SchemaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tabellenSpalten_data();
    void tabellenSpalten();
    void gespeicherteAbfragen_data();
    void gespeicherteAbfragen();
    void abfrageOhneParameterWirdVerweigert();
    void abfragenLesenUeberIndizes_data();
    void abfragenLesenUeberIndizes();
    void doppelterSchluessel_data();
    void doppelterSchluessel();
    void mahnvorschlagAndereStufeErlaubt();
    void anwenderOhneGrossKlein();
    void jedeTabelleHatEinenSchluessel();
    void kennungWirdNichtWiederVergeben_data();
    void kennungWirdNichtWiederVergeben();
    // Both part tests take their rows from belegteileTabelle, so a table added there is checked by
    // both at once.
    void belegteilOhneKopf_data() { belegteileTabelle(); }
    void belegteilOhneKopf();
    void belegteileFolgenIhremKopf_data() { belegteileTabelle(); }
    void belegteileFolgenIhremKopf();
    void wertebereich_data();
    void wertebereich();
    void grenzwerteWerdenAngenommen();
    void vorgabewerte();
    void nummernkreise_data();
    void nummernkreise();
    void startdaten();
    void administrator();
    void stammdatenNennenVorhandeneTabellen();
    void vorhandeneDateiWirdNichtUeberschrieben();
    void leeresKennwortWirdVerweigert();
    void falschesKennwortOeffnetNicht();

private:
    // The document parts tied to a header: invoice and work report positions and travel costs.
    void belegteileTabelle();
};
