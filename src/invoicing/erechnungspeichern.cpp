/*
 * Asks which e-invoice format to write and where, hands the invoice to
 * einvoice::ERechnungSpeichern, and reports the outcome in a message box titled Titel.
 * ERechnungSpeichernFragen serves the editor directly. Through ERechnungInVorschauAnbieten it also
 * serves the report preview of invoices and credit notes, where it runs inside BefehlAusfuehren. A
 * DbError with DateiGesperrt is passed on to the caller. Every other DbError is logged and shown
 * here, so it does not leave the function.
 */
#include "erechnungspeichern.h"

#include "befehlsgrenze.h"
#include "berichtvorschau.h"
#include "dberror.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "zugferdpdf.h"

#include <QDir>
#include <QFileInfo>

using namespace kalvento::shell;

namespace kalvento::invoicing {

namespace {

const QString Titel = QStringLiteral("E-Rechnung speichern");

} // namespace

void ERechnungSpeichernFragen(int nummer, int jahr) {
    // The invoice label "Jahr-Nr": year 2025 and number 17 give "2025-17". It appears in the
    // question, the proposed file name, the log entry and every message.
    const QString rechnung = QStringLiteral("%1-%2").arg(jahr).arg(nummer);
    const Antwort format = FrageMitAbbrechen(
        QStringLiteral("In welchem Format soll die Rechnung %1 als E-Rechnung gespeichert "
                       "werden?\n\n"
                       "Ja: ZUGFeRD (PDF) – die gedruckte Rechnung mit den Rechnungsdaten\n"
                       "Nein: XRechnung (XML)")
            .arg(rechnung),
        Titel);
    if (format == Antwort::Abbrechen)
        return;
    // Ja picks ZUGFeRD and Nein picks XRechnung. The choice drives the extension, the dialog
    // filter text and the closing message.
    const bool zugferd = format == Antwort::Ja;
    const QString endung = zugferd ? QStringLiteral("pdf") : QStringLiteral("xml");
    const QString art =
        zugferd ? QStringLiteral("ZUGFeRD (PDF)") : QStringLiteral("XRechnung (XML)");
    // Proposes, for example, "Rechnung 2025-17.pdf" in the home directory. An empty result means
    // the dialog was cancelled.
    QString pfad = DateiSpeichern(
        Titel, QDir::home().filePath(QStringLiteral("Rechnung %1.%2").arg(rechnung, endung)),
        QStringLiteral("%1 (*.%2)").arg(art, endung));
    if (pfad.isEmpty())
        return;
    // A name typed without extension gets the format's; the dialog asked about overwriting
    // only the name as typed.
    if (QFileInfo(pfad).suffix().isEmpty()) {
        pfad += '.' + endung;
        if (QFileInfo::exists(pfad) &&
            !Frage(QStringLiteral("Die Datei %1 ist bereits vorhanden.\nSoll sie ersetzt werden?")
                       .arg(QDir::toNativeSeparators(pfad)),
                   true, Titel))
            return;
    }
    try {
        einvoice::ERechnungSpeichern(zugferd, nummer, jahr, pfad);
    } catch (const data::DbError& fehler) {
        if (fehler.nummer() == data::Fehlernummer::DateiGesperrt)
            throw; // the boundary offers to try again
        // Any other error ends here: it is logged with the invoice label and the command name,
        // then shown, and the function returns.
        data::LogbuchSchreiben(fehler.nummer(), fehler.text(),
                               QStringLiteral("E-Rechnung %1 nicht gespeichert").arg(rechnung),
                               QStringLiteral("ERechnungSpeichern"));
        Meldung(QStringLiteral("Die E-Rechnung %1 wurde nicht gespeichert.\n").arg(rechnung) +
                    fehler.text(),
                Symbol::Fehler, Titel);
        return;
    }
    Meldung(QStringLiteral("Die Rechnung %1 wurde als E-Rechnung %2 gespeichert:\n%3")
                .arg(rechnung, art, QDir::toNativeSeparators(pfad)),
            Symbol::Information, Titel);
}

void ERechnungInVorschauAnbieten() {
    const berichte::Vorschauaktion aktion{
        QStringLiteral("&E-Rechnung speichern …"), QStringLiteral("cmdERechnungSpeichern"),
        QStringLiteral("Rechnung als XRechnung oder ZUGFeRD-PDF speichern"),
        [](const berichte::Berichtsargumente& argumente) {
            // The number and year come from the arguments of the previewed report, not from an
            // open editor.
            BefehlAusfuehren(QStringLiteral("frmBerichtVorschau.ERechnungSpeichern"),
                             [&] { ERechnungSpeichernFragen(argumente.nummer, argumente.jahr); });
        }};
    for (const char* bericht : {"rptRechnung", "rptGutschrift"})
        berichte::VorschauaktionRegistrieren(QLatin1String(bericht), aktion);
}

} // namespace kalvento::invoicing
