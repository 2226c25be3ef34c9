#pragma once
// An invoice or credit note gathered for the e-invoice, without any window: the seller from
// the company record, the buyer from the customer, one line per position and one for the
// charged travel costs, and the amounts by the invoicing's money rule (the cents the printed
// invoice shows). Everything an e-invoice must carry is checked here, so the writer only
// writes.

#include "geld.h"
#include "rechnungsbetrag.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kalvento::einvoice {

using data::Dezimal;
using data::Geld;

// An electronic address with its scheme: "EM" for an e-mail address, "0204" for a Leitweg-ID.
struct ElektronischeAdresse {
    QString schema;
    QString adresse;
};

struct Handelspartei {
    QString name;
    QString strasse;
    QString plz;
    QString ort;
    QString land; // ISO 3166-1 alpha-2
    QString ustIdNr;
    QString steuernummer; // the seller's tax number
    ElektronischeAdresse elektronisch;
    // The seller's contact; empty for the buyer.
    QString kontaktName, kontaktTelefon, kontaktEMail;
};

// The VAT category of a line: "S" at a rate above zero, "E" (exempt) otherwise.
QString MwStKategorie(const Dezimal& satz);

struct Rechnungszeile {
    int nummer = 0;
    QString text;
    Dezimal menge;
    QString einheit; // UN/ECE rec. 20: HUR hours, DAY days, KMT kilometres
    Dezimal bruttopreis;
    Dezimal preisnachlass; // per unit: the discount in percent of the gross price
    Dezimal nettopreis;
    Geld netto; // the line's net value by the money rule
    Dezimal satz;
};

struct ERechnungsdaten {
    int nummer = 0;
    int jahr = 0;
    bool gutschrift = false;
    QString bezugRechnung; // a credit note's invoice, "Jahr-Nr"
    QDate datum;
    QDate leistungVon, leistungBis; // invalid: the invoice date
    QString kaeuferreferenz;
    Handelspartei verkaeufer;
    Handelspartei kaeufer;
    std::vector<Rechnungszeile> zeilen;
    invoicing::Rechnungsbetrag betrag;
    QString befreiungsgrund; // the reason for lines without VAT
    QString zahlungsbedingung;
    QDate faelligAm; // invalid for a credit note
    QString iban, bic;
    QString kopftext, fusstext;

    QString belegnummer() const { return QStringLiteral("%1-%2").arg(jahr).arg(nummer); }
};

// Reads the printed invoice. Throws data::DbError 3021 when there is no such invoice and
// DbError 3001 with a German text naming what to fill in when it is not printed yet or a
// value an e-invoice requires is missing.
ERechnungsdaten ERechnungsdatenLesen(int nummer, int jahr);

} // namespace kalvento::einvoice
