#include "bankimport.h"

#include "auszugsdatei.h"
#include "backend.h"
#include "database.h"
#include "dberror.h"
#include "geld.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

using namespace kalvento::data;

namespace kalvento::journal {

namespace {

// What an account already holds: the bank's references, and for the entries without one
// how often each (value date, amount, texts) occurs.
struct Kontobestand {
    QSet<QString> referenzen;
    QHash<QString, int> ohneReferenz;
};

// References are kept without regard to letter case, as the unique index compares them.
QString Referenzschluessel(const QString& referenz) {
    return referenz.toCaseFolded();
}

QString Inhaltsschluessel(const QDate& valuta, qint64 cent, const QString& buchungstext,
                          const QString& verwendungszweck) {
    const QChar trenner(0x1F);
    return valuta.toString(Qt::ISODate) + trenner + QString::number(cent) + trenner + buchungstext +
           trenner + verwendungszweck;
}

// One query per account for each kind of key, not one per entry.
Kontobestand BestandLesen(Database& db, const QString& konto) {
    Kontobestand bestand;
    Recordset referenzen = db.OpenRecordset(
        QStringLiteral("SELECT Referenz FROM UmsatzHerkunft WHERE Konto = ? AND Referenz IS "
                       "NOT NULL"),
        dbOpenSnapshot, 0, {konto});
    for (; !referenzen.Eof(); referenzen.MoveNext())
        bestand.referenzen.insert(Referenzschluessel(referenzen.Fields(0).toString()));
    Recordset ohne = db.OpenRecordset(
        QStringLiteral("SELECT u.ValutaDatum, u.Betrag, u.Buchungstext, u.Verwendungszweck FROM "
                       "UmsatzHerkunft h INNER JOIN Umsatz u ON u.ID = h.UmsatzID WHERE "
                       "h.Konto = ? AND h.Referenz IS NULL"),
        dbOpenSnapshot, 0, {konto});
    for (; !ohne.Eof(); ohne.MoveNext())
        ++bestand.ohneReferenz[Inhaltsschluessel(
            ohne.Fields(0).toDate(), Geld::ausDouble(ohne.Fields(1).toDouble()).cent(),
            ohne.Fields(2).toString(), ohne.Fields(3).toString())];
    return bestand;
}

// The next free number for Umsatz: past every number Umsatz, its origin or the takeover
// have used, so a row deleted at the end never lends its number (and its history) to a
// new one. Read inside the write transaction.
qint64 NaechsteUmsatzID(Database& db) {
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT (SELECT MAX(ID) FROM Umsatz), (SELECT MAX(UmsatzID) FROM "
                       "UmsatzHerkunft), (SELECT MAX(UmsatzID) FROM UmsatzUebernahme)"),
        dbOpenSnapshot);
    qint64 hoechste = 0;
    for (int i = 0; i < 3; ++i)
        hoechste = qMax(hoechste, rs.Fields(i).toLongLong());
    return hoechste + 1;
}

void Schreiben(Statement& anweisung, const QVariantList& werte) {
    for (int i = 0; i < werte.size(); ++i)
        anweisung.bind(i + 1, werte.at(i));
    anweisung.step();
    anweisung.reset();
}

} // namespace

BankimportErgebnis BankauszugEinlesen(Database& db, const QString& pfad, const QString& anwender) {
    // The whole file is read and checked before anything is written.
    const Kontobuchungen buchungen = AuszugsdateiLesen(pfad);
    BankimportErgebnis ergebnis;
    ergebnis.gelesen = int(buchungen.size());
    if (buchungen.isEmpty())
        return ergebnis;

    Transaktion transaktion(db);
    QHash<QString, Kontobestand> bestaende;
    for (const Kontobuchung& b : buchungen)
        if (!bestaende.contains(b.konto))
            bestaende.insert(b.konto, BestandLesen(db, b.konto));
    qint64 id = NaechsteUmsatzID(db);
    const auto umsatz = db.Prepare(
        QStringLiteral("INSERT INTO Umsatz (ID, ValutaDatum, Buchungstext, Verwendungszweck, "
                       "Betrag) VALUES (?, ?, ?, ?, ?)"));
    const auto herkunft =
        db.Prepare(QStringLiteral("INSERT INTO UmsatzHerkunft (UmsatzID, Konto, Referenz, Datei, "
                                  "DatumImport, Anwender) VALUES (?, ?, ?, ?, ?, ?)"));
    QDateTime jetzt = QDateTime::currentDateTime();
    jetzt.setTime(QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second()));

    // An entry without reference is known by its value date, amount and texts. Within one
    // statement two such entries are two bookings (two equal card payments of one day);
    // the same statement read again, from another file or the same, adds nothing.
    QHash<QString, int> imAuszug;
    int auszug = 0;
    for (const Kontobuchung& b : buchungen) {
        Kontobestand& bestand = bestaende[b.konto];
        if (!b.referenz.isEmpty()) {
            const QString schluessel = Referenzschluessel(b.referenz);
            if (bestand.referenzen.contains(schluessel)) {
                ++ergebnis.uebersprungen;
                continue;
            }
            bestand.referenzen.insert(schluessel);
        } else {
            if (b.auszug != auszug) {
                imAuszug.clear();
                auszug = b.auszug;
            }
            const QString schluessel =
                Inhaltsschluessel(b.valuta, b.betragCent, b.buchungstext, b.verwendungszweck);
            int& vorhanden = bestand.ohneReferenz[schluessel];
            if (++imAuszug[schluessel] <= vorhanden) {
                ++ergebnis.uebersprungen;
                continue;
            }
            ++vorhanden;
        }
        Schreiben(*umsatz, {id, b.valuta, b.buchungstext, b.verwendungszweck,
                            Geld::ausCent(b.betragCent).alsDouble()});
        Schreiben(*herkunft, {id, b.konto, b.referenz.isEmpty() ? QVariant() : b.referenz, b.datei,
                              jetzt, anwender});
        ++id;
        ++ergebnis.neu;
    }
    transaktion.commit();
    return ergebnis;
}

QString BankimportMeldung(const BankimportErgebnis& ergebnis) {
    return (ergebnis.gelesen == 1 ? QStringLiteral("%1 Buchung gelesen: %2 neu, %3 bereits "
                                                   "vorhanden.")
                                  : QStringLiteral("%1 Buchungen gelesen: %2 neu, %3 bereits "
                                                   "vorhanden."))
        .arg(ergebnis.gelesen)
        .arg(ergebnis.neu)
        .arg(ergebnis.uebersprungen);
}

} // namespace kalvento::journal
