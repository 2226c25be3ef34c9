#pragma once
// The life of an invoice after it was written, without a window: posting, cancelling and the
// history every step leaves behind. An invoice is named by its text "Jahr-Nr" (2010-12).
//
// Status only moves forward: 0/10 (written) → 20 (printed) → 50 (posted) or 200
// (cancelled); an unprinted invoice may be posted or cancelled too. A posted invoice is not
// cancelled (a credit note corrects it), a cancelled one is neither posted nor cancelled
// again. Every change runs in one transaction with its row in RechnungsProtokoll, so the
// history never misses a step and never holds one that did not happen.
//
//     RechnungsBuchung(12, 2010, QDate(2010, 2, 1));          // status 50, history "Gebucht"
//     RechnungsStornierung(13, 2010, "Doppelt erfasst");        // status 200, reason kept

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kalvento::data {
class Database;
}

namespace kalvento::invoicing {

// An invoice's year and number as the text "Jahr-Nr" names them.
struct Rechnungskennung {
    int jahr = 0;
    int nummer = 0;
    QString text() const; // "2010-12"
};

// A four-digit year, a hyphen and a positive number ("2010-12"); nullopt for anything else.
std::optional<Rechnungskennung> RechnungskennungLesen(const QString& text);

// The events of an invoice's history (RechnungsProtokoll.Ereignis).
namespace Ereignis {
inline const QString Gedruckt = QStringLiteral("Gedruckt");
inline const QString Gebucht = QStringLiteral("Gebucht");
inline const QString Storniert = QStringLiteral("Storniert");
inline const QString MahnungErzeugt = QStringLiteral("Mahnung erzeugt");
inline const QString MahnungGedruckt = QStringLiteral("Mahnung gedruckt");
inline const QString MahnungGeloescht = QStringLiteral("Mahnung gelöscht");
} // namespace Ereignis

// One step of an invoice's history.
struct Protokolleintrag {
    QString ereignis;
    QVariant statusAlt; // Null for dunning steps
    QVariant statusNeu;
    int mahnstufe = 0; // 0 for status changes
    QString grund;
    QString anwender;
    QDateTime zeitpunkt;
};

// Appends one history row inside the caller's transaction. An empty user is the logged-in
// one; the moment is now.
void RechnungsProtokollSchreiben(data::Database& db, int nummer, int jahr,
                                 const Protokolleintrag& eintrag);

// The history of an invoice, oldest step first.
QList<Protokolleintrag> RechnungsVerlauf(int nummer, int jahr);

// Posts the invoice on the date: GebuchtJN, Buchungsdatum, status 50 and the history row.
// Throws DbError with a German text: 3001 for a date that is not valid, 3021 when the
// invoice does not exist, 3200 when it is posted or cancelled already.
void RechnungsBuchung(int nummer, int jahr, const QDate& datum);

// Cancels the invoice: status 200, the reason as its Bemerkung (kept when empty) and the
// history row with the reason. Throws DbError: 3021 when the invoice does not exist, 3200
// when it is posted or cancelled already.
void RechnungsStornierung(int nummer, int jahr, const QString& grund);

// The shared operations on the invoice text: they log their own errors ("Fehler beim
// Rechnung buchen." / "Fehler beim Rechnung stornieren.") and return false, also for a text
// that names no invoice. fehlertext (optional) receives the reason for the user.
bool RechnungBuchen(const QString& rechnung, const QDate& datum, QString* fehlertext = nullptr);
bool RechnungStorno(const QString& rechnung, const QDate& datum, const QString& grund = QString(),
                    QString* fehlertext = nullptr);

// The invoices the posting window offers: neither posted nor cancelled, of every year, as
// "Jahr-Nr" in number order.
QStringList ZuBuchendeRechnungen();
// The numbers of the printed (status 20) invoices of a year the cancellation window offers.
QList<int> StornierbareRechnungen(int jahr);

// The customer an invoice is written to, as the windows' customer labels show it.
struct Rechnungskunde {
    QVariant kundenNr;
    QString anrede, name, vorname, strasse, plz, ort;
};

// Reads qryRechnungsDaten for the invoice text; nullopt when there is no such invoice.
// Throws DbError.
std::optional<Rechnungskunde> RechnungskundeLesen(const QString& rechnung);

} // namespace kalvento::invoicing
