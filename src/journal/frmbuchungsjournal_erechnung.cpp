// The booking journal's e-invoice commands: "E-Rechnung einlesen …" reads an incoming
// e-invoice into the fields (the next "Buchen" archives the original with the entry), and
// "E-Rechnung anzeigen" shows an entry's archived e-invoice again and opens its original.
#include "betragstext.h"
#include "buchungsjournal.h"
#include "dberror.h"
#include "erechnunglesen.h"
#include "feldbau.h"
#include "frmbuchungsjournal.h"
#include "meldungsdienst.h"
#include "modzeiten.h"
#include "sitzung.h"
#include "systemaufrufe.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QUrl>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::journal {

namespace {

QString Datum(const QDate& datum) {
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

void frmBuchungsjournal::ERechnungEinlesen() {
    const QString pfad = DateiOeffnen(
        QStringLiteral("E-Rechnung einlesen"), QString(),
        QStringLiteral("E-Rechnungen (*.xml *.pdf);;XML-Dateien (*.xml);;PDF-Dateien (*.pdf)"));
    if (pfad.isEmpty())
        return;
    const QString name = QFileInfo(pfad).fileName();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        Meldung(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                    .arg(name, datei.errorString()),
                Symbol::Fehler);
        return;
    }
    const QByteArray inhalt = datei.readAll();
    einvoice::EingangsRechnung r;
    try {
        r = einvoice::ERechnungLesen(inhalt, name);
    } catch (const DbError& fehler) {
        Meldung(fehler.text() + QStringLiteral("\nEs wurde nichts übernommen."), Symbol::Fehler);
        return;
    }

    // An invoice is to be paid: Soll, negative; a credit note is received: Haben, positive.
    const bool soll = !r.gutschrift;
    const double brutto = static_cast<double>(r.summeBrutto.cent()) / 100.0;
    TextSetzen(txtJournal[5], BetragText(soll ? -brutto : brutto));
    cmbSollHaben->setCurrentIndex(
        cmbSollHaben->findText(soll ? QStringLiteral("S") : QStringLiteral("H")));
    BetragFarbeSetzen(soll);
    QString hinweis;
    const QString satz = r.hoechsterSteuersatz().text();
    const int satzIndex = cmbMwSt->findText(satz);
    if (satzIndex < 0)
        hinweis += QStringLiteral("\nDer Steuersatz %1 % steht nicht in der Liste der "
                                  "MwSt-Sätze; bitte wählen Sie ihn vor dem Buchen aus.")
                       .arg(satz);
    else
        cmbMwSt->setCurrentIndex(satzIndex);
    if (r.steuersaetze.size() > 1)
        hinweis += QStringLiteral("\nDie Rechnung hat mehrere Steuersätze; vorbelegt ist der "
                                  "höchste, %1 %.")
                       .arg(satz);
    txtDatumVon->setText(Datum(r.rechnungsDatum));
    txtDatumBis->setText(Datum(r.rechnungsDatum));
    cmbMonat->setCurrentIndex(cmbMonat->findText(workreports::MonatName(r.rechnungsDatum.month())));
    TextSetzen(txtJournal[1], r.rechnungsNr);
    TextSetzen(txtJournal[2], r.verkaeufer.name);
    TextSetzen(txtJournal[3],
               (r.gutschrift ? QStringLiteral("Gutschrift ") : QStringLiteral("Rechnung ")) +
                   r.rechnungsNr + QStringLiteral(" vom ") + Datum(r.rechnungsDatum));
    const QString lesbar = einvoice::ERechnungAlsText(r);
    TextSetzen(txtJournal[4], lesbar);
    m_rechnungsDatei = std::make_unique<RechnungsDatei>(RechnungsDatei{name, r.format, inhalt});
    // The message shows at most ten positions; the remarks keep them all.
    Meldung(einvoice::ERechnungAlsText(r, 10) + hinweis +
                QStringLiteral("\n\nDie Felder sind vorbelegt. Beim Buchen wird die "
                               "Originaldatei unverändert mit der Buchung gespeichert."),
            Symbol::Information);
}

void frmBuchungsjournal::ERechnungAnzeigen() {
    if (KeineBuchungMelden(QStringLiteral("angezeigt")))
        return;
    const int nummer = m_liste.Fields("RechnungsNr").toInt();
    const int jahr = m_liste.Fields("RechnungsJahr").toInt();
    const std::optional<RechnungsDatei> datei = RechnungsDateiLesen(m_db, nummer, jahr);
    if (!datei) {
        Meldung(QStringLiteral("Zur Buchung %1/%2 ist keine E-Rechnung gespeichert.")
                    .arg(nummer)
                    .arg(jahr),
                Symbol::Information);
        return;
    }
    QString lesbar;
    try {
        lesbar = einvoice::ERechnungAlsText(
            einvoice::ERechnungLesen(datei->inhalt, datei->dateiname), 10);
    } catch (const DbError& fehler) {
        lesbar = fehler.text(); // the original is still shown as it was received
    }
    if (!Frage(lesbar + QStringLiteral("\n\nMöchten Sie die Originaldatei \"%1\" öffnen?")
                            .arg(datei->dateiname)))
        return;
    // A copy in the temporary folder for the system's viewer; the archive stays unchanged.
    // It is named by what was read (PDF or XML), never by the extension the file came with, so
    // the viewer opened is one for invoices and not whatever the sender's name would start.
    const QDir ordner(QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                      QStringLiteral("/kalvento-erechnungen"));
    const QString endung =
        datei->inhalt.startsWith("%PDF") ? QStringLiteral("pdf") : QStringLiteral("xml");
    const QString pfad =
        ordner.filePath(QStringLiteral("%1-%2-%3.%4")
                            .arg(jahr)
                            .arg(nummer)
                            .arg(QFileInfo(datei->dateiname).completeBaseName(), endung));
    QFile kopie(pfad);
    if (!ordner.mkpath(QStringLiteral(".")) || !kopie.open(QIODevice::WriteOnly) ||
        kopie.write(datei->inhalt) != datei->inhalt.size()) {
        Meldung(QStringLiteral("Die Originaldatei konnte nicht nach \"%1\" geschrieben werden: %2")
                    .arg(QDir::toNativeSeparators(pfad), kopie.errorString()),
                Symbol::Fehler);
        return;
    }
    kopie.close();
    if (!AdresseOeffnen(QUrl::fromLocalFile(pfad)))
        Meldung(QStringLiteral("Für die Datei \"%1\" ist kein Programm zum Anzeigen "
                               "eingerichtet.")
                    .arg(QDir::toNativeSeparators(pfad)),
                Symbol::Warnung);
}

} // namespace kalvento::journal
