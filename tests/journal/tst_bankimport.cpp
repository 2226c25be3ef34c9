// Reading account statements into the bank turnover: the two sample statements with their
// exact values, skipping what was read before, ZIP files, refused files that change nothing,
// and the command line with its login. On the file and, registered a second time, on the
// server of the test cluster.

#include "bankimport.h"
#include "bankimportkommandozeile.h"
#include "camt053text.h"
#include "database.h"
#include "datenbankwert.h"
#include "geld.h"
#include "grundumgebung.h"
#include "kennwort.h"
#include "programmumgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <tuple>
#include <zip.h>

using namespace kalvento;
using testhilfe::Camt053Text;
using testhilfe::Testbuchung;

namespace {

// The IBAN of the statements built with Camt053Text. beispielauszuege also expects it in
// UmsatzHerkunft for both sample files.
const QString Konto = QStringLiteral("DE89370400440532013000");
// The sample files lie in KALVENTO_BANKDATEN. UmsatzHerkunft.Datei stores this bare name, not the
// full path.
const QString AuszugAlt = QStringLiteral("kontoauszug-camt053-001-02.xml");
const QString AuszugNeu = QStringLiteral("kontoauszug-camt053-001-08.xml");

QString Beispiel(const QString& name) {
    return QStringLiteral(KALVENTO_BANKDATEN) + QLatin1Char('/') + name;
}

// Reads a whole file into memory. A missing file aborts the run with qFatal rather than failing a
// single test.
QByteArray Inhalt(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        qFatal("Beispieldatei fehlt: %s", qPrintable(pfad));
    return datei.readAll();
}

using Zipeintraege = QList<QPair<QString, QByteArray>>;

// A ZIP archive of the given files, as a bank delivers its daily statements.
QByteArray ZipInhalt(const Zipeintraege& eintraege) {
    // The archive goes to a temporary directory that is removed when the function returns; only
    // the bytes read back at the end leave it.
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.zip"));
    int fehler = 0;
    zip_t* archiv =
        zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!archiv)
        qFatal("ZIP kann nicht angelegt werden");
    for (const auto& [name, inhalt] : eintraege) {
        // The last argument 0 tells libzip not to free the buffer, so each inhalt must stay alive
        // until zip_close. eintraege outlives the loop, which ensures that.
        zip_source_t* quelle =
            zip_source_buffer(archiv, inhalt.constData(), zip_uint64_t(inhalt.size()), 0);
        if (!quelle || zip_file_add(archiv, name.toUtf8().constData(), quelle, 0) < 0)
            qFatal("ZIP-Eintrag kann nicht geschrieben werden");
    }
    if (zip_close(archiv) != 0)
        qFatal("ZIP kann nicht geschrieben werden");
    // The file is read only after zip_close, because libzip writes the archive when it is closed.
    return Inhalt(pfad);
}

// A ZIP whose only document claims (in both its headers) to unpack to 300 MB.
QByteArray ZipMitAbsurderGroesse() {
    // Builds a valid archive of the old sample first and then overwrites only the
    // uncompressed-size fields. The compressed data and checksum stay as they were, so only a size
    // check can refuse the entry.
    QByteArray zip = ZipInhalt({{QStringLiteral("gross.xml"), Inhalt(Beispiel(AuszugAlt))}});
    const auto setzen = [&](qsizetype stelle) {
        // 300 × 1024 × 1024 = 314.572.800 bytes, written low byte first, as ZIP stores its
        // numbers.
        const quint32 groesse = 300u * 1024 * 1024;
        for (int i = 0; i < 4; ++i)
            zip[stelle + i] = char((groesse >> (8 * i)) & 0xFF);
    };
    // The uncompressed size sits 22 bytes after the local header signature and 24 bytes after the
    // central directory signature. Both are changed, so neither header gives away the real size.
    setzen(zip.indexOf("PK\x03\x04") + 22);
    setzen(zip.indexOf("PK\x01\x02") + 24);
    return zip;
}

// Returns the path so that calls nest as Einlesen(Schreiben(...)). A short write stops the run.
QString Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        qFatal("Testdatei kann nicht geschrieben werden: %s", qPrintable(pfad));
    return pfad;
}

// The stored rows in the order they were written: value date, amount in cents, booking
// text, remittance, reference ("–" for none).
QList<QStringList> Umsaetze() {
    // The inner join lists only rows that have an origin row, so a Umsatz row written without its
    // UmsatzHerkunft would be missing here.
    data::Database db = data::OpenDatabase();
    data::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT u.ValutaDatum, u.Betrag, u.Buchungstext, u.Verwendungszweck, "
                       "h.Referenz FROM Umsatz u INNER JOIN UmsatzHerkunft h ON h.UmsatzID = u.ID "
                       "ORDER BY u.ID"),
        data::dbOpenSnapshot);
    QList<QStringList> zeilen;
    // The amount goes through Geld to whole cents, so -45,10 is compared as "-4510" and no
    // double's text form enters the comparison.
    for (; !rs.Eof(); rs.MoveNext())
        zeilen.append({rs.Fields(0).toDate().toString(Qt::ISODate),
                       QString::number(data::Geld::ausDouble(rs.Fields(1).toDouble()).cent()),
                       rs.Fields(2).toString(), rs.Fields(3).toString(),
                       rs.Fields(4).isNull() ? QStringLiteral("–") : rs.Fields(4).toString()});
    return zeilen;
}

// tabelle may carry a WHERE clause, as several tests pass one. The text is concatenated into the
// SQL as it is.
int Anzahl(const QString& tabelle) {
    return testhilfe::Wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt();
}

// Each call opens its own database handle, so no handle is held between the steps of a test.
void Ausfuehren(const QString& sql, const QVariantList& werte = {}) {
    data::Database db = data::OpenDatabase();
    db.Execute(sql, werte);
}

// Every import in these tests runs as the user "Tester", which beispielauszuege then expects in
// UmsatzHerkunft.Anwender.
journal::BankimportErgebnis Einlesen(const QString& pfad) {
    data::Database db = data::OpenDatabase();
    return journal::BankauszugEinlesen(db, pfad, QStringLiteral("Tester"));
}

// gelesen, neu, übersprungen
QList<int> Zahlen(const journal::BankimportErgebnis& e) {
    return {e.gelesen, e.neu, e.uebersprungen};
}

// These are the expected rows of the 001.02 sample in ID order. The card payment dated 2026-03-01
// stands third although its date is the earliest, so rows are not ordered by value date. It has no
// reference and shows "–".
const QList<QStringList>& ZeilenAlt() {
    static const QList<QStringList> zeilen{
        {"2026-03-02", "119000", "GUTSCHR. UEBERWEISUNG", "Rechnung 2026-17 Wartung Februar",
         "2026030200001"},
        {"2026-03-02", "-4510", "ONLINE-UEBERWEISUNG", "Buero-Material Rg. 4711 TAN: 123456",
         "2026030200002"},
        {"2026-03-01", "-1250", "KARTENZAHLUNG", "Bäckerei Sonnenkorn 01.03. 08:12", "–"},
        {"2026-03-02", "-8990", "NDDT+105+00931",
         "Wartungsvertrag Kopierer Obertal, Vertrag 2026-0815, Zeitraum März 2026, Kd 4711",
         "TX-2026-0302-0005"},
        {"2026-03-02", "-150000", "SAMMEL-UEBERWEISUNG",
         "Honorar Februar A. Beispiel Honorar Februar B. Muster", "2026030200006"},
        {"2026-03-02", "25000", "GUTSCHR. UEBERWEISUNG", "RF18539007547034", "2026030200007"},
    };
    return zeilen;
}

// Five rows of the 001.08 sample. Both equal card payments without a reference are kept.
const QList<QStringList>& ZeilenNeu() {
    static const QList<QStringList> zeilen{
        {"2026-03-03", "238000", "GUTSCHR. UEBERWEISUNG", "Rechnung 2026-21 Schulung",
         "2026030300001"},
        {"2026-03-04", "-1999", "LASTSCHRIFT", "Telefon und Internet Kundennr. 4711 Maerz 2026",
         "2026030300002"},
        {"2026-03-03", "-380", "KARTENZAHLUNG", "Kaffee Bahnhof Lindenfeld", "–"},
        {"2026-03-03", "-380", "KARTENZAHLUNG", "Kaffee Bahnhof Lindenfeld", "–"},
        {"2026-03-03", "-123456", "DAUERAUFTRAG", "Miete Büro März 2026", "2026030300006"},
    };
    return zeilen;
}

// A debit of 12.50 without a reference, stored as -1250 cents. ohneReferenz varies one field of it
// at a time.
Testbuchung Kartenzahlung() {
    return {"12.50", "DBIT", "2026-03-01", "", "KARTENZAHLUNG", {"Bäckerei Sonnenkorn"}};
}

} // namespace

// Required so that QList<Testbuchung> can be a column of QTest data.
Q_DECLARE_METATYPE(QList<Testbuchung>)

class TestBankimport : public QObject {
    Q_OBJECT

    std::optional<testhilfe::Grundumgebung> m_umgebung;

    // A test's files live in that test's installation directory and disappear with it in cleanup.
    QString datei(const QString& name) const { return m_umgebung->verzeichnis() + '/' + name; }

private slots:
    void initTestCase() { TESTHILFE_ENGINE_BEREIT(); }
    // A new installation for each test function and each data row, so counts start from an empty
    // Umsatz table. kommandozeileAlsProgramm later logs in as Administrator with "admin".
    void init() {
        m_umgebung.emplace();
        m_umgebung->installationAnlegen(QStringLiteral("test-kennwort"), QStringLiteral("admin"));
    }
    void cleanup() {
        // A data row of kommandozeile may set the password in the environment; removing it keeps
        // it from reaching the next row.
        qunsetenv("KALVENTO_KENNWORT");
        m_umgebung.reset();
    }

    // Every booked entry with its exact value date, signed amount, texts and reference;
    // pending and information-only entries are left out. The origin names the account, the
    // file and the user.
    void beispielauszuege_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QStringList>>("zeilen");
        QTest::newRow("camt.053.001.02") << AuszugAlt << ZeilenAlt();
        QTest::newRow("camt.053.001.08") << AuszugNeu << ZeilenNeu();
    }
    void beispielauszuege() {
        QFETCH(QString, name);
        QFETCH(QList<QStringList>, zeilen);
        const auto ergebnis = Einlesen(Beispiel(name));
        // On an empty database, every entry read is new and none is skipped.
        QCOMPARE(Zahlen(ergebnis), (QList<int>{int(zeilen.size()), int(zeilen.size()), 0}));
        const QList<QStringList> gelesen = Umsaetze();
        QCOMPARE(gelesen.size(), zeilen.size());
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            QCOMPARE(gelesen.at(i), zeilen.at(i));
        // For each row, the origin must name the account, the bare file name, the user and an
        // import date.
        QCOMPARE(Anzahl(QStringLiteral("UmsatzHerkunft WHERE Konto = 'DE89370400440532013000' "
                                       "AND Datei = '") +
                        name +
                        QStringLiteral("' AND Anwender = 'Tester' AND DatumImport IS NOT "
                                       "NULL")),
                 int(zeilen.size()));
    }

    // A file read again adds nothing, and the counts say so; the two equal card payments of
    // one statement stay two.
    void wiederholtesEinlesen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("camt.053.001.02") << AuszugAlt;
        QTest::newRow("camt.053.001.08 mit zwei gleichen Kartenzahlungen") << AuszugNeu;
    }
    void wiederholtesEinlesen() {
        QFETCH(QString, name);
        const auto erstes = Einlesen(Beispiel(name));
        const auto zweites = Einlesen(Beispiel(name));
        // The second read sees as many entries as the first, adds none and skips them all.
        QCOMPARE(Zahlen(zweites), (QList<int>{erstes.gelesen, 0, erstes.gelesen}));
        // Umsatz holds exactly what the first read added, including both equal card payments of
        // the 001.08 sample.
        QCOMPARE(Anzahl("Umsatz"), erstes.neu);
        QCOMPARE(journal::BankimportMeldung(zweites),
                 QStringLiteral("%1 Buchungen gelesen: 0 neu, %1 bereits vorhanden.")
                     .arg(erstes.gelesen));
    }

    // The next day's statement repeats two entries of the first (one of them without
    // reference): only the two new ones are added.
    void teilweiseUeberschneidung() {
        // a, b and c form the first statement. b (reference R2) and c (no reference) come again in
        // the second, which is written in version 08, so recognition must work across versions.
        const Testbuchung a{"100.00", "CRDT", "2026-03-02", "R1", "GUTSCHRIFT", {"Rechnung 1"}};
        const Testbuchung b{"20.00", "DBIT", "2026-03-02", "R2", "LASTSCHRIFT", {"Telefon"}};
        const Testbuchung c = Kartenzahlung();
        const Testbuchung d{"30.00", "CRDT", "2026-03-03", "R4", "GUTSCHRIFT", {"Rechnung 2"}};
        const Testbuchung e{"4.20", "DBIT", "2026-03-03", "", "KARTENZAHLUNG", {"Kiosk"}};
        Einlesen(Schreiben(datei("erster.xml"), Camt053Text(Konto, {a, b, c})));
        const auto zweites =
            Einlesen(Schreiben(datei("zweiter.xml"), Camt053Text(Konto, {b, c, d, e}, "08")));
        // Four entries are read: b and c are skipped, d and e are new.
        QCOMPARE(Zahlen(zweites), (QList<int>{4, 2, 2}));
        const QList<QStringList> zeilen = Umsaetze();
        QCOMPARE(zeilen.size(), 5);
        // The new rows follow the three of the first file: index 3 is d with R4, and index 4 is e
        // with "Kiosk".
        QCOMPARE(zeilen.at(3).at(4), QStringLiteral("R4"));
        QCOMPARE(zeilen.at(4).at(3), QStringLiteral("Kiosk"));
    }

    // An entry without the bank's reference is known again by account, value date, amount
    // and texts; any difference makes it a new entry. Two equal entries in one statement
    // are two bookings.
    void ohneReferenz_data() {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QList<Testbuchung>>("buchungen");
        QTest::addColumn<int>("neu");
        // Each variant differs from the stored card payment in exactly one field.
        const Testbuchung gleich = Kartenzahlung();
        Testbuchung tag = gleich, betrag = gleich, vorzeichen = gleich, text = gleich,
                    zweck = gleich;
        tag.valuta = "2026-03-02";
        betrag.betrag = "12.51";
        vorzeichen.soll = "CRDT";
        text.buchungstext = "LASTSCHRIFT";
        zweck.zweck = QStringList{"Bäckerei Sonnenkorn", "Filiale 2"};
        QTest::newRow("dieselbe") << Konto << QList<Testbuchung>{gleich} << 0;
        QTest::newRow("anderer Tag") << Konto << QList<Testbuchung>{tag} << 1;
        QTest::newRow("anderer Betrag") << Konto << QList<Testbuchung>{betrag} << 1;
        QTest::newRow("Gutschrift statt Lastschrift")
            << Konto << QList<Testbuchung>{vorzeichen} << 1;
        QTest::newRow("anderer Buchungstext") << Konto << QList<Testbuchung>{text} << 1;
        QTest::newRow("anderer Verwendungszweck") << Konto << QList<Testbuchung>{zweck} << 1;
        QTest::newRow("anderes Konto")
            << QStringLiteral("DE36500105175407324105") << QList<Testbuchung>{gleich} << 1;
        // Matching counts occurrences. The one stored payment accounts for one of the two equal
        // entries, and the other is added.
        QTest::newRow("zweimal im Auszug, einmal schon da")
            << Konto << QList<Testbuchung>{gleich, gleich} << 1;
    }
    void ohneReferenz() {
        QFETCH(QString, konto);
        QFETCH(QList<Testbuchung>, buchungen);
        QFETCH(int, neu);
        // The first statement always holds the plain card payment on Konto; konto may name another
        // account for the second.
        Einlesen(Schreiben(datei("erster.xml"), Camt053Text(Konto, {Kartenzahlung()})));
        const auto zweites =
            Einlesen(Schreiben(datei("zweiter.xml"), Camt053Text(konto, buchungen)));
        QCOMPARE(Zahlen(zweites),
                 (QList<int>{int(buchungen.size()), neu, int(buchungen.size()) - neu}));
        // The one row of the first statement plus the new ones.
        QCOMPARE(Anzahl("Umsatz"), 1 + neu);
    }

    // Every version of the statement with the same structure is read, not only the two of
    // the samples.
    void weitereVersionen_data() {
        QTest::addColumn<QString>("version");
        // Camt053Text writes 04 and 06 with the status as text, and 10 and 13 with the Cd element,
        // so both forms are covered.
        for (const char* version : {"04", "06", "10", "13"})
            QTest::newRow(version) << QString::fromLatin1(version);
    }
    void weitereVersionen() {
        QFETCH(QString, version);
        const auto ergebnis = Einlesen(
            Schreiben(datei("auszug.xml"), Camt053Text(Konto, {Kartenzahlung()}, version)));
        QCOMPARE(Zahlen(ergebnis), (QList<int>{1, 1, 0}));
        QCOMPARE(Umsaetze().value(0),
                 (QStringList{"2026-03-01", "-1250", "KARTENZAHLUNG", "Bäckerei Sonnenkorn", "–"}));
    }

    // An entry with the bank's reference twice in one file is read once.
    void referenzZweimalInEinerDatei() {
        const Testbuchung a{"100.00", "CRDT", "2026-03-02", "R1", "GUTSCHRIFT", {"Rechnung 1"}};
        // Unlike two equal entries without a reference, which ohneReferenz keeps as two, the
        // repeated R1 gives 2 read, 1 new and 1 skipped.
        const auto ergebnis = Einlesen(Schreiben(datei("a.xml"), Camt053Text(Konto, {a, a})));
        QCOMPARE(Zahlen(ergebnis), (QList<int>{2, 1, 1}));
    }

    // Every statement in the ZIP, by name; what is no document (a text, a Mac resource
    // fork, a folder) is passed over. The same statement twice in one ZIP is read once.
    void zipDatei() {
        const QByteArray alt = Inhalt(Beispiel(AuszugAlt));
        const QByteArray neu = Inhalt(Beispiel(AuszugNeu));
        // The 001.08 statement is stored first in the archive, yet the expected rows give the
        // 001.02 entries the lower IDs.
        const QString pfad =
            Schreiben(datei("auszuege.zip"),
                      ZipInhalt({{AuszugNeu, neu},
                                 {QStringLiteral("liesmich.txt"), "Kontoauszüge März"},
                                 {QStringLiteral("__MACOSX/._") + AuszugNeu, "\0\x05\x16\x07"},
                                 {AuszugAlt, alt}}));
        // 11 = the 6 entries of the old sample plus the 5 of the new one.
        QCOMPARE(Zahlen(Einlesen(pfad)), (QList<int>{11, 11, 0}));
        QCOMPARE(Umsaetze(), ZeilenAlt() + ZeilenNeu());
        // An entry from a ZIP is recorded as "<zip name>/<entry name>".
        QCOMPARE(Anzahl("UmsatzHerkunft WHERE Datei = 'auszuege.zip/" + AuszugAlt + "'"), 6);
        QCOMPARE(Zahlen(Einlesen(pfad)), (QList<int>{11, 0, 11}));

        const QString doppelt = Schreiben(
            datei("doppelt.zip"),
            ZipInhalt({{QStringLiteral("a.xml"), neu}, {QStringLiteral("kopie/b.xml"), neu}}));
        // The origin rows go first, as they point at Umsatz through UmsatzID. Afterwards both
        // tables are empty again.
        Ausfuehren("DELETE FROM UmsatzHerkunft");
        Ausfuehren("DELETE FROM Umsatz");
        // The same statement under two names: 10 read, the 5 of the first copy new, and the 5 of
        // the second copy skipped.
        QCOMPARE(Zahlen(Einlesen(doppelt)), (QList<int>{10, 5, 5}));
        QCOMPARE(Umsaetze(), ZeilenNeu());
    }

    // A new entry never takes a number the takeover or an earlier statement row has used,
    // even when that row is gone from Umsatz.
    void nummernNachDerUebernahme() {
        // A takeover row for UmsatzID 500, with no Umsatz or origin row of that ID.
        Ausfuehren("INSERT INTO UmsatzUebernahme (UmsatzID, RechnungsNr, RechnungsJahr, Anwender) "
                   "VALUES (500, 1, 2026, 'Tester')");
        Einlesen(Beispiel(AuszugAlt));
        // The 6 entries of the old sample get the IDs 501 to 506, starting one above the number
        // the takeover used.
        QCOMPARE(testhilfe::Wert("SELECT MIN(ID) FROM Umsatz").toInt(), 501);
        QCOMPARE(testhilfe::Wert("SELECT MAX(ID) FROM Umsatz").toInt(), 506);
    }

    // A file that is no camt.053 statement, or a damaged one, is refused with a German
    // message naming it, and nothing is written, also not the good part of a ZIP.
    void abgewieseneDateien_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        const QByteArray alt = Inhalt(Beispiel(AuszugAlt));
        // A statement of the good card payment followed by the variant under test. The fault sits
        // in the second entry, and the first entry must not be written either.
        const auto auszug = [](const Testbuchung& b, const QString& konto = Konto) {
            return Camt053Text(konto, {Kartenzahlung(), b});
        };
        Testbuchung komma = Kartenzahlung(), tausendstel = Kartenzahlung(),
                    waehrung = Kartenzahlung(), ohneSoll = Kartenzahlung();
        komma.betrag = "12,50";
        tausendstel.betrag = "1.005";
        waehrung.waehrung = "USD";
        ohneSoll.soll = "";
        QByteArray camt052 = alt, camt054 = alt;
        // The old sample is given another message type and root element, so the refusal must come
        // from the type, and its version is named in the message.
        camt052.replace("camt.053.001.02", "camt.052.001.08")
            .replace("BkToCstmrStmt", "BkToCstmrAcctRpt");
        camt054.replace("camt.053.001.02", "camt.054.001.08")
            .replace("BkToCstmrStmt", "BkToCstmrDbtCdtNtfctn");

        // A null inhalt means no file is written at all. The empty row passes a non-null empty
        // array, which writes a file of 0 bytes.
        QTest::newRow("fehlende Datei") << "fehlt.xml" << QByteArray() << "wurde nicht gefunden";
        QTest::newRow("leere Datei") << "leer.xml" << QByteArray("") << "ist leer";
        QTest::newRow("PDF") << "auszug.pdf" << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj")
                             << "ist kein Kontoauszug im Format camt.053.";
        QTest::newRow("Rechnung als XML")
            << "rechnung.xml"
            << QByteArray("<?xml version=\"1.0\"?>\n<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:un:"
                          "unece:uncefact:data:standard:CrossIndustryInvoice:100\"/>")
            << "ist kein Kontoauszug im Format camt.053.";
        QTest::newRow("camt.052") << "umsaetze.xml" << camt052
                                  << "kein Kontoauszug im Format camt.053. Sie enthält eine "
                                     "Nachricht im Format camt.052.001.08.";
        QTest::newRow("camt.054") << "avis.xml" << camt054 << "im Format camt.054.001.08.";
        // The first half of the sample, cut off mid-document.
        QTest::newRow("abgeschnitten")
            << "halb.xml" << alt.left(alt.size() / 2)
            << "ist beschädigt: die Datei endet mitten im Dokument (Zeile";
        QTest::newRow("falsch verschachtelt")
            << "kaputt.xml"
            << QByteArray("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">\n"
                          "<BkToCstmrStmt>\n</Document>")
            << "ist beschädigt: kein gültiges XML (Zeile 3, Spalte";
        // Both "12,50" and "1.005" must be refused as invalid amounts, with the position in the
        // file.
        QTest::newRow("Betrag mit Komma")
            << "komma.xml" << auszug(komma) << "ist beschädigt: ungültiger Betrag „12,50“ (Zeile";
        QTest::newRow("Betrag mit Tausendstel")
            << "tausendstel.xml" << auszug(tausendstel) << "ungültiger Betrag „1.005“";
        QTest::newRow("Dollar")
            << "usd.xml" << auszug(waehrung)
            << "Währung „USD“ (Zeile 32); eingelesen werden nur Konten in Euro.";
        QTest::newRow("ohne Soll und Haben")
            << "soll.xml" << auszug(ohneSoll) << "Buchung ohne Soll/Haben-Kennzeichen (Zeile 32)";
        QTest::newRow("IBAN mit falscher Prüfziffer")
            << "iban.xml" << auszug(Kartenzahlung(), "DE00370400440532013000")
            << "ungültige IBAN „DE00370400440532013000“";
        // A ZIP is refused when none of its entries is a statement. It is also refused when a
        // foreign or damaged XML document stands beside a good statement; the message then names
        // that entry in quotes.
        QTest::newRow("ZIP ohne Kontoauszug")
            << "texte.zip" << ZipInhalt({{QStringLiteral("liesmich.txt"), "Hallo"}})
            << "enthält keinen Kontoauszug im Format camt.053.";
        QTest::newRow("ZIP mit Rechnung neben dem Auszug")
            << "gemischt.zip"
            << ZipInhalt({{AuszugAlt, alt},
                          {QStringLiteral("rechnung.xml"), "<Invoice xmlns=\"urn:x\"/>"}})
            << "„rechnung.xml“ in";
        QTest::newRow("ZIP mit beschädigtem Auszug")
            << "halb.zip"
            << ZipInhalt({{AuszugAlt, alt}, {QStringLiteral("zweiter.xml"), alt.left(900)}})
            << "„zweiter.xml“ in";
        // The explicit length of 17 makes the array hold exactly the signature and the text.
        QTest::newRow("beschädigte ZIP-Datei")
            << "kaputt.zip" << QByteArray("PK\x03\x04 kein Archiv", 17) << "ist beschädigt";
        QTest::newRow("ZIP-Eintrag von 300 MB")
            << "gross.zip" << ZipMitAbsurderGroesse() << "ist mit 300 MB zu groß";
    }
    void abgewieseneDateien() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        // The sample is read first, so there are rows whose counts must stay unchanged after the
        // refusal.
        Einlesen(Beispiel(AuszugNeu)); // what is there stays as it is
        const int umsaetze = Anzahl("Umsatz"), herkunft = Anzahl("UmsatzHerkunft");
        const QString pfad = inhalt.isNull() ? datei(name) : Schreiben(datei(name), inhalt);
        // The refusal must come as data::DbError; if the import returns normally, the row fails.
        try {
            Einlesen(pfad);
            QFAIL("Die Datei wurde nicht abgewiesen.");
        } catch (const data::DbError& fehler) {
            QVERIFY2(fehler.text().contains(meldung), qPrintable(fehler.text()));
            // The message must name the path with the platform's native separators.
            QVERIFY2(fehler.text().contains(QDir::toNativeSeparators(pfad)),
                     qPrintable(fehler.text()));
        }
        QCOMPARE(Anzahl("Umsatz"), umsaetze);
        QCOMPARE(Anzahl("UmsatzHerkunft"), herkunft);
    }

    // The command line logs in before it writes: the password from the environment or from
    // standard input, the right to record incoming invoices or administrator rights; the
    // result line on stdout, German errors on stderr, and the exit code.
    void kommandozeile_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("umgebung"); // KALVENTO_KENNWORT; null: not set
        QTest::addColumn<QString>("eingabe");  // the line on stdin; null: input ends
        // Exit codes in this table: 0 success, 7 login refused, 2 faulty arguments, 1 database
        // cannot be opened, 8 file refused.
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<QString>("ausgabe");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("angemeldet"); // Anwender of the rows written
        const QString alt = Beispiel(AuszugAlt);
        const QString ergebnis = "6 Buchungen gelesen: 6 neu, 0 bereits vorhanden.\n";
        const auto aufruf = [&](const QString& anwender) {
            return QStringList{"kalvento", "--bankimport", alt, "--anwender", anwender};
        };
        // The user is given in lower case, yet the rows must carry "Buchhalter", so the name is
        // matched without regard to case and the rows take the spelling from the Anwender table.
        QTest::newRow("Recht für Eingangsrechnungen, Kennwort von der Eingabe")
            << aufruf("buchhalter") << QString() << "geheim" << 0 << ergebnis << ""
            << "Buchhalter";
        QTest::newRow("Kennwort aus der Umgebung")
            << aufruf("Buchhalter") << "geheim" << QString() << 0 << ergebnis << ""
            << "Buchhalter";
        QTest::newRow("Administratorrechte genügen")
            << aufruf("Chefin") << "geheim" << QString() << 0 << ergebnis << ""
            << "Chefin";
        QTest::newRow("falsches Kennwort")
            << aufruf("Buchhalter") << QString() << "Zq7-falsch" << 7 << ""
            << "Anmeldung abgelehnt: Anwender oder Kennwort ungültig."
            << "";
        // The environment holds the wrong password and standard input the right one. The
        // environment wins, and standard input is never asked.
        QTest::newRow("die Umgebung geht vor") << aufruf("Buchhalter") << "Zq7-falsch"
                                               << "geheim" << 7 << ""
                                               << "Anmeldung abgelehnt"
                                               << "";
        // Neither source gives a password: the null eingabe makes the callback report end of
        // input.
        QTest::newRow("kein Kennwort") << aufruf("Buchhalter") << QString() << QString() << 7 << ""
                                       << "Kein Kennwort angegeben"
                                       << "";
        QTest::newRow("ohne Recht") << aufruf("Monteur") << "geheim" << QString() << 7 << ""
                                    << "Der Anwender „Monteur“ hat kein Recht"
                                    << "";
        QTest::newRow("unbekannter Anwender")
            << aufruf("Niemand") << "geheim" << QString() << 7 << ""
            << "Anmeldung abgelehnt"
            << "";
        // Argument errors end with 2 before any login, so standard input is not asked.
        QTest::newRow("ohne Anwender")
            << QStringList{"kalvento", "--bankimport", alt} << "geheim" << QString() << 2 << ""
            << "bitte den Anwender mit --anwender NAME angeben"
            << "";
        QTest::newRow("ohne Datei")
            << QStringList{"kalvento", "--anwender", "Buchhalter", "--bankimport"} << "geheim"
            << QString() << 2 << ""
            << "--bankimport"
            << "";
        QTest::newRow("unbekannte Angabe")
            << aufruf("Buchhalter") + QStringList{"--schnell"} << "geheim" << QString() << 2 << ""
            << "schnell"
            << "";
        // --verzeichnis points the program at a directory without a database. The result is exit
        // code 1, also before any password is asked.
        QTest::newRow("Programmverzeichnis ohne Datenbank")
            << aufruf("Buchhalter") + QStringList{"--verzeichnis", "/nicht/vorhanden"} << "geheim"
            << QString() << 1 << ""
            << "Die Datenbank kann nicht geöffnet werden"
            << "";
        // A readable file that is no statement gives exit code 8 and the note that nothing was
        // saved.
        QTest::newRow("Datei ist kein Kontoauszug")
            << QStringList{"kalvento", "--bankimport", Beispiel("LIESMICH.md"), "--anwender",
                           "Buchhalter"}
            << "geheim" << QString() << 8 << ""
            << "ist kein Kontoauszug im Format camt.053.\nEs wurde nichts gespeichert."
            << "";
    }
    void kommandozeile() {
        QFETCH(QStringList, argumente);
        QFETCH(QString, umgebung);
        QFETCH(QString, eingabe);
        QFETCH(QString, angemeldet);
        // The hash of "geheim" is computed once and reused for every data row.
        static const QString hash = data::KennwortHashen(QStringLiteral("geheim"));
        // Three users: Buchhalter with only the right to record incoming invoices, Monteur with
        // neither right, and Chefin with administrator rights only.
        for (const auto& [name, admin, recht] :
             {std::tuple{"Buchhalter", 0, 1}, {"Monteur", 0, 0}, {"Chefin", 1, 0}})
            Ausfuehren("INSERT INTO Anwender (Anwender, Passwort, AdminRechte, "
                       "ErstellenEingangsrechnungen) VALUES (?, ?, ?, ?)",
                       {QString::fromUtf8(name), hash, admin, recht});
        if (!umgebung.isNull())
            qputenv("KALVENTO_KENNWORT", umgebung.toUtf8());
        QString ausgabe, fehlertext;
        QTextStream aus(&ausgabe), err(&fehlertext);
        int gefragt = 0;
        // The callback stands in for standard input. It counts each request and returns nullopt
        // when eingabe is null, as when input ends.
        journal::Bankimportkonsole konsole{aus, err, [&](const QString&) {
                                               ++gefragt;
                                               return eingabe.isNull()
                                                          ? std::nullopt
                                                          : std::optional<QString>(eingabe);
                                           }};
        const int ausgang = journal::BankimportKommandozeile(argumente, konsole);
        // The call under test may have switched the program directory through --verzeichnis, so it
        // is set back before the counts below open the database.
        data::SetzeProgrammverzeichnis(m_umgebung->verzeichnis()); // after --verzeichnis
        QTEST(ausgang, "ausgang");
        QTEST(ausgabe, "ausgabe");
        QFETCH(QString, fehler);
        QVERIFY2(fehler.isEmpty() ? fehlertext.isEmpty() : fehlertext.contains(fehler),
                 qPrintable(fehlertext));
        // Standard input only when the environment gives no password, and only after the
        // arguments and the database were found usable.
        QCOMPARE(gefragt, umgebung.isNull() && ausgang != 1 && ausgang != 2 ? 1 : 0);
        // A refused run writes no row at all. A successful one writes the 6 rows of the sample
        // under the logged-in user.
        if (angemeldet.isEmpty())
            QCOMPARE(Anzahl("Umsatz"), 0);
        else
            QCOMPARE(Anzahl("UmsatzHerkunft WHERE Anwender = '" + angemeldet + "'"), 6);
        // No password ever reaches the log.
        QCOMPARE(Anzahl("Logbuch WHERE Beschreibung LIKE '%Zq7%' OR Description LIKE '%Zq7%' OR "
                        "Funktionsname LIKE '%Zq7%' OR Anwender LIKE '%Zq7%' OR Description "
                        "LIKE '%geheim%'"),
                 0);
    }

    // The program itself: "kalvento --bankimport" reads the password from its standard
    // input, opens no window and answers with its exit code.
    void kommandozeileAlsProgramm() {
        TESTHILFE_NUR_DATEI("das Programm holt das Kennwort des Servers aus dem Schlüsselbund");
        // Each start gets a copy of the system environment without the password and
        // program-directory variables, with its config directory inside the test installation.
        const auto starten = [&](const QStringList& argumente, const QByteArray& eingabe) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            umgebung.remove("KALVENTO_KENNWORT");
            umgebung.remove("KALVENTO_PROGRAMMVERZEICHNIS");
            umgebung.insert("XDG_CONFIG_HOME", datei("config"));
            p->setProcessEnvironment(umgebung);
            p->start(KALVENTO_PROGRAMM,
                     QStringList{"--verzeichnis", m_umgebung->verzeichnis()} + argumente);
            // The password line is written before the program asks for it. Closing the write
            // channel gives the program end of input after that line.
            p->write(eingabe);
            p->closeWriteChannel();
            // Waits up to 60 seconds; a program that hangs stops the whole run.
            if (!p->waitForFinished(60000))
                qFatal("kalvento endet nicht");
            // Returned as a unique_ptr, so the finished process, with its buffered output,
            // outlives the lambda.
            return p;
        };
        const QStringList einlesen{"--bankimport", Beispiel(AuszugAlt), "--anwender",
                                   "Administrator"};
        auto abgelehnt = starten(einlesen, "falsch\n");
        // The wrong password gives exit code 7, with the refusal on stderr.
        QCOMPARE(abgelehnt->exitCode(), 7);
        QVERIFY(QString::fromUtf8(abgelehnt->readAllStandardError())
                    .contains(QStringLiteral("Anmeldung abgelehnt")));
        auto erfolg = starten(einlesen, "admin\n");
        QCOMPARE(QString::fromUtf8(erfolg->readAllStandardError()), QString());
        QCOMPARE(erfolg->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(erfolg->readAllStandardOutput()),
                 QStringLiteral("6 Buchungen gelesen: 6 neu, 0 bereits vorhanden.\n"));
        // The rows of the successful run carry the user named by --anwender.
        QCOMPARE(Anzahl("UmsatzHerkunft WHERE Anwender = 'Administrator'"), 6);
        // --help, given without a file or user, prints the usage, which must list the import
        // option.
        auto hilfe = starten({"--help"}, {});
        QVERIFY(QString::fromUtf8(hilfe->readAllStandardOutput())
                    .contains(QStringLiteral("--bankimport DATEI")));
    }
};

QTEST_MAIN(TestBankimport)
#include "tst_bankimport.moc"
