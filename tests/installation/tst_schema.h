#pragma once

#include <QObject>

class SchemaTest : public QObject {
    Q_OBJECT

private slots:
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
    void positionOhneKopf();
    void positionenFolgenIhremKopf();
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
};
