/*
 * Reads a camt.053 bank statement into Kontobuchungen by recursive descent with QXmlStreamReader:
 * Document, then BkToCstmrStmt, then each Stmt with its Acct and Ntry elements, skipping every
 * element it does not handle. Only elements in the root element's namespace are matched. Each Ntry
 * is gathered into an Eintrag, and if booked, fertig turns it into a Kontobuchung with exact cents
 * and a signed amount. The statement's account and number are filled in once its Stmt ends. Every
 * failure throws a DbError whose German text names the file, and for damage the line.
 */
#include "camt053.h"

#include "dberror.h"
#include "iban.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

using kalvento::data::DbError;
namespace Fehlernummer = kalvento::data::Fehlernummer;

namespace kalvento::journal {

namespace {

// "camt.053.001.08" from a namespace of the ISO 20022 messages; empty for any other.
QString Nachrichtenart(QStringView namensraum) {
    // "urn:iso:std:iso:20022:tech:xsd:camt.053.001.08" gives "camt.053.001.08"; other ISO messages
    // such as camt.052 are recognised as well, so the error can name them.
    static const QRegularExpression muster(
        QStringLiteral("^urn:iso:std:iso:20022:tech:xsd:([a-z]{4}\\.\\d{3}\\.\\d{3}\\.\\d{2})$"));
    const auto treffer = muster.match(namensraum.toString());
    return treffer.hasMatch() ? treffer.captured(1) : QString();
}

// An entry while it is read; becomes a Kontobuchung once it is complete.
struct Eintrag {
    // Line of the Ntry start tag, used in every error about this entry.
    qint64 zeile = 0;
    // Kept as text so that cent can convert it exactly, without a double in between.
    QString betrag; // the decimal text of Amt
    QString waehrung;
    QString soll;   // CdtDbtInd
    QString status; // BOOK, PDNG, INFO ...
    QString valuta, buchungsdatum;
    QString referenz, transaktionsreferenz;
    QString zusatzinfo, bankcode;
    QStringList zweck;
};

class Camt053Leser {
public:
    Camt053Leser(const QByteArray& xml, const QString& datei, int& auszug)
        : m_xml(xml), m_datei(datei), m_auszug(auszug) {}

    // readNextStartElement also returns false on an XML error, so pruefen runs first and reports
    // the syntax error rather than the generic "kein XML-Dokument".
    Kontobuchungen lesen() {
        if (!m_xml.readNextStartElement()) {
            pruefen();
            beschaedigt(QStringLiteral("kein XML-Dokument"));
        }
        const QString art = Nachrichtenart(m_xml.namespaceUri());
        // The root must be Document in a camt.053 namespace; a camt.054 file, for instance, is
        // rejected with its message type named.
        if (m_xml.name() != QLatin1String("Document") || !art.startsWith(QLatin1String("camt.053")))
            keinKontoauszug(art);
        // Stored so that ist() matches only elements of the document's own namespace; elements of
        // any other namespace are skipped like unknown ones.
        m_namensraum = m_xml.namespaceUri().toString();
        bool auszugGefunden = false;
        while (m_xml.readNextStartElement()) {
            if (ist("BkToCstmrStmt")) {
                auszugGefunden = true;
                kontoauszuege();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // The loops end silently on a syntax error, so the error is checked here before concluding
        // that no statement was found.
        pruefen();
        // A well-formed Document without BkToCstmrStmt is reported like a wrong message type.
        if (!auszugGefunden)
            keinKontoauszug(art);
        return m_buchungen;
    }

private:
    bool ist(const char* name) const {
        return m_xml.name() == QLatin1String(name) && m_xml.namespaceUri() == m_namensraum;
    }

    // Stops at a syntax error of the XML (which ends every loop over the elements).
    void pruefen() {
        if (!m_xml.hasError())
            return;
        // The reader's own texts are English; the user reads where the file breaks off.
        const QString stelle =
            QStringLiteral("Zeile %1, Spalte %2").arg(m_xml.lineNumber()).arg(m_xml.columnNumber());
        // beschaedigtAn never returns, so the generic message is reached only for other errors.
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            beschaedigtAn(QStringLiteral("die Datei endet mitten im Dokument"), stelle);
        beschaedigtAn(QStringLiteral("kein gültiges XML"), stelle);
    }

    // The element's text, also from its children (<Sts><Cd>BOOK</Cd></Sts>), trimmed.
    QString text() {
        // pruefen follows immediately, so a syntax error inside the element is reported at its own
        // position rather than by a later loop.
        const QString t = m_xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        pruefen();
        return t;
    }

    [[noreturn]] void keinKontoauszug(const QString& art) const {
        QString text =
            QStringLiteral("Die Datei %1 ist kein Kontoauszug im Format camt.053.").arg(m_datei);
        // The format sentence is added only when the namespace was recognised.
        if (!art.isEmpty())
            text += QStringLiteral(" Sie enthält eine Nachricht im Format %1.").arg(art);
        throw DbError(Fehlernummer::UngueltigesArgument, text);
    }

    // Without a line number the reader's current line is used; errors about an entry pass the
    // entry's start line instead.
    [[noreturn]] void beschaedigt(const QString& grund, qint64 zeile = -1) const {
        beschaedigtAn(grund,
                      QStringLiteral("Zeile %1").arg(zeile < 0 ? m_xml.lineNumber() : zeile));
    }
    [[noreturn]] void beschaedigtAn(const QString& grund, const QString& stelle) const {
        throw DbError(
            Fehlernummer::UngueltigesArgument,
            QStringLiteral("Die Datei %1 ist beschädigt: %2 (%3).").arg(m_datei, grund, stelle));
    }

    void kontoauszuege() {
        while (m_xml.readNextStartElement()) {
            if (ist("Stmt"))
                kontoauszug();
            else
                m_xml.skipCurrentElement();
        }
    }

    void kontoauszug() {
        // erste marks where this statement's entries begin in m_buchungen, so the account and
        // statement number can be filled in after the whole Stmt is read, whichever order Acct and
        // Ntry come in.
        const qint64 zeile = m_xml.lineNumber();
        const qsizetype erste = m_buchungen.size();
        QString konto;
        while (m_xml.readNextStartElement()) {
            if (ist("Acct"))
                konto = kontonummer();
            else if (ist("Ntry"))
                buchung();
            else
                m_xml.skipCurrentElement();
        }
        pruefen();
        // A statement without an account number counts as damage, even when it has no entries.
        if (konto.isEmpty())
            beschaedigt(QStringLiteral("Kontoauszug ohne Kontonummer (IBAN)"), zeile);
        for (qsizetype i = erste; i < m_buchungen.size(); ++i) {
            m_buchungen[i].konto = konto;
            m_buchungen[i].auszug = m_auszug;
        }
        // Each Stmt uses up one number: starting at 1, two statements give their entries 1 and 2
        // and leave the counter at 3.
        ++m_auszug;
    }

    // Acct/Id/IBAN, else Acct/Id/Othr/Id.
    QString kontonummer() {
        // An IBAN is normalised and must pass the check, and Othr/Id loses its spaces. When both
        // exist the IBAN wins, and repeated elements keep the last value.
        QString iban, andere;
        while (m_xml.readNextStartElement()) {
            if (!ist("Id")) {
                m_xml.skipCurrentElement();
                continue;
            }
            while (m_xml.readNextStartElement()) {
                if (ist("IBAN")) {
                    iban = data::IbanNormalisieren(text());
                    if (!data::IbanGueltig(iban))
                        beschaedigt(QStringLiteral("ungültige IBAN „%1“").arg(iban));
                } else if (ist("Othr")) {
                    while (m_xml.readNextStartElement()) {
                        if (ist("Id"))
                            andere = text().remove(QLatin1Char(' '));
                        else
                            m_xml.skipCurrentElement();
                    }
                } else {
                    m_xml.skipCurrentElement();
                }
            }
        }
        return iban.isEmpty() ? andere : iban;
    }

    // Dt or DtTm below a date element; the date as written, without the time.
    QString datum() {
        // "2024-03-05T10:15:00" gives "2024-03-05"; when Dt and DtTm both occur, the later one
        // wins.
        QString wert;
        while (m_xml.readNextStartElement()) {
            if (ist("Dt") || ist("DtTm"))
                wert = text().left(10);
            else
                m_xml.skipCurrentElement();
        }
        return wert;
    }

    void buchung() {
        Eintrag e;
        e.zeile = m_xml.lineNumber();
        while (m_xml.readNextStartElement()) {
            if (ist("Amt")) {
                // The Ccy attribute is read before text(), which moves the reader past the
                // element.
                e.waehrung = m_xml.attributes().value(QLatin1String("Ccy")).toString();
                e.betrag = text();
            } else if (ist("CdtDbtInd")) {
                e.soll = text();
            } else if (ist("Sts")) {
                e.status = text();
            } else if (ist("BookgDt")) {
                e.buchungsdatum = datum();
            } else if (ist("ValDt")) {
                e.valuta = datum();
            } else if (ist("AcctSvcrRef")) {
                e.referenz = text();
            } else if (ist("BkTxCd")) {
                bankcode(e);
            } else if (ist("NtryDtls")) {
                einzelheiten(e);
            } else if (ist("AddtlNtryInf")) {
                e.zusatzinfo = text();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        pruefen();
        // Every entry needs a status, but the checks in fertig apply only to booked ones, so a
        // pending entry without an amount is dropped without error.
        if (e.status.isEmpty())
            beschaedigt(QStringLiteral("Buchung ohne Status"), e.zeile);
        if (e.status != QLatin1String("BOOK"))
            return; // pending or for information only: not on the account yet
        m_buchungen.append(fertig(e));
    }

    // BkTxCd/Prtry/Cd: the bank's own code, e.g. "NTRF+166+00931".
    void bankcode(Eintrag& e) {
        // The last Prtry/Cd found is kept; it becomes the booking text when AddtlNtryInf is
        // absent.
        while (m_xml.readNextStartElement()) {
            if (!ist("Prtry")) {
                m_xml.skipCurrentElement();
                continue;
            }
            while (m_xml.readNextStartElement()) {
                if (ist("Cd"))
                    e.bankcode = text();
                else
                    m_xml.skipCurrentElement();
            }
        }
    }

    void einzelheiten(Eintrag& e) {
        // Each TxDtls appends its own purpose lines, so an entry with several transactions
        // collects the lines of all of them in order.
        while (m_xml.readNextStartElement()) {
            if (ist("TxDtls"))
                transaktion(e);
            else
                m_xml.skipCurrentElement();
        }
    }

    void transaktion(Eintrag& e) {
        QStringList unstrukturiert, strukturiert;
        while (m_xml.readNextStartElement()) {
            if (ist("Refs")) {
                while (m_xml.readNextStartElement()) {
                    // Only the first transaction reference across all TxDtls is kept.
                    if (ist("AcctSvcrRef") && e.transaktionsreferenz.isEmpty())
                        e.transaktionsreferenz = text();
                    else
                        m_xml.skipCurrentElement();
                }
            } else if (ist("RmtInf")) {
                verwendungszweck(unstrukturiert, strukturiert);
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // Within each transaction, Ustrd lines are preferred; CdtrRefInf/Ref values are used only
        // when there are none.
        e.zweck += unstrukturiert.isEmpty() ? strukturiert : unstrukturiert;
    }

    void verwendungszweck(QStringList& unstrukturiert, QStringList& strukturiert) {
        while (m_xml.readNextStartElement()) {
            if (ist("Ustrd")) {
                unstrukturiert << text();
            } else if (ist("Strd")) {
                while (m_xml.readNextStartElement()) {
                    if (!ist("CdtrRefInf")) {
                        m_xml.skipCurrentElement();
                        continue;
                    }
                    while (m_xml.readNextStartElement()) {
                        if (ist("Ref"))
                            strukturiert << text();
                        else
                            m_xml.skipCurrentElement();
                    }
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    // The checks run in this order: date, amount present, currency, amount format, debit/credit
    // mark, and the first failure is the one reported. The value date is preferred over the
    // booking date.
    Kontobuchung fertig(const Eintrag& e) const {
        Kontobuchung b;
        b.zeile = e.zeile;
        const QString datumstext = e.valuta.isEmpty() ? e.buchungsdatum : e.valuta;
        if (datumstext.isEmpty())
            beschaedigt(QStringLiteral("Buchung ohne Datum"), e.zeile);
        b.valuta = QDate::fromString(datumstext, Qt::ISODate);
        if (!b.valuta.isValid())
            beschaedigt(QStringLiteral("ungültiges Datum „%1“").arg(datumstext), e.zeile);
        if (e.betrag.isEmpty())
            beschaedigt(QStringLiteral("Buchung ohne Betrag"), e.zeile);
        // Exactly "EUR" is required; a missing Ccy attribute gives an empty currency and is
        // rejected as well.
        if (e.waehrung != QLatin1String("EUR"))
            throw DbError(Fehlernummer::UngueltigesArgument,
                          QStringLiteral("Die Datei %1 enthält einen Betrag in der Währung „%2“ "
                                         "(Zeile %3); eingelesen werden nur Konten in Euro.")
                              .arg(m_datei, e.waehrung)
                              .arg(e.zeile));
        b.betragCent = cent(e.betrag, e.zeile);
        // DBIT makes the amount negative and CRDT keeps it positive; any other mark, or none, is
        // damage.
        if (e.soll == QLatin1String("DBIT"))
            b.betragCent = -b.betragCent;
        else if (e.soll != QLatin1String("CRDT"))
            beschaedigt(QStringLiteral("Buchung ohne Soll/Haben-Kennzeichen"), e.zeile);
        // The booking text is AddtlNtryInf, else the bank's code. Purpose lines are joined with
        // single spaces, and empty ones are dropped.
        b.buchungstext = e.zusatzinfo.isEmpty() ? e.bankcode : e.zusatzinfo;
        QStringList zeilen;
        for (const QString& z : e.zweck)
            if (!z.isEmpty())
                zeilen << z;
        b.verwendungszweck = zeilen.join(QLatin1Char(' '));
        // The entry's own reference wins when it is a real one, else the transaction's; a
        // placeholder left over is cleared.
        b.referenz = echteReferenz(e.referenz) ? e.referenz : e.transaktionsreferenz;
        if (!echteReferenz(b.referenz))
            b.referenz.clear();
        return b;
    }

    // Empty text, NONREF and NOTPROVIDED count as no reference, compared case-sensitively.
    static bool echteReferenz(const QString& referenz) {
        return !referenz.isEmpty() && referenz.compare(QLatin1String("NONREF")) != 0 &&
               referenz.compare(QLatin1String("NOTPROVIDED")) != 0;
    }

    // The decimal text exactly in cents ("1234.5" → 123450); more than two decimals only
    // when they are zeros.
    qint64 cent(const QString& betrag, qint64 zeile) const {
        // Accepts 1 to 15 integer digits and optionally a dot with up to five decimals; a sign, a
        // comma or a thousands separator fails.
        static const QRegularExpression muster(QStringLiteral("^(\\d{1,15})(?:\\.(\\d{1,5}))?$"));
        const auto treffer = muster.match(betrag);
        const QString nachkomma = treffer.captured(2);
        // rest holds the decimals past the second, and any non-zero digit there would lose cents:
        // "10.120" passes, "10.125" fails.
        const QStringView rest = QStringView(nachkomma).mid(qMin(nachkomma.size(), 2));
        if (!treffer.hasMatch() ||
            std::any_of(rest.begin(), rest.end(), [](QChar z) { return z != QLatin1Char('0'); }))
            beschaedigt(QStringLiteral("ungültiger Betrag „%1“").arg(betrag), zeile);
        // The decimals are padded and cut to two: "1234.5" gives 123400 + 50 = 123450, "10" gives
        // 1000, "0.07" gives 7.
        return treffer.captured(1).toLongLong() * 100 +
               (nachkomma.left(2) + QStringLiteral("00")).left(2).toLongLong();
    }

    QXmlStreamReader m_xml;
    QString m_datei;
    QString m_namensraum;
    // A reference to the caller's counter; statements finished before a later throw have already
    // advanced it.
    int& m_auszug;
    Kontobuchungen m_buchungen;
};

} // namespace

// The reader lives only for this call, and auszug keeps the next statement number for the caller's
// next file.
Kontobuchungen Camt053Lesen(const QByteArray& xml, const QString& dateiname, int& auszug) {
    return Camt053Leser(xml, dateiname, auszug).lesen();
}

} // namespace kalvento::journal
