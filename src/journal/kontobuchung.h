#pragma once
// One booked entry of an account statement as the bank turnover table keeps it, with what
// recognises it again (account and the bank's reference) and where it was read.

#include <QDate>
#include <QList>
#include <QString>

namespace kalvento::journal {

struct Kontobuchung {
    QString konto;            // IBAN (or the bank's other account number), no blanks
    QDate valuta;             // value date, else booking date
    qint64 betragCent = 0;    // signed: a debit is negative
    QString buchungstext;     // the bank's text of the entry
    QString verwendungszweck; // remittance information
    QString referenz;         // the bank's reference; empty when it gives none
    QString datei;            // file name (in a ZIP: "archiv.zip/auszug.xml")
    int auszug = 0;           // running number of its statement within one reading
    qint64 zeile = 0;         // line of the entry in its file
};

using Kontobuchungen = QList<Kontobuchung>;

} // namespace kalvento::journal
