// The report engine without a database: display formats, grouping and the pagination
// (rows across pages, can-grow, bands that do not fit, groups and sums, page numbers, text
// kept inside its box, a page header too tall to repeat).

#include "anzeigeformat.h"
#include "datentabelle.h"
#include "dberror.h"
#include "layoutlader.h"
#include "paginierung.h"
#include "seitendump.h"
#include "texteinpassung.h"
#include "textmesser.h"

#include <QTest>

using namespace kalvento::berichte;

namespace {

// Builds a Label at x, y with width b and height h in twips; waechst sets kannWachsen, which lets
// the box grow downward when its text needs more lines.
Element label(const QString& name, double x, double y, double b, double h, const QString& text,
              bool waechst = false) {
    Element e;
    e.art = Elementart::Label;
    e.name = name;
    e.x = x;
    e.y = y;
    e.breite = b;
    e.hoehe = h;
    e.text = text;
    e.kannWachsen = waechst;
    e.schrift.groesse = 10; // fixed measurer: 100 twips per character, 240 per line
    return e;
}

// A data field is a label with no text of its own that reads the named column; the column name
// also becomes the element name, which finde and the tests look up, e.g. "Text" or "Betrag".
Element feld(const QString& spalte, double x, double y, double b, double h,
             const QString& format = {}, bool waechst = false) {
    Element e = label(spalte, x, y, b, h, {}, waechst);
    e.art = Elementart::Feld;
    e.spalte = spalte;
    e.format = format;
    return e;
}

// A sum over column spalte, 1500 by 240 and formatted as money; its own name replaces the column
// name, so it can be told apart from the detail field of the same column.
Element summe(const QString& name, const QString& spalte, double x, double y) {
    Element e = feld(spalte, x, y, 1500, 240, "#.##0,00");
    e.art = Elementart::Summe;
    e.name = name;
    return e;
}

// The element list is moved into the band, so the caller's temporary list is consumed.
Bereich bereich(const QString& name, Bereichsart art, double hoehe, QList<Element> elemente) {
    Bereich b;
    b.name = name;
    b.art = art;
    b.hoehe = hoehe;
    b.elemente = std::move(elemente);
    return b;
}

// A page whose body (between page header and footer) holds exactly koerper twips.
Berichtslayout listenlayout(double koerper) {
    Berichtslayout l;
    l.name = "rptTest";
    l.breite = 9000;
    l.raender = {1000, 1000, 1000, 1000};
    // Paper height is the two 1000 margins, the 400 page header and the 300 page footer plus the
    // body; with koerper 3000 that is 5700, and the 1000 high detail band fits exactly three rows
    // per page.
    l.papierHoehe = 2000 + 400 + 300 + koerper;
    // Band order in this list matters: tests insert group bands at indices 1 and 3, between page
    // header and detail and between detail and page footer, and append report footers at the end.
    l.bereiche = {
        bereich("Seitenkopf", Bereichsart::Seitenkopf, 400,
                {label("lblSeite", 0, 0, 3000, 240, "Seite: %p / %P")}),
        bereich("Detailbereich", Bereichsart::Detail, 1000,
                {feld("Text", 0, 0, 3000, 240), feld("Betrag", 5000, 0, 1500, 240, "#.##0,00")}),
        bereich("Seitenfuss", Bereichsart::Seitenfuss, 300,
                {label("lblFuss", 0, 0, 2000, 240, "Fuß")}),
    };
    return l;
}

// Columns Gruppe, Text, Betrag; row i (counted from 0) gets the text "Zeile i+1" and the amount
// 1000.5 × (i+1), so row 10 holds 10005 and five rows sum to 15007.5.
Datentabelle tabelle(int zeilen, const QString& gruppePrefix = {}, int proGruppe = 0) {
    Datentabelle t({"Gruppe", "Text", "Betrag"});
    for (int i = 0; i < zeilen; ++i) {
        // With proGruppe 2 and prefix "G", rows 0–1 get G0, rows 2–3 G1 and row 4 G2; proGruppe 0
        // leaves every group value empty.
        const QString gruppe =
            proGruppe ? gruppePrefix + QString::number(i / proGruppe) : QString();
        t.zeileAnfuegen({gruppe, QStringLiteral("Zeile %1").arg(i + 1), 1000.5 * (i + 1)});
    }
    return t;
}

// Collects, in page order, the text of every element placed by the named band, so a test can
// compare a band's output as one list.
QStringList texte(const Seite& seite, const QString& bereich) {
    QStringList ergebnis;
    for (const Zeichenelement& e : seite.elemente) {
        if (e.bereich == bereich)
            ergebnis.append(e.text());
    }
    return ergebnis;
}

// Returns the first element with exactly that name, or nullptr; the pointer points into
// seite.elemente and is only usable while that page lives.
const Zeichenelement* finde(const Seite& seite, const QString& name) {
    for (const Zeichenelement& e : seite.elemente) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name, and QFETCH reads one row per run.
class TestBerichtsengine : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a value and a format with the expected text, which always uses German
    // separators (dot for thousands, comma for decimals), even when the format spells them the
    // other way round.
    void formate_data() {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("gruppiert") << QVariant(1234.5) << "#.##0,00"
                                   << "1.234,50";
        QTest::newRow("gruppiert Million") << QVariant(1234567.891) << "#.##0,00"
                                           << "1.234.567,89";
        QTest::newRow("Euro") << QVariant(1234.5) << "#.##0,00 \"€\""
                              << "1.234,50 €";
        QTest::newRow("ohne Gruppen") << QVariant(1234.5) << "0,00"
                                      << "1234,50";
        // 2.675000001 rounds half up to 2,68; the next row expects the same for 2.675 itself.
        QTest::newRow("runden halb auf") << QVariant(2.675000001) << "0,00"
                                         << "2,68";
        // Amounts round as money does: on the decimal the binary value stands for.
        QTest::newRow("halber Cent binär darunter") << QVariant(2.675) << "0,00"
                                                    << "2,68";
        // 1.5 × 45.55 is 68.325 in decimal and must come out as 68,33, the half cent rounded up.
        QTest::newRow("Stunden mal Lohn") << QVariant(1.5 * 45.55) << "#.##0,00 \"€\""
                                          << "68,33 €";
        // A negative half cent rounds away from zero, so -1.005 gives -1,01; -0.001 rounds to zero
        // and must print without a minus sign.
        QTest::newRow("Gutschrift halber Cent") << QVariant(-1.005) << "#.##0,00"
                                                << "-1,01";
        QTest::newRow("kein negatives Null") << QVariant(-0.001) << "#.##0,00"
                                             << "0,00";
        QTest::newRow("ganz") << QVariant(19.0) << "0"
                              << "19";
        // Text input is read before formatting: "7" as a number, "2009-01-02" as a date and
        // "08:30:00" as a time.
        QTest::newRow("ganz aus Text") << QVariant("7") << "0"
                                       << "7";
        QTest::newRow("Datum") << QVariant(QDate(2009, 1, 2)) << "dd.MM.yyyy"
                               << "02.01.2009";
        QTest::newRow("Datum kurz") << QVariant(QDate(2009, 1, 2)) << "dd.MM.yy"
                                    << "02.01.09";
        QTest::newRow("Datum als Text") << QVariant("2009-01-02") << "dd.MM.yyyy"
                                        << "02.01.2009";
        QTest::newRow("Uhrzeit") << QVariant(QTime(8, 30)) << "HH:mm"
                                 << "08:30";
        QTest::newRow("Uhrzeit als Text") << QVariant("08:30:00") << "HH:mm"
                                          << "08:30";
        // A null value gives an empty string, not 0,00.
        QTest::newRow("Null") << QVariant() << "#.##0,00"
                              << "";
        // With # before the decimal separator a zero integer part is dropped, giving ",00"; the
        // same pattern still inserts thousands dots for -1234.5.
        QTest::newRow("ohne führende Null") << QVariant(0.0) << "#,###.00"
                                            << ",00";
        QTest::newRow("ohne führende Null gruppiert") << QVariant(-1234.5) << "#,###.00"
                                                      << "-1.234,50";
        QTest::newRow("Gebühr") << QVariant(5.0) << "#.00"
                                << "5,00";
        QTest::newRow("Punktformat") << QVariant(0.3) << "0.00"
                                     << "0,30";
        // An empty format prints the value as delivered: a number with a decimal comma, text
        // unchanged.
        QTest::newRow("wie geliefert Zahl") << QVariant(2.5) << ""
                                            << "2,5";
        QTest::newRow("wie geliefert Text") << QVariant("Beratung") << ""
                                            << "Beratung";
    }
    void formate() {
        QFETCH(QVariant, wert);
        QFETCH(QString, format);
        QFETCH(QString, erwartet);
        QCOMPARE(FormatWert(wert, format), erwartet);
    }

    void datumUndMonat() {
        // 12 January 2009 is a Monday; the long form spells weekday and month in German.
        QCOMPARE(LangesDatum(QDate(2009, 1, 12)), QStringLiteral("Montag, 12. Januar 2009"));
        QCOMPARE(MonatName(3), QStringLiteral("März"));
        // Month 0 has a name of its own, while 13 is out of range and gives an empty string.
        QCOMPARE(MonatName(0), QStringLiteral("Noch Offen"));
        QCOMPARE(MonatName(13), QString());
    }

    void gruppenInReihenfolgeDesErstenAuftretens() {
        Datentabelle t({"A", "B"});
        t.zeileAnfuegen({"x", 1});
        t.zeileAnfuegen({"y", 2});
        t.zeileAnfuegen({"x", 3});
        t.zeileAnfuegen({QVariant(), 4});
        t.zeileAnfuegen({"", 5});
        // Groups follow the first appearance of each value: x collects rows 0 and 2, and a null
        // value and an empty string count as two different groups.
        const auto gruppen = t.gruppen({"a"}); // letter case of the column ignored
        QCOMPARE(gruppen, (QList<QList<int>>{{0, 2}, {1}, {3}, {4}}));
        // Without group columns all rows form one group in order; a table without rows gives no
        // group at all, not one empty group.
        QCOMPARE(t.gruppen({}), (QList<QList<int>>{{0, 1, 2, 3, 4}}));
        QVERIFY(Datentabelle({"A"}).gruppen({"A"}).isEmpty());
    }

    void zeilenUeberSeiten_data() {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("seiten");
        // Three 1000 high rows fill the 3000 body, so pages = ceil(rows / 3), but at least one
        // page even without rows: 10 rows give 4.
        QTest::newRow("keine Zeile") << 0 << 1;
        QTest::newRow("genau eine Seite") << 3 << 1;
        QTest::newRow("eine mehr") << 4 << 2;
        QTest::newRow("zehn") << 10 << 4;
    }
    void zeilenUeberSeiten() {
        QFETCH(int, zeilen);
        QFETCH(int, seiten);
        const FesterTextMesser messer;
        const Dokument dok = Paginieren(listenlayout(3000), tabelle(zeilen), {}, messer);
        QCOMPARE(dok.seitenanzahl(), seiten);
        int details = 0;
        for (int n = 0; n < dok.seitenanzahl(); ++n) {
            const Seite& s = dok.seiten.at(n);
            // %p and %P in the page header become the current page number and the page count.
            QCOMPARE(texte(s, "Seitenkopf"),
                     QStringList{QStringLiteral("Seite: %1 / %2").arg(n + 1).arg(seiten)});
            QCOMPARE(texte(s, "Seitenfuss"), QStringList{"Fuß"});
            // The footer sits at the bottom margin, the first row under the page header.
            QCOMPARE(finde(s, "lblFuss")->rechteck.top(), 1000.0 + 400 + 3000);
            // Only the page of an empty table has no Text element, so the check is skipped there.
            if (const Zeichenelement* erstes = finde(s, "Text"))
                QCOMPARE(erstes->rechteck.top(), 1400.0);
            for (const Zeichenelement& e : s.elemente)
                details += e.name == "Text";
        }
        QCOMPARE(details, zeilen);
        if (zeilen == 10) {
            // Row 10 stands alone on page 4 (3 + 3 + 3 + 1), its amount 10005 formatted as
            // 10.005,00.
            QCOMPARE(texte(dok.seiten.at(3), "Detailbereich"),
                     (QStringList{"Zeile 10", "10.005,00"}));
        }
    }

    void kannWachsenSchiebtBandUndRestNachUnten() {
        Berichtslayout l = listenlayout(3000);
        // 30 characters per line at 3000 twips; a rule below the text and a label beside it.
        Element linie;
        linie.art = Elementart::Linie;
        linie.name = "linUnter";
        linie.x = 0;
        // The rule starts at 300, below the 240 high text box, so it moves down by however much
        // the text grows.
        linie.y = 300;
        linie.breite = 9000;
        linie.hoehe = 15;
        // bereich returns the named band for changing it in place; at 400 high, two bands still
        // fit the 3000 body even after growth (880 + 400).
        l.bereich("Detailbereich").hoehe = 400;
        l.bereich("Detailbereich").elemente = {feld("Text", 0, 0, 3000, 240, {}, true),
                                               feld("Betrag", 5000, 0, 1500, 240, "0,00"), linie};
        Datentabelle t({"Text", "Betrag"});
        t.zeileAnfuegen({QString("Eine lange Tätigkeit, die über drei Zeilen laufen muss, "
                                 "weil sie lang ist."),
                         1.0});
        t.zeileAnfuegen({"kurz", 2.0});
        const FesterTextMesser messer;
        const Dokument dok = Paginieren(l, t, {}, messer);
        QCOMPARE(dok.seitenanzahl(), 1);
        const Seite& s = dok.seiten.first();
        QList<const Zeichenelement*> textfelder, linien;
        for (const Zeichenelement& e : s.elemente) {
            if (e.name == "Text")
                textfelder.append(&e);
            if (e.name == "linUnter")
                linien.append(&e);
        }
        QCOMPARE(textfelder.size(), 2);
        // At 30 characters per line the long text breaks into three lines of 240, so the box grows
        // from 240 to 720.
        QCOMPARE(textfelder[0]->zeilen.size(), 3);
        QCOMPARE(textfelder[0]->rechteck.height(), 3 * 240.0);
        // Grown by 480: the rule moves by 480, the band is 880 high.
        QCOMPARE(linien[0]->rechteck.top(), 1400.0 + 300 + 480);
        // The second row starts where the grown first band ends, not at 1400 + 400.
        QCOMPARE(textfelder[1]->rechteck.top(), 1400.0 + 880);
        QCOMPARE(textfelder[1]->rechteck.height(), 240.0); // no growth for a short text
        QCOMPARE(linien[1]->rechteck.top(), 1400.0 + 880 + 300);
    }

    void bandDasNichtPasstKommtAufDieNaechsteSeite() {
        Berichtslayout l = listenlayout(3000);
        // The report footer comes once after the last row; its label sits at y 1200 inside the
        // band.
        l.bereiche.append(bereich("Berichtsfuss", Bereichsart::Berichtsfuss, 1500,
                                  {label("lblEnde", 0, 1200, 2000, 240, "Ende")}));
        const FesterTextMesser messer;
        // Two rows leave 1000 twips: the 1500 high report footer goes to page 2.
        Dokument dok = Paginieren(l, tabelle(2), {}, messer);
        QCOMPARE(dok.seitenanzahl(), 2);
        QVERIFY(!finde(dok.seiten[0], "lblEnde"));
        // On its new page the footer starts right under the page header at 1400, so its label lies
        // at 2600.
        QCOMPARE(finde(dok.seiten[1], "lblEnde")->rechteck.top(), 1400.0 + 1200);
        // One row leaves 2000 twips: it fits.
        dok = Paginieren(l, tabelle(1), {}, messer);
        QCOMPARE(dok.seitenanzahl(), 1);
        QVERIFY(finde(dok.seiten[0], "lblEnde"));
    }

    void berichtskopfVorSeitenkopfNurAufSeiteEins() {
        Berichtslayout l = listenlayout(3000);
        // Prepending puts the report header ahead of the page header, so on page 1 it starts at
        // the top margin and pushes the page header down by 1000.
        l.bereiche.prepend(bereich("Berichtskopf", Bereichsart::Berichtskopf, 1000,
                                   {label("lblTitel", 0, 0, 3000, 240, "Titel")}));
        const FesterTextMesser messer;
        // Page 1 holds the report header and 2 rows, page 2 three rows, page 3 the last.
        const Dokument dok = Paginieren(l, tabelle(6), {}, messer);
        // Page 1's body loses the 1000 of the report header and keeps 2000, room for two rows; 2 +
        // 3 + 1 rows make three pages.
        QCOMPARE(dok.seitenanzahl(), 3);
        QCOMPARE(finde(dok.seiten[0], "lblTitel")->rechteck.top(), 1000.0);
        QCOMPARE(finde(dok.seiten[0], "lblSeite")->rechteck.top(), 2000.0);
        QVERIFY(!finde(dok.seiten[1], "lblTitel"));
        // From page 2 on, the page header sits at the top margin again.
        QCOMPARE(finde(dok.seiten[1], "lblSeite")->rechteck.top(), 1000.0);
    }

    void gruppenMitSummen() {
        // A 30000 body keeps everything on one page, so only grouping and sums are tested.
        Berichtslayout l = listenlayout(30000);
        // Index 1 puts the group header between page header and detail; index 3, counted after
        // that insert, puts the group footer between detail and page footer.
        l.bereiche.insert(1, bereich("Gruppenkopf", Bereichsart::Gruppenkopf, 300,
                                     {feld("Gruppe", 0, 0, 3000, 240)}));
        l.bereiche.insert(3, bereich("Gruppenfuss", Bereichsart::Gruppenfuss, 300,
                                     {summe("sumGruppe", "Betrag", 5000, 0)}));
        l.bereiche.append(bereich("Berichtsfuss", Bereichsart::Berichtsfuss, 300,
                                  {label("lblGesamt", 0, 0, 2000, 240, "Gesamt:"),
                                   summe("sumGesamt", "Betrag", 5000, 0)}));
        const FesterTextMesser messer;
        const Dokument dok = Paginieren(l, tabelle(5, "G", 2), {}, messer);
        QCOMPARE(dok.seitenanzahl(), 1);
        // Group columns not given: all rows form one group.
        QCOMPARE(texte(dok.seiten[0], "Gruppenkopf"), QStringList{"G0"});
        // With one group the group sum covers all five rows: 1000.5 × 15 = 15007.5.
        QCOMPARE(texte(dok.seiten[0], "Gruppenfuss"), QStringList{"15.007,50"});
        QStringList folge;
        const Dokument gruppiert = Paginieren(l, tabelle(5, "G", 2), {"Gruppe"}, messer);
        folge.clear();
        // Page header, page footer and the detail Betrag fields are left out; the sums stay
        // because their own names replace the column name.
        for (const Zeichenelement& e : gruppiert.seiten[0].elemente) {
            if (e.bereich != "Seitenkopf" && e.bereich != "Seitenfuss" && e.name != "Betrag")
                folge.append(e.text());
        }
        // Each group footer sums only its own rows (G0: 1000.5 + 2001 = 3001.5), while the report
        // footer sum still covers all five rows.
        QCOMPARE(folge,
                 (QStringList{"G0", "Zeile 1", "Zeile 2", "3.001,50", "G1", "Zeile 3", "Zeile 4",
                              "7.003,50", "G2", "Zeile 5", "5.002,50", "Gesamt:", "15.007,50"}));
    }

    void gruppenkopfBleibtBeiErsterZeile() {
        Berichtslayout l = listenlayout(3000);
        l.bereiche.insert(1, bereich("Gruppenkopf", Bereichsart::Gruppenkopf, 500,
                                     {feld("Gruppe", 0, 0, 3000, 240)}));
        const FesterTextMesser messer;
        // Group 0: header + 2 rows = 2500; group 1's header would fit (500) but its first
        // row would not, so both move to page 2.
        const Dokument dok = Paginieren(l, tabelle(4, "G", 2), {"Gruppe"}, messer);
        QCOMPARE(dok.seitenanzahl(), 2);
        QCOMPARE(texte(dok.seiten[0], "Gruppenkopf"), QStringList{"G0"});
        QCOMPARE(texte(dok.seiten[1], "Gruppenkopf"), QStringList{"G1"});
        // The moved group header starts at the top of page 2's body.
        QCOMPARE(finde(dok.seiten[1], "Gruppe")->rechteck.top(), 1400.0);
    }

    void verborgeneBereicheUndElemente() {
        Berichtslayout l = listenlayout(3000);
        l.bereiche.append(
            bereich("Berichtsfuss", Bereichsart::Berichtsfuss, 500,
                    {label("lblA", 0, 0, 2000, 240, "A"), label("lblB", 0, 250, 2000, 240, "B")}));
        // setzeSichtbar hides one element of one band; lblA in the same band is still placed.
        l.setzeSichtbar("berichtsfuss", "LBLB", false); // names in any letter case
        const FesterTextMesser messer;
        Dokument dok = Paginieren(l, tabelle(1), {}, messer);
        QVERIFY(finde(dok.seiten[0], "lblA"));
        QVERIFY(!finde(dok.seiten[0], "lblB"));
        // Hiding the whole band removes all of its elements, visible ones included.
        l.setzeBereichSichtbar("Berichtsfuss", false);
        dok = Paginieren(l, tabelle(1), {}, messer);
        QVERIFY(!finde(dok.seiten[0], "lblA"));
        // Setting text on an element the band does not contain throws DbError.
        QVERIFY_THROWS_EXCEPTION(kalvento::data::DbError, l.setzeText("Berichtsfuss", "lblC", "x"));
    }

    void ueberlangerTextWirdAufSeitenVerteilt() {
        Berichtslayout l = listenlayout(3000); // 12 lines of 240 fit into the body
        l.bereiche.append(bereich("Berichtsfuss", Bereichsart::Berichtsfuss, 600,
                                  {label("lblFusstext", 0, 0, 3000, 240, {}, true),
                                   label("lblDanach", 0, 300, 2000, 240, "Danach")}));
        QStringList woerter;
        // Each word has 27 characters (Zeile01 plus 20 x) and two would need 55, so at 30
        // characters per line every word takes a line of its own: 30 lines.
        for (int i = 1; i <= 30; ++i)
            woerter.append(QStringLiteral("Zeile%1").arg(i, 2, 10, QChar('0')) + QString(20, 'x'));
        // The label has no text in the layout; setzeText fills it before pagination.
        l.setzeText("Berichtsfuss", "lblFusstext", woerter.join(' '));
        const FesterTextMesser messer;
        // An empty table yields no detail rows, leaving the report footer as the only body
        // content.
        const Dokument dok = Paginieren(l, Datentabelle({"Text"}), {}, messer);
        // With 12 lines per body the text splits 12 + 12 + 6 over three pages, each piece kept
        // within the body.
        QCOMPARE(dok.seitenanzahl(), 3);
        int zeilen = 0;
        for (const Seite& s : dok.seiten) {
            for (const Zeichenelement& e : s.elemente) {
                if (e.name == "lblFusstext") {
                    zeilen += e.zeilen.size();
                    QVERIFY(e.rechteck.bottom() <= 1400.0 + 3000);
                    QVERIFY(e.rechteck.top() >= 1400.0);
                }
            }
        }
        QCOMPARE(zeilen, 30);
        // Page 3 resumes with the 25th word, after the 24 placed on pages 1 and 2.
        QCOMPARE(finde(dok.seiten[2], "lblFusstext")->zeilen.first(), woerter.at(24));
        // lblDanach keeps its 60 twip gap below the text box, which on page 3 is six lines high.
        QCOMPARE(finde(dok.seiten[2], "lblDanach")->rechteck.top(), 1400.0 + 6 * 240 + 60);
    }

    void zahlenErkennen_data() {
        // Amounts with separators, a currency or percent sign, or a leading comma count as
        // numbers; dates, times, text containing a number and empty text do not.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zahl");
        QTest::newRow("Betrag") << "99.999,99 €" << true;
        QTest::newRow("ohne Gruppen") << "1440,00" << true;
        QTest::newRow("negativ") << "-0,03" << true;
        QTest::newRow("Prozent") << "19 %" << true;
        QTest::newRow("ohne führende Null") << ",50" << true;
        QTest::newRow("Datum") << "02.03.2009" << false;
        QTest::newRow("Uhrzeit") << "08:00" << false;
        QTest::newRow("Text mit Zahl") << "Raum 12" << false;
        QTest::newRow("leer") << "" << false;
    }
    void zahlenErkennen() {
        QFETCH(QString, text);
        QTEST(IstZahlentext(text), "zahl");
    }

    // A fixed box keeps its text: a number is set smaller, a text wraps within the box's
    // height and ends in "…"; a growing box with a limit stops there the same way.
    void textBleibtInSeinemKasten() {
        Berichtslayout l = listenlayout(6000);
        Element betrag = label("lblBetrag", 0, 0, 600, 240, "99.999,99 €"); // 11 × 100 > 600
        Element text = label("lblText", 1000, 0, 1000, 480, "eins zwei drei vier fuenf sechs");
        // lblName may grow, but hoechstens caps it at 480, two lines.
        Element name = label("lblName", 3000, 0, 1000, 240, "aaaa bbbb cccc dddd eeee", true);
        name.hoechstens = 480;
        l.bereiche.append(
            bereich("Berichtsfuss", Bereichsart::Berichtsfuss, 600, {betrag, text, name}));
        const FesterTextMesser messer;
        const Dokument dok = Paginieren(l, Datentabelle({"Text"}), {}, messer);
        const Zeichenelement* b = finde(dok.seiten[0], "lblBetrag");
        QCOMPARE(b->text(), QStringLiteral("99.999,99 €"));
        // The amount keeps its full text; only the font shrinks until the measured width is at
        // most 600.
        QVERIFY(b->schrift.groesse < 10);
        QVERIFY(messer.breite(b->schrift, b->text()) <= 600);
        // Two lines fit into 480: "eins zwei" and "drei vier…" (10 characters at most).
        QCOMPARE(finde(dok.seiten[0], "lblText")->zeilen, QStringList({"eins zwei", "drei vier…"}));
        const Zeichenelement* n = finde(dok.seiten[0], "lblName");
        // Unlimited, the 24 characters would need three lines (720); the cap stops the box at two
        // lines ending in the ellipsis, 480 high.
        QCOMPARE(n->zeilen, QStringList({"aaaa bbbb", "cccc dddd…"}));
        QCOMPARE(n->rechteck.height(), 480.0);
    }

    // A page header taller than half a page is placed once and continues over the pages;
    // the following pages repeat it in short, and nothing reaches into the page footer.
    void zuHoherSeitenkopfLaeuftWeiter() {
        Berichtslayout l = listenlayout(3000); // a body of 12 lines of 240
        // A growing label under the page number; its 40 lines would need 9600 twips, more than the
        // 5700 paper height.
        l.bereiche[0].elemente.append(label("lblKopftext", 0, 240, 3000, 120, {}, true));
        QStringList woerter;
        for (int i = 1; i <= 40; ++i)
            woerter.append(QStringLiteral("Kopf%1").arg(i, 2, 10, QChar('0')) + QString(20, 'x'));
        l.setzeText("Seitenkopf", "lblKopftext", woerter.join(' '));
        const FesterTextMesser messer;
        const Dokument dok = Paginieren(l, tabelle(3), {}, messer);
        QVERIFY(dok.seitenanzahl() > 3);
        const double fussOben = 1000.0 + 400 + 3000 + 400 - 300; // top of the page footer
        QStringList vollstaendig;
        for (const Seite& s : dok.seiten) {
            for (const Zeichenelement& e : s.elemente) {
                if (e.bereich != "Seitenfuss")
                    QVERIFY2(e.rechteck.bottom() <= fussOben + 0.5, qPrintable(e.name));
                // Pieces whose last line ends in "…" are the short repeats on later pages; only
                // the continuing pieces are collected.
                if (e.name == "lblKopftext" && !e.zeilen.last().endsWith(QStringLiteral("…")))
                    vollstaendig.append(e.zeilen);
            }
        }
        QCOMPARE(vollstaendig, woerter); // every line once, in order
        int felder = 0;                  // the three rows follow, each with its two fields
        for (const Seite& s : dok.seiten)
            felder += texte(s, "Detailbereich").size();
        // The three detail rows, each with two fields, still follow the long header.
        QCOMPARE(felder, 6);
    }

    void layoutdateiFehlerWerdenBenannt() {
        // Malformed JSON throws DbError.
        QVERIFY_THROWS_EXCEPTION(kalvento::data::DbError, LayoutAusJson("{", "kaputt"));
        // A feld element without a spalte key is rejected with DbError too.
        QVERIFY_THROWS_EXCEPTION(
            kalvento::data::DbError,
            LayoutAusJson(R"({"name":"x","breite":100,"bereiche":[{"name":"D","art":"detail",
              "hoehe":10,"elemente":[{"art":"feld","name":"f","pos":[0,0,10,10]}]}]})",
                          "ohne Spalte"));
        // The style fett supplies bold and size 12 to the element that names it.
        const Berichtslayout l = LayoutAusJson(
            R"({"name":"x","breite":100,"stile":{"fett":{"schrift":{"fett":true,"groesse":12}}},
               "bereiche":[{"name":"D","art":"detail","hoehe":10,"elemente":[
               {"art":"label","name":"a","pos":[1,2,3,4],"stil":"fett","text":"T",
                "ausrichtung":"rechts","hintergrund":"#e0e0e0","waechst":true}]}]})",
            "gut");
        const Element& e = l.bereiche[0].elemente[0];
        QVERIFY(e.schrift.fett);
        QCOMPARE(e.schrift.groesse, 12.0);
        QCOMPARE(e.ausrichtung, Ausrichtung::Rechts);
        // #e0e0e0 is 224 in each channel.
        QCOMPARE(e.hintergrund, QColor(224, 224, 224));
        QVERIFY(e.kannWachsen);
        // pos [1, 2, 3, 4] fills x, y, breite and hoehe; their sum of 10 shows all four were read.
        QCOMPARE(e.x + e.y + e.breite + e.hoehe, 10.0);
    }
};

// Runs the tests with a core application only, without a GUI.
QTEST_GUILESS_MAIN(TestBerichtsengine)
#include "tst_berichtsengine.moc"
