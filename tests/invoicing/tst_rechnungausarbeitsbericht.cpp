// The invoice from a work report: the rule without a window on the local file and on the
// server (positions taken over one by one or summed under an alternative text, texts and
// travel costs, the report's status, a report no longer open, a failure in the middle that
// leaves nothing behind), and the window "Rechnung aus Arbeitsbericht erstellen ..." on its
// real widgets.
#include "../workreports/arbeitsberichtstest.h"
#include "backend.h"
#include "frmrechnungausarbeitsb.h"
#include "rechnungausarbeitsbericht.h"
#include "rechnungsbetrag.h"
#include "rechnungsfenster.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace kalvento;
using namespace kalvento::invoicing;
using namespace testhilfe;

namespace {

// The work report 7 of this year: three positions of 2, 3 and 1,5 charged hours (and 0,5
// not charged on the first and the last) at 80, 85 and 90, header and footer text, travel
// costs (2 trips of 40 km at 0,30) unless ohneFahrkosten. Last year's report 7 is printed
// too, with other positions and another customer, and it belongs to another user: only year
// and number together name a report.
void BerichteAnlegen(bool ohneFahrkosten = false) {
    const int jahr = Jahr();
    const QString kopf =
        QStringLiteral("INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, Monat, KundenNr, "
                       "FahrkostenJN, Kopftext, Fusstext, Verarbeitungsstatus, GedrucktJN, "
                       "DatumAnlage, Anwender) VALUES (7, ?, 5, ?, ?, ?, ?, 20, 1, ?, ?)");
    Ausfuehren(kopf, {jahr, 1, int(!ohneFahrkosten), QStringLiteral("Sehr geehrter Herr Muster,"),
                      QStringLiteral("Mit freundlichen Grüßen"), QDate(jahr, 5, 4),
                      QStringLiteral("Tester")});
    Ausfuehren(kopf, {jahr - 1, 2, 0, QVariant(), QVariant(), QDate(jahr - 1, 5, 4),
                      QStringLiteral("Andere")});
    const QString position = QStringLiteral(
        "INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, Datum, Beginn, Ende, "
        "AnzahlStunden, Kostenmit, KostenOhne, Taetigkeit, Stundenlohn, KlassenID) VALUES (7, ?, "
        "?, '2026-05-04', '08:00', '12:00', ?, ?, ?, ?, ?, 0)");
    Ausfuehren(position, {jahr, 1, 2.5, 2.0, 0.5, QStringLiteral("Analyse"), 80.0});
    Ausfuehren(position, {jahr, 2, 3.0, 3.0, 0.0, QStringLiteral("Programmierung"), 85.0});
    Ausfuehren(position, {jahr, 3, 2.0, 1.5, 0.5, QStringLiteral("Schulung"), 90.0});
    Ausfuehren(position, {jahr - 1, 1, 9.0, 9.0, 0.0, QStringLiteral("Vorjahr"), 70.0});
    Ausfuehren(QStringLiteral("INSERT INTO ArbeitsFahrkosten (ArbeitsNr, ArbeitsJahr, "
                              "AnzahlFahrten, Kilometerbetrag, GefahreneKilometer, Positionstext, "
                              "Tag, Monat) VALUES (7, ?, 2, 0.30, 40, 'Anfahrt Birkenau', "
                              "'Montag', 'Mai')"),
               {jahr});
    // The customer's payment terms go onto the invoice.
    Ausfuehren(QStringLiteral("UPDATE Kunden SET ZahlungsbedingungID = 2 WHERE KundenNr = 1"));
}

Rechnungsvorgaben Vorgaben() {
    Rechnungsvorgaben v;
    v.arbeitsJahr = Jahr();
    v.arbeitsNr = 7;
    return v;
}

int Zaehler() {
    return Wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'").toInt();
}

int BerichtStatus(int jahr) {
    return Wert("SELECT Verarbeitungsstatus FROM Arbeitskopf WHERE ArbeitsNr = 7 AND "
                "ArbeitsJahr = ?",
                {jahr})
        .toInt();
}

QVariant Kopfwert(const QString& spalte, int nr) {
    return Wert(QStringLiteral("SELECT %1 FROM RechnungsKopf WHERE RechnungsNr = ? AND "
                               "RechnungsJahr = ?")
                    .arg(spalte),
                {nr, Jahr()});
}

// The stored invoice valued by the money rule, as "netto/mwst/brutto".
QString Betrag(int nr) {
    data::Database db = data::OpenDatabase();
    const Rechnungsbetrag b = RechnungsbetragBerechnen(RechnungswerteLesen(db, nr, Jahr()));
    return b.netto().zahl() + '/' + b.mwst().zahl() + '/' + b.brutto().zahl();
}

// Nothing of an invoice was written: no header, position or travel-cost row, the report
// still in status 20 and no number used.
void NichtsGeschrieben(int zaehlerVorher) {
    QCOMPARE(Anzahl("RechnungsKopf"), 0);
    QCOMPARE(Anzahl("RechnungsPositionen"), 0);
    QCOMPARE(Anzahl("Fahrkosten"), 0);
    QCOMPARE(BerichtStatus(Jahr()), 20);
    QCOMPARE(Zaehler(), zaehlerVorher);
}

// A failure in the middle of the creation, made by the test database itself: a trigger on
// the local file, a trigger function on the server (written in the engine's own SQL).
void FehlerEinbauen(bool server, const QString& tabelle, const QString& bedingung) {
    if (!server) {
        data::Database db = data::OpenDatabase();
        db.ExecuteScript(QStringLiteral("CREATE TRIGGER Testfehler BEFORE INSERT ON %1 WHEN %2 "
                                        "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END")
                             .arg(tabelle, bedingung));
        return;
    }
    auto verbindung = data::openPostgres(data::KonfigurierteDatenquelle().server.verbindungstext());
    verbindung->executeScript(
        QStringLiteral("CREATE FUNCTION testfehler() RETURNS trigger LANGUAGE plpgsql AS "
                       "'BEGIN RAISE EXCEPTION ''Testfehler''; END'; "
                       "CREATE TRIGGER testfehler BEFORE INSERT ON %1 FOR EACH ROW WHEN (%2) "
                       "EXECUTE FUNCTION testfehler()")
            .arg(tabelle.toLower(), bedingung.toLower()));
}

QStringList Eintraege(QComboBox* liste) {
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i)
        eintraege.append(liste->itemText(i));
    return eintraege;
}

} // namespace

class TestRechnungAusArbeitsbericht : public QObject {
    Q_OBJECT

private slots:
    void init() { AktuellerAnwender = QStringLiteral("Tester"); }

    // One invoice position per work position, with its number, charged and uncharged hours,
    // rate and text at the standard VAT rate; the header text only when asked for; the travel
    // costs; the report invoiced and last year's report 7 untouched.
    void positionenUebernehmen_data() { Engines(); }
    void positionenUebernehmen() {
        ENGINE_WAEHLEN(umgebung);
        BerichteAnlegen();
        KopfAnlegen(8, 10); // recorded, not yet printed: not offered
        const auto angeboten = [] {
            QStringList berichte;
            for (const AbrechenbarerBericht& b : AbrechenbareArbeitsberichte())
                berichte.append(b.text + ' ' + b.anwender);
            return berichte;
        };
        QCOMPARE(angeboten(), QStringList({QStringLiteral("%1-7 Andere").arg(Jahr() - 1),
                                           QStringLiteral("%1-7 Tester").arg(Jahr())}));
        // The days worked become the service period.
        Ausfuehren(QStringLiteral("UPDATE ArbeitsPositionen SET Datum = '2026-05-06' WHERE "
                                  "ArbeitsNr = 7 AND ArbeitsJahr = ? AND Position = 3"),
                   {Jahr()});
        Rechnungsvorgaben v = Vorgaben();
        v.kopftextUebernehmen = true;
        const ErstellteRechnung neu = RechnungAusArbeitsbericht(v, QStringLiteral("Tester"));
        QCOMPARE(neu.rechnungsNr, 1);
        QCOMPARE(Kopfwert("LeistungVon", 1).toDate(), QDate(2026, 5, 4));
        QCOMPARE(Kopfwert("LeistungBis", 1).toDate(), QDate(2026, 5, 6));
        QCOMPARE(neu.rechnungsJahr, Jahr());
        QCOMPARE(neu.positionen, 3);
        QVERIFY(neu.fahrtkosten);
        QCOMPARE(Zaehler(), 1);

        QCOMPARE(Kopfwert("KundenNr", 1).toInt(), 1);
        QCOMPARE(Kopfwert("Monat", 1).toInt(), QDate::currentDate().month());
        QCOMPARE(Kopfwert("DatumAnlage", 1).toDate(), QDate::currentDate());
        QCOMPARE(Kopfwert("Anwender", 1).toString(), QStringLiteral("Tester"));
        QCOMPARE(Kopfwert("ZahlungsbedingungID", 1).toInt(), 2);
        QCOMPARE(Kopfwert("MwStJN", 1).toInt(), 1);
        QCOMPARE(Kopfwert("MwSt", 1).toString(), QStringLiteral("19"));
        QCOMPARE(Kopfwert("FahrtkostenJN", 1).toInt(), 1);
        QCOMPARE(Kopfwert("Verarbeitungsstatus", 1).toInt(), RechnungsstatusAusArbeitsbericht);
        QCOMPARE(Kopfwert("Kopftext", 1).toString(), QStringLiteral("Sehr geehrter Herr Muster,"));
        QVERIFY(Kopfwert("Fusstext", 1).isNull());
        QVERIFY(Kopfwert("Bemerkung", 1).isNull());

        data::Database db = data::OpenDatabase();
        data::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT Position, AnzahlStunden, OhneBerechnung, Stundenlohn, "
                           "Taetigkeit, MwSt FROM RechnungsPositionen WHERE RechnungsNr = 1 AND "
                           "RechnungsJahr = ? ORDER BY Position"),
            data::dbOpenSnapshot, 0, {Jahr()});
        QStringList zeilen;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList werte;
            for (int i = 0; i < rs.FieldCount(); ++i)
                werte.append(rs.Fields(i).toString());
            zeilen.append(werte.join('|'));
        }
        QCOMPARE(zeilen, QStringList({"1|2|0.5|80|Analyse|19", "2|3|0|85|Programmierung|19",
                                      "3|1.5|0.5|90|Schulung|19"}));
        QCOMPARE(Wert("SELECT Positionstext || '|' || Tag || '|' || Monat FROM Fahrkosten "
                      "WHERE RechnungsNr = 1 AND RechnungsJahr = ?",
                      {Jahr()})
                     .toString(),
                 QStringLiteral("Anfahrt Birkenau|Montag|Mai"));
        QCOMPARE(BerichtStatus(Jahr()), 50);
        QCOMPARE(BerichtStatus(Jahr() - 1), 20);
        QCOMPARE(angeboten(), QStringList({QStringLiteral("%1-7 Andere").arg(Jahr() - 1)}));
        // 160 + 255 + 135 + travel 24,00 = 574,00; 19 % = 109,06
        QCOMPARE(Betrag(1), QStringLiteral("574,00/109,06/683,06"));
    }

    // One summary position 1 with the summed hours at the last position's rate; its text is
    // the alternative text, Null when that is empty. No travel-cost row when the report has
    // none, no texts when not asked for, no VAT when not asked for.
    void zusammenfassung_data() {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("text");
        for (bool server : {false, true}) {
            const char* engine = server ? "Server" : "Datei";
            QTest::addRow("%s mit Text", engine) << server << QStringLiteral("Betreuung Mai");
            QTest::addRow("%s leerer Text", engine) << server << QStringLiteral("  ");
        }
    }
    void zusammenfassung() {
        ENGINE_WAEHLEN(umgebung);
        QFETCH(QString, text);
        BerichteAnlegen(/*ohneFahrkosten=*/true);
        Rechnungsvorgaben v = Vorgaben();
        v.alternativtextVerwenden = true;
        v.alternativtext = text;
        v.mwstJN = false;
        const ErstellteRechnung neu = RechnungAusArbeitsbericht(v, QStringLiteral("Tester"));
        QCOMPARE(neu.positionen, 1);
        QVERIFY(!neu.fahrtkosten);
        QCOMPARE(Anzahl("RechnungsPositionen"), 1);
        QCOMPARE(Wert("SELECT Position FROM RechnungsPositionen").toInt(), 1);
        QCOMPARE(Wert("SELECT AnzahlStunden FROM RechnungsPositionen").toDouble(), 6.5);
        QCOMPARE(Wert("SELECT OhneBerechnung FROM RechnungsPositionen").toDouble(), 1.0);
        QCOMPARE(Wert("SELECT Stundenlohn FROM RechnungsPositionen").toDouble(), 90.0);
        const QVariant taetigkeit = Wert("SELECT Taetigkeit FROM RechnungsPositionen");
        if (text.trimmed().isEmpty())
            QVERIFY(taetigkeit.isNull());
        else
            QCOMPARE(taetigkeit.toString(), text);
        QCOMPARE(Anzahl("Fahrkosten"), 0);
        QCOMPARE(Kopfwert("FahrtkostenJN", neu.rechnungsNr).toInt(), 0);
        QVERIFY(Kopfwert("Kopftext", neu.rechnungsNr).isNull());
        QVERIFY(Kopfwert("Fusstext", neu.rechnungsNr).isNull());
        QCOMPARE(Kopfwert("MwStJN", neu.rechnungsNr).toInt(), 0);
        QCOMPARE(BerichtStatus(Jahr()), 50);
        QCOMPARE(Betrag(neu.rechnungsNr), QStringLiteral("585,00/0,00/585,00")); // 6,5 × 90
    }

    // A report that is not (or no longer) in status 20 is refused, and nothing is written.
    void nichtMehrOffen_data() {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("grund");
        for (bool server : {false, true}) {
            const char* engine = server ? "Server" : "Datei";
            QTest::addRow("%s abgerechnet", engine)
                << server << QStringLiteral("UPDATE Arbeitskopf SET Verarbeitungsstatus = 50")
                << QStringLiteral("wurde inzwischen bereits abgerechnet");
            QTest::addRow("%s nicht gedruckt", engine)
                << server << QStringLiteral("UPDATE Arbeitskopf SET Verarbeitungsstatus = 10")
                << QStringLiteral("nicht zur Abrechnung freigegeben");
            QTest::addRow("%s geloescht", engine)
                << server << QStringLiteral("DELETE FROM Arbeitskopf")
                << QStringLiteral("nicht mehr vorhanden");
        }
    }
    void nichtMehrOffen() {
        ENGINE_WAEHLEN(umgebung);
        QFETCH(QString, aenderung);
        QFETCH(QString, grund);
        BerichteAnlegen();
        Ausfuehren(aenderung + QStringLiteral(" WHERE ArbeitsNr = 7 AND ArbeitsJahr = ?"),
                   {Jahr()});
        const int status = BerichtStatus(Jahr());
        try {
            RechnungAusArbeitsbericht(Vorgaben(), QStringLiteral("Tester"));
            QFAIL("Der Arbeitsbericht wurde nicht abgewiesen.");
        } catch (const ArbeitsberichtNichtOffen& fehler) {
            QVERIFY2(fehler.text().contains(grund), qPrintable(fehler.text()));
            QVERIFY(fehler.text().contains(QStringLiteral("%1-7").arg(Jahr())));
        }
        QCOMPARE(Anzahl("RechnungsKopf"), 0);
        QCOMPARE(Zaehler(), 0);
        QCOMPARE(BerichtStatus(Jahr()), status);
        QCOMPARE(Anzahl("Logbuch"), 0); // a refusal is no error
    }

    // A failure after the number was drawn (the number taken in the year), after the header
    // and the first position, or after every position (at the travel costs): everything is
    // rolled back, the error reaches the caller, and the log keeps the failed step.
    void fehlerHinterlaesstNichts_data() {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("meldung");
        for (bool server : {false, true}) {
            const char* engine = server ? "Server" : "Datei";
            QTest::addRow("%s Kopf", engine)
                << server << QString() << QString()
                << QStringLiteral("Fehler beim Erstellen: Rechnung aus Arbeitsbericht")
                << QStringLiteral("Die Rechnungs-Nr. 1 ist im Jahr %1 bereits vergeben.")
                       .arg(Jahr());
            QTest::addRow("%s zweite Position", engine)
                << server << QStringLiteral("RechnungsPositionen")
                << QStringLiteral("NEW.Position = 2")
                << QStringLiteral("Fehler beim Erstellen der Rechnungsposition aus "
                                  "Arbeitsbericht")
                << QStringLiteral("Testfehler");
            QTest::addRow("%s Fahrtkosten", engine)
                << server << QStringLiteral("Fahrkosten") << QStringLiteral("1 = 1")
                << QStringLiteral("Fehler beim Erstellen der Fahrtkosten aus Arbeitsbericht")
                << QStringLiteral("Testfehler");
        }
    }
    void fehlerHinterlaesstNichts() {
        ENGINE_WAEHLEN(umgebung);
        QFETCH(QString, tabelle);
        QFETCH(QString, bedingung);
        QFETCH(QString, schritt);
        QFETCH(QString, meldung);
        BerichteAnlegen();
        if (tabelle.isEmpty()) {
            // The next number of the range is taken in this year already (the range was set
            // back): the header cannot be written.
            Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, "
                                      "KundenNr) VALUES (1, ?, 2)"),
                       {Jahr()});
        } else {
            FehlerEinbauen(server, tabelle, bedingung);
        }
        const int koepfe = Anzahl("RechnungsKopf");
        bool gescheitert = false;
        try {
            RechnungAusArbeitsbericht(Vorgaben(), QStringLiteral("Tester"));
        } catch (const ArbeitsberichtNichtOffen&) {
            QFAIL("Ein Fehler wurde als abgewiesener Arbeitsbericht gemeldet.");
        } catch (const data::DbError& fehler) {
            gescheitert = true;
            QVERIFY2(fehler.text().contains(meldung), qPrintable(fehler.text()));
        }
        QVERIFY(gescheitert);
        QCOMPARE(Anzahl("RechnungsKopf"), koepfe);
        QCOMPARE(Anzahl("RechnungsKopf WHERE KundenNr = 1"), 0);
        QCOMPARE(Anzahl("RechnungsPositionen"), 0);
        QCOMPARE(Anzahl("Fahrkosten"), 0);
        QCOMPARE(BerichtStatus(Jahr()), 20);
        QCOMPARE(Zaehler(), 0);
        QCOMPARE(Anzahl("Logbuch WHERE Beschreibung = ?", {schritt}), 1);
    }

    // The window: the list offers the printed reports as "Jahr-Nr", choosing one shows its
    // customer and positions, "&Ausführen" creates the invoice, names its number and starts
    // over without the converted report.
    void fensterErstelltRechnung() {
        Arbeitsberichtstest umgebung;
        RechnungsFensterRegistrieren();
        BerichteAnlegen();
        KopfAnlegen(8, 10); // recorded, not yet printed: not offered
        QVERIFY(umgebung.anzeigen());
        auto* f = umgebung.oeffnen<QWidget>(QStringLiteral("frmRechnungAusArbeitsb"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Rechnung aus Arbeitsbericht erstellen ..."));
        QComboBox* liste = Liste(f, QStringLiteral("cmdArbeitsberichtNr"));
        QPushButton* ausfuehren = Knopf(f, QStringLiteral("cmdAusfuehren"));
        const QString bericht = QStringLiteral("%1-7").arg(Jahr());
        QCOMPARE(Eintraege(liste), QStringList({QStringLiteral("%1-7").arg(Jahr() - 1), bericht}));
        QVERIFY(liste->currentText().isEmpty());
        QVERIFY(!ausfuehren->isEnabled());
        auto* alternativ = Element<QPlainTextEdit>(f, QStringLiteral("txtAlternativtext"));
        QVERIFY(Element<QRadioButton>(f, QStringLiteral("optPositionText(0)"))->isChecked());
        QVERIFY(!alternativ->isEnabled());

        // Another user's report shows its customer too.
        Waehlen(liste, QStringLiteral("%1-7").arg(Jahr() - 1));
        QCOMPARE(Element<QLabel>(f, QStringLiteral("lblKunde(2)"))->text(),
                 QStringLiteral("Schule am Park"));
        QCOMPARE(Element<QListWidget>(f, QStringLiteral("lstPositionen"))->item(0)->text(),
                 QStringLiteral("1: Vorjahr"));

        Waehlen(liste, bericht);
        QVERIFY(ausfuehren->isEnabled());
        const QStringList kunde = {"1",     "Herr", "Muster GmbH", "Max", "Hauptstraße 1",
                                   "54321", " /",   "Birkenau"};
        for (int i = 0; i < kunde.size(); ++i)
            QCOMPARE(Element<QLabel>(f, QStringLiteral("lblKunde(%1)").arg(i))->text(),
                     kunde.at(i));
        auto* positionen = Element<QListWidget>(f, QStringLiteral("lstPositionen"));
        QCOMPARE(positionen->count(), 3);
        QCOMPARE(positionen->item(1)->text(), QStringLiteral("2: Programmierung"));
        // Clicking a line puts it into the status bar.
        QTest::mouseClick(positionen->viewport(), Qt::LeftButton, {},
                          positionen->visualItemRect(positionen->item(1)).center());
        QCOMPARE(shell::StatuszeileText(), QStringLiteral("2: Programmierung"));

        Element<QCheckBox>(f, QStringLiteral("chkTexte(1)"))->setChecked(true);
        umgebung.skript->leeren();
        QTest::mouseClick(ausfuehren, Qt::LeftButton);
        QCOMPARE(umgebung.skript->anzahl(), 1);
        QCOMPARE(umgebung.skript->letzte().text,
                 QStringLiteral("Rechnung aus Arbeitsbericht wurde erfolgreich erstellt!\nEs "
                                "wurde die Rechnungs-Nr.: 1 vergeben!"));
        QCOMPARE(umgebung.skript->letzte().symbol, shell::Symbol::Information);
        QCOMPARE(Anzahl("RechnungsPositionen WHERE RechnungsNr = 1"), 3);
        QVERIFY(Kopfwert("Kopftext", 1).isNull());
        QCOMPARE(Kopfwert("Fusstext", 1).toString(), QStringLiteral("Mit freundlichen Grüßen"));
        QCOMPARE(Kopfwert("MwStJN", 1).toInt(), 1);
        QCOMPARE(BerichtStatus(Jahr()), 50);

        // Started over: the converted report is gone from the list, nothing is chosen.
        QCOMPARE(Eintraege(liste), QStringList({QStringLiteral("%1-7").arg(Jahr() - 1)}));
        QVERIFY(liste->currentText().isEmpty());
        QVERIFY(!ausfuehren->isEnabled());
        QCOMPARE(positionen->count(), 0);
        QVERIFY(Element<QLabel>(f, QStringLiteral("lblKunde(2)"))->text().isEmpty());
    }

    // The alternative text: choosing its option enables the field and puts the cursor into
    // it; the invoice gets the one summary position.
    void fensterAlternativtext() {
        Arbeitsberichtstest umgebung;
        RechnungsFensterRegistrieren();
        BerichteAnlegen();
        QVERIFY(umgebung.anzeigen());
        auto* f = umgebung.oeffnen<QWidget>(QStringLiteral("frmRechnungAusArbeitsb"));
        Waehlen(Liste(f, QStringLiteral("cmdArbeitsberichtNr")),
                QStringLiteral("%1-7").arg(Jahr()));
        auto* alternativ = Element<QPlainTextEdit>(f, QStringLiteral("txtAlternativtext"));
        // Clicked on its round mark, as a user does.
        auto* option = Element<QRadioButton>(f, QStringLiteral("optPositionText(1)"));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        QVERIFY(alternativ->isEnabled());
        QTRY_VERIFY(alternativ->hasFocus());
        QTest::keyClicks(alternativ, QStringLiteral("Betreuung im Mai"));
        Klicken(f, QStringLiteral("cmdAusfuehren"));
        QCOMPARE(Anzahl("RechnungsPositionen"), 1);
        QCOMPARE(Wert("SELECT Taetigkeit FROM RechnungsPositionen").toString(),
                 QStringLiteral("Betreuung im Mai"));
        QCOMPARE(Betrag(1), QStringLiteral("609,00/115,71/724,71")); // 6,5 × 90 + 24,00
        // The window started over with the default option.
        QVERIFY(!alternativ->isEnabled());
        QVERIFY(alternativ->toPlainText().isEmpty());
    }

    // A failure leaves nothing behind and says so; a report another workstation has just
    // converted is refused and leaves the list, which then is empty, with "&Ausführen"
    // disabled.
    void fensterFehlerUndVeralteteListe() {
        Arbeitsberichtstest umgebung;
        RechnungsFensterRegistrieren();
        BerichteAnlegen();
        Ausfuehren(QStringLiteral("UPDATE Arbeitskopf SET Verarbeitungsstatus = 50 WHERE "
                                  "ArbeitsJahr = ?"),
                   {Jahr() - 1});
        FehlerEinbauen(false, QStringLiteral("RechnungsPositionen"),
                       QStringLiteral("NEW.Position = 3"));
        auto* f = umgebung.oeffnen<QWidget>(QStringLiteral("frmRechnungAusArbeitsb"));
        QComboBox* liste = Liste(f, QStringLiteral("cmdArbeitsberichtNr"));
        const QString bericht = QStringLiteral("%1-7").arg(Jahr());
        Waehlen(liste, bericht);
        umgebung.skript->leeren();
        Klicken(f, QStringLiteral("cmdAusfuehren"));
        QCOMPARE(umgebung.skript->anzahl(), 1);
        QVERIFY2(umgebung.skript->letzte().text.startsWith(
                     QStringLiteral("Fehler beim Erstellen der Rechnung!")),
                 qPrintable(umgebung.skript->letzte().text));
        QVERIFY(umgebung.skript->letzte().text.contains(QStringLiteral("Testfehler")));
        NichtsGeschrieben(0);
        QCOMPARE(liste->currentText(), bericht); // the user may try again

        Ausfuehren(QStringLiteral("DROP TRIGGER Testfehler"));
        Ausfuehren(QStringLiteral("UPDATE Arbeitskopf SET Verarbeitungsstatus = 50"));
        umgebung.skript->leeren();
        Klicken(f, QStringLiteral("cmdAusfuehren"));
        QCOMPARE(umgebung.skript->anzahl(), 1);
        QVERIFY(umgebung.skript->letzte().text.contains(
            QStringLiteral("Der Arbeitsbericht %1 wurde inzwischen bereits abgerechnet.")
                .arg(bericht)));
        QCOMPARE(Anzahl("RechnungsKopf"), 0);
        QCOMPARE(Zaehler(), 0);
        QCOMPARE(liste->count(), 0);
        QVERIFY(!Knopf(f, QStringLiteral("cmdAusfuehren"))->isEnabled());
    }
};

QTEST_MAIN(TestRechnungAusArbeitsbericht)
#include "tst_rechnungausarbeitsbericht.moc"
