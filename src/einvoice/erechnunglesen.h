#pragma once
// Reading an incoming e-invoice without widgets: XRechnung in CII syntax
// (rsm:CrossIndustryInvoice), XRechnung in UBL 2.1 syntax (Invoice, CreditNote) and a
// ZUGFeRD/Factur-X PDF with its embedded XML. Amounts are read exactly from their decimal
// text; the file itself is not changed and not kept here (the caller archives it).
//
//     const EingangsRechnung r = ERechnungLesen(datei.readAll(), "rechnung.pdf"); // DbError
//     Meldung(ERechnungAlsText(r));

#include "geld.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace kalvento::einvoice {

struct RechnungsPartei {
    QString name;
    QString strasse;
    QString plz;
    QString ort;
    QString land;  // ISO code, "DE"
    QString ustId; // VAT identifier
};

struct RechnungsPosition {
    QString bezeichnung;
    data::Dezimal menge;
    QString einheit; // UN/ECE code as in the file, "H87"
    data::Dezimal nettopreis;
    data::Geld betrag; // net line amount
    data::Dezimal mwstSatz;
};

struct SteuerSatzZeile {
    data::Dezimal satz;
    QString kategorie; // "S", "Z", "E", "AE", ...
    data::Geld basis;
    data::Geld steuer;
};

struct EingangsRechnung {
    QString format; // "XRechnung (CII)", "XRechnung (UBL)", "ZUGFeRD/Factur-X"
    RechnungsPartei verkaeufer;
    RechnungsPartei kaeufer;
    QString rechnungsNr;
    QDate rechnungsDatum;
    QString artCode; // "380" invoice, "381" credit note, ...
    bool gutschrift = false;
    QString waehrung;
    QList<RechnungsPosition> positionen;
    QList<SteuerSatzZeile> steuersaetze;
    data::Geld summeNetto;
    data::Geld summeSteuer;
    data::Geld summeBrutto;
    data::Geld zahlbetrag;
    QString zahlungsbedingungen;
    QDate faelligAm;
    QString iban;
    QString bic;
    QString verwendungszweck; // the payment reference
    QDate leistungVon;        // service period, invalid when not given
    QDate leistungBis;
    QByteArray xml; // the invoice XML read (for a PDF the embedded file)

    // The VAT rate of the entry: the only rate, or the highest of several.
    data::Dezimal hoechsterSteuersatz() const;
};

// Reads the file's content; the name is only used in messages. Throws data::DbError with a
// German text for a file that is no e-invoice or is broken.
EingangsRechnung ERechnungLesen(const QByteArray& inhalt, const QString& dateiname);

// The readable German form: seller, number, date, positions, VAT per rate, totals, payment.
// With a limit, the positions beyond it are only counted (a message box must fit the screen).
QString ERechnungAlsText(const EingangsRechnung& rechnung, int hoechstensPositionen = -1);

} // namespace kalvento::einvoice
