// The letters as an accountant and the post office see them, rendered by the runner with real
// font metrics: the details German VAT law asks for (service date or period, tax number, bank
// with IBAN and BIC, the reason without VAT, the day rate as unit price, the invoice a credit
// note refers to), the address in the window of the envelope, fold and punch marks, the logo,
// and no text running into another for hostile inputs.

#include "berichtsausgabe.h"
#include "berichtvorschaudrucken.h"
#include "database.h"
#include "grundumgebung.h"
#include "logo.h"
#include "textmesser.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace kalvento;
using namespace kalvento::berichte;

namespace {

// Twips per millimetre: 1440 twips per inch divided by 25.4 mm, about 56.69; document rectangles
// are in twips.
constexpr double TwipsProMm = 1440.0 / 25.4;

// Each call opens a connection through OpenDatabase and runs one statement with positional values
// bound to its question marks.
void ausfuehren(const QString& sql, const QVariantList& werte = {}) {
    data::Database db = data::OpenDatabase();
    db.Execute(sql, werte);
}

// All runs use dunning level 1, the level of both dunning proposals in the fixture.
Berichtsargumente argumente(const QString& bericht, int nummer, int jahr = 2009) {
    Berichtsargumente a;
    a.berichtsname = bericht;
    a.nummer = nummer;
    a.jahr = jahr;
    a.mahnstufenID = 1;
    return a;
}

// Returns the document only when the run reports Erstellt; any other result gives null, which
// every caller checks with QVERIFY.
std::shared_ptr<const Dokument> erstellen(const QString& bericht, int nummer) {
    const Berichtslauf lauf = BerichtErstellen(argumente(bericht, nummer));
    return lauf.ergebnis == Berichtsergebnis::Erstellt ? lauf.dokument : nullptr;
}

QString text(const Dokument& d, const QString& name) {
    const auto elemente = d.elemente(name);
    // "<fehlt>" stands for a missing element, so a row can expect its absence, as the dunning case
    // without a fee does.
    return elemente.isEmpty() ? QStringLiteral("<fehlt>") : elemente.first()->text();
}

const Zeichenelement* element(const Dokument& d, const QString& name) {
    const auto elemente = d.elemente(name);
    return elemente.isEmpty() ? nullptr : elemente.first();
}

// Where the lines of a text really stand: their measured width, aligned in the box, as many
// lines high as they are.
QRectF tinte(const Zeichenelement& z, const TextMesser& messer) {
    // The ink width is the widest measured line, not the width of the box.
    double breite = 0;
    for (const QString& zeile : z.zeilen)
        breite = std::max(breite, messer.breite(z.schrift, zeile));
    // Padding is removed only horizontally; the ink keeps the box's top.
    const QRectF innen = z.rechteck.adjusted(z.innenabstand, 0, -z.innenabstand, 0);
    double links = innen.left();
    if (z.ausrichtung == Ausrichtung::Rechts)
        links = innen.right() - breite;
    else if (z.ausrichtung == Ausrichtung::Mitte)
        links = innen.center().x() - breite / 2;
    // The height is the line count times the line height, so a box holding more lines than fit
    // shows ink below its rectangle.
    return QRectF(links, z.rechteck.top(), breite, z.zeilen.size() * z.zeilenhoehe);
}

// Every text with ink on a page, but the grey shadow the titles are printed over on purpose.
QList<const Zeichenelement*> texte(const Seite& seite) {
    QList<const Zeichenelement*> liste;
    for (const Zeichenelement& z : seite.elemente) {
        // Texts that are blank after trimming, and the two title labels, are left out of every
        // check.
        if (z.art == Zeichenart::Text && !z.text().trimmed().isEmpty() &&
            z.name != QLatin1String("lblUeberschrift") &&
            z.name != QLatin1String("lblUeberschrift1"))
            liste.append(&z);
    }
    return liste;
}

// Texts that run into each other, leave the paper or reach into the page footer.
QStringList maengel(const Dokument& d) {
    const QtTextMesser messer;
    const QRectF papier(QPointF(0, 0), d.papier);
    QStringList gefunden;
    for (int s = 0; s < d.seitenanzahl(); ++s) {
        const QList<const Zeichenelement*> liste = texte(d.seiten.at(s));
        // The footer's top starts at the paper height, so a page without footer texts never
        // reports text in the footer.
        double fussOben = d.papier.height();
        for (const Zeichenelement* z : liste) {
            // Areas whose name starts with "Seitenfu" form the page footer, and the top of the
            // highest of them is the limit.
            if (z->bereich.startsWith(QLatin1String("Seitenfu")))
                fussOben = std::min(fussOben, z->rechteck.top());
        }
        for (int i = 0; i < liste.size(); ++i) {
            const QRectF a = tinte(*liste[i], messer);
            const QString name = QStringLiteral("S.%1 %2").arg(s + 1).arg(liste[i]->name);
            if (!papier.contains(a))
                gefunden.append(name + QStringLiteral(" außerhalb des Papiers"));
            // Body texts may reach 1 twip past the footer's top before they count.
            if (!liste[i]->bereich.startsWith(QLatin1String("Seitenfu")) &&
                a.bottom() > fussOben + 1)
                gefunden.append(name + QStringLiteral(" im Seitenfuß"));
            // Each pair is compared once (j > i); overlaps of 1 twip or less in either direction
            // are ignored, so texts that only touch at an edge pass.
            for (int j = i + 1; j < liste.size(); ++j) {
                const QRectF b = tinte(*liste[j], messer);
                const QRectF schnitt = a.intersected(b);
                if (schnitt.width() > 1 && schnitt.height() > 1)
                    gefunden.append(name + QStringLiteral(" überdeckt ") + liste[j]->name);
            }
        }
    }
    return gefunden;
}

// Texts shortened with "…": an ordinary document has none, every label fits its box.
QStringList gekuerzt(const Dokument& d) {
    QStringList namen;
    for (const Seite& seite : d.seiten) {
        for (const Zeichenelement& z : seite.elemente) {
            // Only the last line is checked, since a shortened text ends in the ellipsis.
            if (!z.zeilen.isEmpty() && z.zeilen.last().endsWith(QStringLiteral("…")))
                namen.append(z.name);
        }
    }
    return namen;
}

// The lines of all elements of that name, in order, as one text; the shortened repeats of
// a page header ("…") are left out.
QString zusammen(const Dokument& d, const QString& name) {
    QStringList zeilen;
    for (const Zeichenelement* e : d.elemente(name)) {
        // Skipping elements that end in "…" leaves the full print of a header once, with its
        // shortened repeats on later pages left out.
        if (!e->zeilen.isEmpty() && !e->zeilen.last().endsWith(QStringLiteral("…")))
            zeilen.append(e->zeilen);
    }
    // Joining with spaces and simplifying removes the line breaks of wrapping, so the result
    // compares with the input after simplified().
    return zeilen.join(' ').simplified();
}

// Numbered words are appended until the length reaches zeichen; for example, woerter(20, "Kopf")
// adds "Kopf1 " four times to reach 24 characters and returns the trimmed 23, so the result can
// exceed zeichen.
QString woerter(int zeichen, const QString& wort) {
    QString ergebnis;
    for (int n = 1; ergebnis.size() < zeichen; ++n)
        ergebnis += wort + QString::number(n) + ' ';
    return ergebnis.trimmed();
}

} // namespace

// Each case changes the fixture's rows, builds a document through the runner and restores the rows
// before its first QVERIFY, so a failed case leaves no changes for the next.
class TestDruckbild : public QObject {
    Q_OBJECT

    testhilfe::Grundumgebung m_umgebung;

    // Written, not printed: the cases vary the invoices' rows, which the database keeps once
    // an invoice is printed. The printed document does not depend on the status.
    void rechnungAnlegen(int nr, bool mwst, bool gutschrift) {
        // Every invoice belongs to customer 1 with payment terms 50 and status 10, and its VAT
        // rate is stored as the text '19'.
        ausfuehren("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                   "ZahlungsbedingungID, FahrtkostenJN, MwStJN, MwSt, GutschriftJN, "
                   "Verarbeitungsstatus, Kopftext, Fusstext, DatumAnlage, Anwender) VALUES (?, "
                   "2009, 1, 1, 50, 0, ?, '19', ?, 10, 'Wir berechnen:', 'Danke.', '2009-01-09', "
                   "'Administrator')",
                   {nr, int(mwst), int(gutschrift)});
    }
    void positionAnlegen(int nr, int pos, double menge, double lohn, double mwst,
                         const QString& taetigkeit = QStringLiteral("Beratung")) {
        // Rabatt is always 0, so a position's value is the quantity times the rate.
        ausfuehren("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                   "AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) VALUES (?, 2009, ?, "
                   "?, ?, 0, ?, ?)",
                   {nr, pos, menge, lohn, taetigkeit, mwst});
    }

    // This is kept apart from the slot so the slot's catch can turn a database error into a test
    // failure.
    void nichtsUeberlapptPruefen() {
        QFETCH(QString, bericht);
        QFETCH(QString, spalte);
        QFETCH(QString, wert);
        // The credit note case uses credit note 3 from the fixture, and the invoice case uses
        // invoice 1.
        const int nr = bericht == "rptGutschrift" ? 3 : 1;
        // spalte reads "Table.Column": teile[0] is the table and teile[1] the column that gets the
        // hostile value.
        const QStringList teile = spalte.split('.');
        // Customer rows are chosen by customer 1, and invoice tables by the case's number.
        const QString bedingung = teile[0] == "Kunden" ? QStringLiteral("KundenNr = 1")
                                                       : QStringLiteral("RechnungsNr = %1").arg(nr);
        // The amount case also backs up AnzahlStunden, because it sets that to 1 below.
        const QString spalten =
            teile[1] == "Stundenlohn" ? QStringLiteral("Stundenlohn, AnzahlStunden") : teile[1];
        // The rows as they were, restored afterwards so every case starts from the fixture.
        data::Database db = data::OpenDatabase();
        const QString sicherung = QStringLiteral("kv_sicherung");
        // The backup table is dropped first, in case an earlier case stopped before dropping it.
        db.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(sicherung));
        // Each row's rowid is saved as r, so the restore below writes every value back to its own
        // row.
        db.Execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT rowid AS r, %2 FROM %3 WHERE %4")
                       .arg(sicherung, spalten, teile[0], bedingung));
        const bool betrag = teile[1] == "Stundenlohn";
        // The amount is bound as a double and texts as strings, so the column gets the matching
        // type.
        db.Execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(teile[0], teile[1], bedingung),
            {betrag ? QVariant(wert.toDouble()) : QVariant(wert)});
        // Amounts: quantity 1, and travel costs of 99.999,99 per km, so every amount column
        // of the document holds 99.999,99 or more.
        if (betrag) {
            // With quantity 1, each position's value equals the rate of 99.999,99.
            db.Execute(QStringLiteral("UPDATE RechnungsPositionen SET AnzahlStunden = 1 WHERE %1")
                           .arg(bedingung));
            db.Execute(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, "
                                      "AnzahlFahrten, Kilometerbetrag, GefahreneKilometer, "
                                      "Positionstext) VALUES (?, 2009, 1, 99999.99, 1, 'Fahrt')"),
                       {nr});
            db.Execute(QStringLiteral("UPDATE RechnungsKopf SET FahrtkostenJN = 1 WHERE %1")
                           .arg(bedingung));
        }
        // The document is built before restoring, and QVERIFY comes only after the restore,
        // because a failing QVERIFY returns from this function.
        const auto dok = erstellen(bericht, nr);
        if (betrag) {
            db.Execute(QStringLiteral("DELETE FROM Fahrkosten WHERE %1").arg(bedingung));
            db.Execute(QStringLiteral("UPDATE RechnungsKopf SET FahrtkostenJN = 0 WHERE %1")
                           .arg(bedingung));
        }
        // Each saved column is written back from the backup, matched by rowid.
        for (const QString& s : spalten.split(", "))
            db.Execute(QStringLiteral("UPDATE %1 SET %2 = (SELECT b.%2 FROM %3 b WHERE b.r = "
                                      "%1.rowid) WHERE %4")
                           .arg(teile[0], s, sicherung, bedingung));
        db.Execute(QStringLiteral("DROP TABLE %1").arg(sicherung));
        QVERIFY(dok);
        const QStringList gefunden = maengel(*dok);
        QVERIFY2(gefunden.isEmpty(), qPrintable(gefunden.join('\n')));
        // Only the three long texts (more than 1000 characters) are checked for completeness; the
        // 200-character name and the amounts skip this.
        if (wert.size() > 1000) {
            const QString element = teile[1] == "Kopftext"   ? QStringLiteral("lblKopftext")
                                    : teile[1] == "Fusstext" ? QStringLiteral("lblFusstext")
                                                             : QStringLiteral("Taetigkeit");
            // The header text is printed once in full; later pages repeat it shortened.
            QVERIFY(zusammen(*dok, element).startsWith(wert.simplified()));
            // A 6000-character header text must run onto a second page; the other texts are not
            // required to.
            QVERIFY(dok->seitenanzahl() > 1 || teile[1] != "Kopftext");
        }
        if (betrag) { // the credit note's layout prints these without grouping
            // The invoice prints the rate with thousands grouping and the price with "€"; the
            // credit note prints both bare.
            QCOMPARE(text(*dok, "Stundenlohn"),
                     bericht == "rptGutschrift" ? "99999,99" : "99.999,99");
            QCOMPARE(text(*dok, "KilometerBetrag"),
                     bericht == "rptGutschrift" ? "99999,99" : "99.999,99");
            QCOMPARE(text(*dok, "FahrPreis"),
                     bericht == "rptGutschrift" ? "99999,99" : "99.999,99 €");
        }
    }

private slots:
    // Shared fixture: one installation, the company's address with tax number, IBAN and BIC,
    // payment terms 50, customer 1, invoices 1, 2 and 5, and credit note 3.
    void initTestCase() {
        m_umgebung.installationAnlegen();
        ausfuehren("DELETE FROM Adressen");
        ausfuehren("INSERT INTO Adressen (Name, Strasse, plz, Ort, Telefon, Internet, Bank, Blz, "
                   "Konto, Steuernummer, IBAN, BIC) VALUES ('Velmar Software GmbH', 'Am "
                   "Lindenhof 4', '12345', 'Lindenfeld', '0123 45678', 'www.velmar.de', "
                   "'Sparkasse Lindenfeld', '10050000', '4711', '12/345/67890', "
                   "'DE89370400440532013000', 'COBADEFFXXX')");
        ausfuehren("INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, "
                   "Skontotage) VALUES (50, '8 Tage netto', 8)");
        ausfuehren("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, plz, Ort, "
                   "ZahlungsbedingungID) VALUES (1, 3, 'Lindner', 'Anna', 'Hauptstraße 1', "
                   "'54321', 'Birkenau', 50)");
        // Invoice 1: 100 at 19 %, 50 at 7 %. Invoice 2 without VAT. Credit note 3.
        rechnungAnlegen(1, true, false);
        // Invoice 1: 100 at 19 % plus 50 at 7 % gives 150 net, VAT 19.00 + 3.50 = 22.50 and 172.50
        // gross, the numbers checked in steuerUndBankangaben.
        positionAnlegen(1, 1, 1, 100, 19);
        positionAnlegen(1, 2, 1, 50, 7);
        rechnungAnlegen(2, false, false);
        positionAnlegen(2, 1, 1, 80, 19);
        rechnungAnlegen(3, true, true);
        // Credit note 3: 2 × 50 = 100 at 19 %.
        positionAnlegen(3, 1, 2, 50, 19);
        // The dunning letter of invoice 1 at level 1.
        ausfuehren("INSERT INTO Mahnvorschlag (KundenNr, RechnungsNr, RechnungsJahr, "
                   "MahnstufenID, DatumFK, DatumAnlage, Anwender) VALUES (1, 1, 2009, 1, "
                   "'2009-02-16', '2009-02-16', 'Administrator')");
        // Invoice 5 of three positions of 99.999,99 at 19 %, printed and dunned at level 1.
        ausfuehren("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                   "ZahlungsbedingungID, FahrtkostenJN, MwStJN, MwSt, Verarbeitungsstatus, "
                   "DatumAnlage, Anwender) VALUES (5, 2009, 1, 1, 50, 0, 1, '19', 10, "
                   "'2009-01-09', 'Administrator')");
        // Invoice 5: 3 × 99.999,99 = 299.999,97 net, and with 19 % that is 356.999,96 gross, the
        // amount the dunning case expects.
        for (int pos = 1; pos <= 3; ++pos)
            positionAnlegen(5, pos, 1, 99999.99, 19);
        // The status and printed flag are set only after the positions are inserted.
        ausfuehren("UPDATE RechnungsKopf SET Verarbeitungsstatus = 20, GedrucktJN = 1 WHERE "
                   "RechnungsNr = 5");
        ausfuehren("INSERT INTO Mahnvorschlag (KundenNr, RechnungsNr, RechnungsJahr, "
                   "MahnstufenID, DatumFK, DatumBU, DatumAnlage, Anwender) VALUES (1, 5, 2009, "
                   "1, '2009-02-16', '2009-02-23', '2009-02-16', 'Administrator')");
    }

    // The log is emptied before each case, so the logo case counts only its own entries.
    void init() { ausfuehren("DELETE FROM Logbuch"); }

    void leistungszeitraum_data() {
        QTest::addColumn<QVariant>("von");
        QTest::addColumn<QVariant>("bis");
        QTest::addColumn<QString>("erwartet");
        const QVariant leer;
        // The rows cover a period, a single day, a start without an end, reversed dates (printed
        // in ascending order) and no dates at all.
        QTest::newRow("Zeitraum") << QVariant("2009-01-05") << QVariant("2009-01-07")
                                  << "Leistungszeitraum: 05.01.2009 – 07.01.2009";
        QTest::newRow("ein Tag") << QVariant("2009-01-05") << QVariant("2009-01-05")
                                 << "Leistungsdatum: 05.01.2009";
        QTest::newRow("nur Beginn")
            << QVariant("2009-01-05") << leer << "Leistungsdatum: 05.01.2009";
        QTest::newRow("vertauscht") << QVariant("2009-01-07") << QVariant("2009-01-05")
                                    << "Leistungszeitraum: 05.01.2009 – 07.01.2009";
        QTest::newRow("keiner") << leer << leer << "Leistungsdatum entspricht Rechnungsdatum";
    }
    void leistungszeitraum() {
        QFETCH(QVariant, von);
        QFETCH(QVariant, bis);
        ausfuehren("UPDATE RechnungsKopf SET LeistungVon = ?, LeistungBis = ? WHERE "
                   "RechnungsNr = 1 AND RechnungsJahr = 2009",
                   {von, bis});
        const auto dok = erstellen("rptRechnung", 1);
        QVERIFY(dok);
        QTEST(text(*dok, "lblLeistung"), "erwartet");
    }

    // Tax number with its label, bank with IBAN in groups and BIC, VAT per rate.
    void steuerUndBankangaben() {
        const auto dok = erstellen("rptRechnung", 1);
        QVERIFY(dok);
        // The tax number label prints while UStNr is unset in the fixture.
        QCOMPARE(text(*dok, "lblUStNr"), "Steuernummer: 12/345/67890");
        // The IBAN prints in groups of four characters, followed by the BIC.
        QCOMPARE(text(*dok, "lblBankverbindung"),
                 "Bankverbindung: Sparkasse Lindenfeld * IBAN: DE89 3704 0044 0532 0130 00 * "
                 "BIC: COBADEFFXXX");
        // One line per rate, in ascending order, plus a total line; the amounts stand line for
        // line in lblMwStBetrag.
        QCOMPARE(text(*dok, "lblMwSt"),
                 "7 % MwSt auf 50,00 €\n19 % MwSt auf 100,00 €\nMwSt gesamt");
        QCOMPARE(text(*dok, "lblMwStBetrag"), "3,50 €\n19,00 €\n22,50 €");
        QCOMPARE(text(*dok, "lblBetrag"), "172,50 €");

        // The identification number goes first; without an IBAN the old bank line prints.
        ausfuehren("UPDATE Adressen SET UStNr = 'DE123456789', IBAN = NULL");
        const auto alt = erstellen("rptRechnung", 1);
        // The address is restored before QVERIFY, so a failure leaves the fixture unchanged.
        ausfuehren("UPDATE Adressen SET UStNr = NULL, IBAN = 'DE89370400440532013000'");
        QVERIFY(alt);
        QCOMPARE(text(*alt, "lblUStNr"), "USt-IdNr.: DE123456789");
        QCOMPARE(text(*alt, "lblBankverbindung"),
                 "Bankverbindung: Sparkasse Lindenfeld * Bankleitzahl: 10050000 * Konto-Nr: 4711");
    }

    void ohneMwStMitBegruendung() {
        const auto dok = erstellen("rptRechnung", 2);
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblSteuerhinweis"),
                 "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.");
        QVERIFY(dok->elemente("MwSt").isEmpty());        // no rate on the positions
        QVERIFY(dok->elemente("lblMwStSatz").isEmpty()); // nor its heading
        QCOMPARE(text(*dok, "lblBetrag"), "80,00 €");

        // A custom exemption text replaces the default notice.
        ausfuehren("UPDATE Adressen SET Steuerbefreiung = 'Steuerfreie Leistung nach § 4 UStG.'");
        const auto eigene = erstellen("rptRechnung", 2);
        ausfuehren("UPDATE Adressen SET Steuerbefreiung = NULL");
        QVERIFY(eigene);
        QCOMPARE(text(*eigene, "lblSteuerhinweis"), "Steuerfreie Leistung nach § 4 UStG.");
    }

    void tagessatzAlsEinzelpreis() {
        // A day rate of 480 for 2 days replaces the hourly rate: the unit price shows 480,00 and
        // the value 2 × 480 = 960,00.
        ausfuehren("UPDATE RechnungsPositionen SET TagesPauschaleJN = 1, Tagespauschale = 480, "
                   "AnzahlStunden = 2 WHERE RechnungsNr = 1 AND RechnungsJahr = 2009 AND "
                   "Position = 1");
        const auto dok = erstellen("rptRechnung", 1);
        // The position is restored before QVERIFY, with the fixture's quantity of 1.
        ausfuehren("UPDATE RechnungsPositionen SET TagesPauschaleJN = 0, AnzahlStunden = 1 "
                   "WHERE RechnungsNr = 1 AND RechnungsJahr = 2009 AND Position = 1");
        QVERIFY(dok);
        QCOMPARE(text(*dok, "Stundenlohn"), "480,00");
        QCOMPARE(text(*dok, "PositionsWert"), "960,00 €");
    }

    void gutschriftNenntRechnung() {
        const auto ohne = erstellen("rptGutschrift", 3);
        QVERIFY(ohne);
        // Without BezugRechnung the reference label exists but is empty.
        QCOMPARE(text(*ohne, "lblBezug"), "");
        ausfuehren("UPDATE RechnungsKopf SET BezugRechnung = '2009-1' WHERE RechnungsNr = 3");
        const auto mit = erstellen("rptGutschrift", 3);
        QVERIFY(mit);
        QCOMPARE(text(*mit, "lblBezug"), "zur Rechnung Nr. 2009-1");
    }

    // DIN 5008 form B: the field of the window from 20 mm (text at 25 mm) and 45 mm down,
    // 85 × 45 mm; a long name and street wrap inside it and end in "…" at worst.
    void anschriftImFensterfeld_data() {
        QTest::addColumn<QString>("bericht");
        QTest::newRow("Rechnung") << "rptRechnung";
        QTest::newRow("Gutschrift") << "rptGutschrift";
        QTest::newRow("Mahnung") << "rptMahnung";
    }
    void anschriftImFensterfeld() {
        QFETCH(QString, bericht);
        // The name runs to at least 160 characters and the street to at least 120, so both wrap
        // and end shortened after two lines.
        const QString name = woerter(160, QStringLiteral("Lindner"));
        const QString strasse = woerter(120, QStringLiteral("Hauptstraße"));
        ausfuehren("UPDATE Kunden SET Name = ?, Strasse = ? WHERE KundenNr = 1", {name, strasse});
        const auto dok = erstellen(bericht, bericht == "rptGutschrift" ? 3 : 1);
        // The customer is restored before QVERIFY.
        ausfuehren("UPDATE Kunden SET Name = 'Lindner', Strasse = 'Hauptstraße 1'");
        QVERIFY(dok);
        // The window field in twips: 20 mm from the left and 45 mm from the top, 85 × 45 mm.
        const QRectF fenster(20 * TwipsProMm, 45 * TwipsProMm, 85 * TwipsProMm, 45 * TwipsProMm);
        const QtTextMesser messer;
        for (const char* teil : {"lblAnrede", "lblName", "lblStrasse", "lblPlzOrt"}) {
            const Zeichenelement* z = element(*dok, teil);
            QVERIFY2(z, teil);
            // The left edge must lie within 30 twips (about 0.5 mm) of 25 mm.
            QVERIFY2(std::abs(z->rechteck.left() - 25 * TwipsProMm) < 30, teil); // 25 mm
            QVERIFY2(fenster.contains(tinte(*z, messer)), teil);
            // The top must not sit above 62.7 mm, with a tolerance of 1 twip.
            QVERIFY2(z->rechteck.top() >= 62.7 * TwipsProMm - 1, teil); // the address zone
        }
        for (const char* teil : {"lblName", "lblStrasse"}) {
            const Zeichenelement* z = element(*dok, teil);
            QCOMPARE(z->zeilen.size(), 2);
            QVERIFY(z->zeilen.last().endsWith(QStringLiteral("…")));
        }
        QVERIFY2(maengel(*dok).isEmpty(), qPrintable(maengel(*dok).join('\n')));
    }

    // Hostile inputs: nothing overlaps, leaves the paper or prints over the page footer, and
    // no long text loses a word.
    void nichtsUeberlappt_data() {
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<QString>("spalte"); // a column of the invoice or its customer
        QTest::addColumn<QString>("wert");
        // Five rows for each of the two reports, ten in all.
        for (const char* bericht : {"rptRechnung", "rptGutschrift"}) {
            QTest::addRow("%s langer Name", bericht)
                << bericht << "Kunden.Name" << woerter(200, QStringLiteral("Firma"));
            QTest::addRow("%s Kopftext 6000 Zeichen", bericht)
                << bericht << "RechnungsKopf.Kopftext" << woerter(6000, QStringLiteral("Kopf"));
            QTest::addRow("%s Positionstext 2000 Zeichen", bericht)
                << bericht << "RechnungsPositionen.Taetigkeit"
                << woerter(2000, QStringLiteral("Arbeit"));
            QTest::addRow("%s große Beträge", bericht)
                << bericht << "RechnungsPositionen.Stundenlohn"
                << "99999.99";
            QTest::addRow("%s Fußtext 3000 Zeichen", bericht)
                << bericht << "RechnungsKopf.Fusstext" << woerter(3000, QStringLiteral("Fuss"));
        }
    }
    void nichtsUeberlappt() {
        // Database errors thrown during the check become a failure that carries the error text.
        try {
            nichtsUeberlapptPruefen();
        } catch (const data::DbError& fehler) {
            QFAIL(qPrintable(fehler.text()));
        }
    }
    // 1.440 km on the work report: the number fits its column.
    void kilometerImArbeitsbericht() {
        // Work report 1 is inserted already processed (status 20) with travel costs; it stays in
        // the database after the case.
        ausfuehren("INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, Monat, KundenNr, "
                   "EintaegigJN, MehrtaegigJN, DatumVon, FahrkostenJN, Verarbeitungsstatus, "
                   "Anwender) VALUES (1, 2009, 3, 1, 1, 0, '2009-03-02', 1, 20, 'Administrator')");
        ausfuehren("INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, Datum, "
                   "Beginn, Ende, AnzahlStunden, Kostenmit, KostenOhne, Taetigkeit, Stundenlohn) "
                   "VALUES (1, 2009, 1, '2009-03-02', '08:00', '10:00', 2, 2, 0, 'Installation', "
                   "99999.99)");
        // 2 trips and 1440 km; the report must print the distance as 1.440,00.
        ausfuehren("INSERT INTO ArbeitsFahrkosten (ArbeitsNr, ArbeitsJahr, AnzahlFahrten, "
                   "Kilometerbetrag, GefahreneKilometer) VALUES (1, 2009, 2, 0.3, 1440)");
        const auto dok = erstellen("rptArbeitsbericht", 1);
        QVERIFY(dok);
        // zusammen joins wrapped lines, so a number broken across lines does not match.
        QCOMPARE(zusammen(*dok, "lblGefahreneKilometer"), QStringLiteral("1.440,00"));
        QCOMPARE(gekuerzt(*dok), QStringList());
        const QStringList gefunden = maengel(*dok);
        QVERIFY2(gefunden.isEmpty(), qPrintable(gefunden.join('\n')));
    }

    // Fold marks at 105 and 210 mm and the punch mark at 148,5 mm on every letter page.
    void faltmarken_data() { anschriftImFensterfeld_data(); }
    void faltmarken() {
        QFETCH(QString, bericht);
        const auto dok = erstellen(bericht, bericht == "rptGutschrift" ? 3 : 1);
        QVERIFY(dok);
        for (const Seite& seite : dok->seiten) {
            QList<double> hoehen;
            for (const Zeichenelement& z : seite.elemente) {
                if (z.art == Zeichenart::Linie && z.bereich == QLatin1String("Faltmarken")) {
                    // The centre's height is converted to millimetres and rounded to one decimal,
                    // so 148.5 compares exactly.
                    hoehen.append(std::round(z.rechteck.center().y() / TwipsProMm * 10) / 10);
                    // Each mark ends within the first 12 mm of the page.
                    QVERIFY(z.rechteck.right() < 12 * TwipsProMm); // in the left margin
                }
            }
            // Exactly three marks per page, in the order they appear among the page's elements.
            QCOMPARE(hoehen, (QList<double>{105, 148.5, 210}));
        }
        QCOMPARE(gekuerzt(*dok), QStringList());
    }

    // The dunning letter says what is owed and keeps every text in its box and place: without
    // a fee, with a fee and the longest texts a level takes, and with large amounts.
    void mahnbrief_data() {
        QTest::addColumn<int>("rechnung");
        QTest::addColumn<double>("gebuehr");
        QTest::addColumn<bool>("langeTexte"); // 400 characters each instead of the level's
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("gesamt");
        // Without a fee there is no total line, so text returns the "<fehlt>" marker.
        QTest::newRow("ohne Gebühr") << 1 << 0.0 << false << "172,50"
                                     << "<fehlt>";
        // 172,50 + 10,00 fee = 182,50.
        QTest::newRow("mit Gebühr und Texten von 400 Zeichen") << 1 << 10.0 << true << "172,50"
                                                               << "182,50";
        // 356.999,96 + 9.999,99 fee = 366.999,95.
        QTest::newRow("große Beträge") << 5 << 9999.99 << true << "356.999,96"
                                       << "366.999,95";
    }
    void mahnbrief() {
        QFETCH(int, rechnung);
        QFETCH(double, gebuehr);
        QFETCH(bool, langeTexte);
        ausfuehren("DROP TABLE IF EXISTS kv_stufe");
        // The level-1 row is saved to a temp table and written back after the build.
        ausfuehren("CREATE TEMP TABLE kv_stufe AS SELECT * FROM Mahnstufen WHERE MahnstufenID = 1");
        ausfuehren("UPDATE Mahnstufen SET Mahngebuehr = ? WHERE MahnstufenID = 1", {gebuehr});
        if (langeTexte)
            ausfuehren("UPDATE Mahnstufen SET Kopftext = ?, Fusstext = ? WHERE MahnstufenID = 1",
                       {woerter(400, QStringLiteral("Kopf")).left(400),
                        woerter(400, QStringLiteral("Fuss")).left(400)});
        const auto dok = erstellen("rptMahnung", rechnung);
        // Fee and texts are restored before QVERIFY.
        ausfuehren("UPDATE Mahnstufen SET Mahngebuehr = (SELECT Mahngebuehr FROM kv_stufe), "
                   "Kopftext = (SELECT Kopftext FROM kv_stufe), Fusstext = (SELECT Fusstext "
                   "FROM kv_stufe) WHERE MahnstufenID = 1");
        ausfuehren("DROP TABLE kv_stufe");
        QVERIFY(dok);
        QTEST(text(*dok, "lblRechnungsbetrag"), "betrag");
        QTEST(text(*dok, "lblGesamtbetrag"), "gesamt");
        QCOMPARE(text(*dok, "lblBankverbindung"),
                 "Bankverbindung: Sparkasse Lindenfeld * IBAN: DE89 3704 0044 0532 0130 00 * "
                 "BIC: COBADEFFXXX");
        // Even with 400-character texts and large amounts, the letter stays on one page.
        QCOMPARE(dok->seitenanzahl(), 1);
        QCOMPARE(gekuerzt(*dok), QStringList());
        const QStringList gefunden = maengel(*dok);
        QVERIFY2(gefunden.isEmpty(), qPrintable(gefunden.join('\n')));
    }

    // A relative path counts from the program directory; a large picture is scaled down and
    // the PDF stays small; an unreadable one is logged once and the document prints.
    void logo() {
        // A 5000 × 3000 picture is saved in the program directory and referred to by a relative
        // path.
        QImage gross(5000, 3000, QImage::Format_RGB32);
        gross.fill(Qt::darkBlue);
        QVERIFY(gross.save(QDir(data::Programmverzeichnis()).filePath("logo.png")));
        ausfuehren("UPDATE Adressen SET logo = 'logo.png'");
        const auto dok = erstellen("rptRechnung", 1);
        QVERIFY(dok);
        QVERIFY(!dok->logo.isNull());
        // The longer side is scaled down to LogoHoechstePixel at most.
        QVERIFY(std::max(dok->logo.width(), dok->logo.height()) <= LogoHoechstePixel);
        QByteArray pdf;
        QBuffer puffer(&pdf);
        QVERIFY(puffer.open(QIODevice::WriteOnly));
        // The PDF is written to memory and must stay under 1 MiB.
        PdfSchreiben(*dok, puffer);
        QVERIFY2(pdf.size() < 1024 * 1024, qPrintable(QString::number(pdf.size())));

        // The path points to a missing file; two documents are built, and the log must hold
        // exactly one logo entry, so the failure is logged once and not for each document.
        ausfuehren("UPDATE Adressen SET logo = 'fehlt/logo.png'");
        const auto ohne1 = erstellen("rptRechnung", 1);
        const auto ohne2 = erstellen("rptRechnung", 2);
        ausfuehren("UPDATE Adressen SET logo = NULL");
        QVERIFY(ohne1 && ohne2);
        QVERIFY(ohne1->logo.isNull());
        data::Database db = data::OpenDatabase();
        // The entry counts if either description column mentions the logo.
        QCOMPARE(db.OpenRecordset("SELECT COUNT(*) FROM Logbuch WHERE Beschreibung LIKE "
                                  "'%Logo%' OR Description LIKE '%Logo%'",
                                  data::dbOpenSnapshot)
                     .Fields(0)
                     .toInt(),
                 1);
    }
};

// QTEST_MAIN creates the full application object, because the checks here measure with real font
// metrics.
QTEST_MAIN(TestDruckbild)
#include "tst_druckbild.moc"
