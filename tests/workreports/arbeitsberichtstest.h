#pragma once
// A fresh installation for each work report test: the master-data fixture (a temporary
// program directory, the installation database, scripted messages, a main-window area)
// with the work report windows registered, the user "Tester" logged in, a recorded print
// target and a preview hook that counts the previews. Helpers write headers and positions
// directly and drive the editor as a user does.

#include "../masterdata/stammdatentest.h"
#include "arbeitsberichtfenster.h"
#include "berichtsausgabe.h"
#include "berichtvorschaudrucken.h"
#include "datenquelle.h"
#include "frmarbeitszeit.h"
#include "serverdatenbank.h"

#include <QCheckBox>
#include <QTabWidget>

namespace testhilfe {

class Druckaufzeichnung : public kalvento::berichte::Druckziel {
public:
    void auftragDrucken(const kalvento::berichte::Dokument& dokument) override {
        auftraege.append(dokument.seitenanzahl());
    }
    QList<int> auftraege; // page count of every job
};

class Arbeitsberichtstest : public Stammdatentest {
public:
    // server: the data live in a database of their own on the test server (the caller
    // checks Serverdatenbank::verfuegbar() first).
    explicit Arbeitsberichtstest(bool server = false) {
        using namespace kalvento;
        if (server) {
            m_server.emplace();
            m_server->installieren(QStringLiteral("admin"));
            qputenv("PGPASSWORD", m_server->zugang().kennwort.toUtf8());
            if (!data::DatenquelleSpeichern(m_server->quelle()))
                qFatal("Die Serververbindung kann nicht eingetragen werden.");
        }
        workreports::ArbeitsberichtFensterRegistrieren();
        drucker = std::make_shared<Druckaufzeichnung>();
        berichte::SetzeDruckziel(drucker);
        berichte::VorschauAnzeigen() = [this](QWidget* vorschau) {
            ++vorschauen;
            delete vorschau;
        };
        Ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, "
                                  "Strasse, plz, Ort) VALUES (1, 1, 'Muster GmbH', 'Max', "
                                  "'Hauptstraße 1', '54321', 'Birkenau')"));
        Ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, AnredeID, Name, Strasse, plz, "
                                  "Ort) VALUES (2, 1, 'Schule am Park', 'Parkweg 3', '54322', "
                                  "'Eichental')"));
    }

    kalvento::workreports::frmArbeitszeit* editor(const QString& modus) {
        return oeffnen<kalvento::workreports::frmArbeitszeit>(QStringLiteral("frmArbeitszeit"),
                                                              modus);
    }

    ~Arbeitsberichtstest() {
        if (!m_server)
            return;
        bereich.closeAllSubWindows();
        qDeleteAll(bereich.subWindowList());
        kalvento::data::VerbindungFreigeben(QStringLiteral("server:") +
                                            m_server->zugang().bezeichnung());
        qunsetenv("PGPASSWORD");
    }

    std::shared_ptr<Druckaufzeichnung> drucker;
    int vorschauen = 0;

private:
    std::optional<Serverdatenbank> m_server;
};

// The engines a test runs on: the local file, and the test server when there is one.
inline void Engines() {
    QTest::addColumn<bool>("server");
    QTest::newRow("Datei") << false;
    QTest::newRow("Server") << true;
}
#define ENGINE_WAEHLEN(umgebung)                                                                   \
    QFETCH(bool, server);                                                                          \
    if (server && !testhilfe::Serverdatenbank::verfuegbar())                                       \
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");                                           \
    testhilfe::Arbeitsberichtstest umgebung(server)

inline int Jahr() {
    return QDate::currentDate().year();
}

// A header of the current year written directly (status, printed flag, user).
inline void KopfAnlegen(int nr, int status, const QString& anwender = QStringLiteral("Tester"),
                        int jahr = Jahr(), int kunde = 1) {
    Ausfuehren(QStringLiteral("INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, Monat, KundenNr, "
                              "Bemerkung, EintaegigJN, DatumVon, Verarbeitungsstatus, "
                              "GedrucktJN, DatumAnlage, Anwender) VALUES (?, ?, 5, ?, ?, 1, "
                              "'2026-05-04', ?, ?, '2026-05-04', ?)"),
               {nr, jahr, kunde, QStringLiteral("Bericht %1").arg(nr), status, int(status >= 20),
                anwender});
    Ausfuehren(QStringLiteral("INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, "
                              "Datum, Beginn, Ende, AnzahlStunden, Kostenmit, KostenOhne, "
                              "Taetigkeit, Stundenlohn, KlassenID) VALUES (?, ?, 1, "
                              "'2026-05-04', '08:00', '12:00', 4, 4, 0, 'Beratung', 80, 0)"),
               {nr, jahr});
}

template <class T> T* Element(QWidget* f, const QString& name) {
    return Steuerelement<T>(f, name);
}

inline QLineEdit* Pos(QWidget* f, int i) {
    return Zeile(f, QStringLiteral("txtArbeitsposition(%1)").arg(i));
}

inline QCheckBox* Haken(QWidget* f, const QString& name) {
    return Steuerelement<QCheckBox>(f, name);
}

inline QTabWidget* Register(QWidget* f) {
    return Steuerelement<QTabWidget>(f, QStringLiteral("ssTab"));
}

// Chooses a function of the list and runs it with "&Ausführen".
inline void FunktionAusfuehren(QWidget* f, const QString& funktion) {
    Waehlen(Liste(f, QStringLiteral("cmbFunktion")), funktion);
    Klicken(f, QStringLiteral("cmdAusfuehren"));
}

// Fills the position fields and stores them with "&Neu / Bearbeiten".
inline void PositionEintragen(QWidget* f, const QString& datum, const QString& stunden,
                              const QString& mit, const QString& ohne, const QString& lohn,
                              const QString& taetigkeit) {
    Zeile(f, QStringLiteral("txtArbeitsDatum"))->setText(datum);
    Pos(f, 1)->setText(stunden);
    Pos(f, 4)->setText(mit);
    Pos(f, 5)->setText(ohne);
    Pos(f, 7)->setText(lohn);
    Pos(f, 6)->setText(taetigkeit);
    Klicken(f, QStringLiteral("cmdNew"));
}

// A new report in the editor: customer, programming, 24.05. to 25.05. of the year, one
// position of 8 hours (7,5 charged) at 85.
inline void BerichtBeginnen(QWidget* f, const QString& kunde = QStringLiteral("Muster GmbH")) {
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), kunde);
    Haken(f, QStringLiteral("chkEingenschaften(1)"))->setChecked(true);
    Haken(f, QStringLiteral("chkTageseingeschaften(1)"))->setChecked(true);
    Zeile(f, QStringLiteral("txtDatumVon"))->setText(QStringLiteral("24.05.%1").arg(Jahr()));
    Zeile(f, QStringLiteral("txtDatumBis"))->setText(QStringLiteral("25.05.%1").arg(Jahr()));
    PositionEintragen(f, QStringLiteral("24.05.%1").arg(Jahr()), "8", "7,5", "0,5", "85",
                      "Programmierung");
}

} // namespace testhilfe
