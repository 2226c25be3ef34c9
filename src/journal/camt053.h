#pragma once
// Reading an ISO 20022 camt.053 account statement (bank to customer statement).
//
// Accepted: a document in any namespace urn:iso:std:iso:20022:tech:xsd:camt.053.001.NN; the
// elements read here have kept their names and places from .001.02 to the current versions,
// only the entry status moved from <Sts>BOOK</Sts> into <Sts><Cd>BOOK</Cd></Sts> (.001.08),
// and both forms are read. Per statement (Stmt) the account (Acct/Id/IBAN, else
// Acct/Id/Othr/Id); per booked entry (Ntry with status BOOK; pending and information-only
// entries are left out):
//   value date    ValDt/Dt or ValDt/DtTm (its date as written), else BookgDt
//   amount        Amt, exact decimal text, EUR only; CdtDbtInd DBIT makes it negative
//   booking text  AddtlNtryInf, else the bank's own code BkTxCd/Prtry/Cd, else empty
//   remittance    every RmtInf/Ustrd line of the entry's transactions, trimmed and joined by
//                 a blank; a transaction without Ustrd gives its Strd/CdtrRefInf/Ref instead
//   reference     Ntry/AcctSvcrRef, else the first NtryDtls/TxDtls/Refs/AcctSvcrRef, else
//                 none (the placeholders NONREF and NOTPROVIDED count as none)
// A batch entry with several transactions stays one entry with the entry's amount, as the
// bank booked it, so the account's balance stays right.

#include "kontobuchung.h"

#include <QByteArray>

namespace kalvento::journal {

// The booked entries of every statement in xml, in the order of the file (Kontobuchung::datei
// left empty). The statements are numbered from auszug on; afterwards auszug is the number
// after the last one. Throws data::DbError with a German text naming dateiname when the
// document is not a camt.053 statement or is damaged (with the line).
Kontobuchungen Camt053Lesen(const QByteArray& xml, const QString& dateiname, int& auszug);

} // namespace kalvento::journal
