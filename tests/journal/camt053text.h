#pragma once
// Writes small camt.053 statements for the tests and the benchmark, so each case states
// exactly the entries it is about.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

namespace testhilfe {

struct Testbuchung {
    QString betrag;          // decimal text as the bank writes it, e.g. "12.50"
    QString soll;            // "CRDT" or "DBIT"
    QString valuta;          // "2026-03-02"
    QString referenz;        // AcctSvcrRef of the entry; empty: none
    QString buchungstext;    // AddtlNtryInf
    QStringList zweck;       // RmtInf/Ustrd lines
    QString status = "BOOK"; // BOOK, PDNG, INFO
    QString waehrung = "EUR";
};

// One statement of the account in version .001.<version>: the entry status as text up to
// .001.06, as a code element from .001.07 on.
inline QByteArray Camt053Text(const QString& iban, const QList<Testbuchung>& buchungen,
                              const QString& version = QStringLiteral("02")) {
    QByteArray text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDefaultNamespace("urn:iso:std:iso:20022:tech:xsd:camt.053.001." + version);
    w.writeStartElement("Document");
    w.writeStartElement("BkToCstmrStmt");
    w.writeStartElement("GrpHdr");
    w.writeTextElement("MsgId", "TEST");
    w.writeTextElement("CreDtTm", "2026-03-04T06:00:00");
    w.writeEndElement();
    w.writeStartElement("Stmt");
    w.writeTextElement("Id", "1");
    w.writeStartElement("Acct");
    w.writeStartElement("Id");
    w.writeTextElement("IBAN", iban);
    w.writeEndElement();
    w.writeTextElement("Ccy", "EUR");
    w.writeEndElement();
    for (const Testbuchung& b : buchungen) {
        w.writeStartElement("Ntry");
        w.writeStartElement("Amt");
        w.writeAttribute("Ccy", b.waehrung);
        w.writeCharacters(b.betrag);
        w.writeEndElement();
        w.writeTextElement("CdtDbtInd", b.soll);
        if (version.toInt() < 7) {
            w.writeTextElement("Sts", b.status);
        } else {
            w.writeStartElement("Sts");
            w.writeTextElement("Cd", b.status);
            w.writeEndElement();
        }
        w.writeStartElement("ValDt");
        w.writeTextElement("Dt", b.valuta);
        w.writeEndElement();
        if (!b.referenz.isEmpty())
            w.writeTextElement("AcctSvcrRef", b.referenz);
        if (!b.zweck.isEmpty()) {
            w.writeStartElement("NtryDtls");
            w.writeStartElement("TxDtls");
            w.writeStartElement("RmtInf");
            for (const QString& zeile : b.zweck)
                w.writeTextElement("Ustrd", zeile);
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        }
        if (!b.buchungstext.isEmpty())
            w.writeTextElement("AddtlNtryInf", b.buchungstext);
        w.writeEndElement();
    }
    w.writeEndElement(); // Stmt
    w.writeEndElement(); // BkToCstmrStmt
    w.writeEndElement(); // Document
    w.writeEndDocument();
    return text;
}

} // namespace testhilfe
